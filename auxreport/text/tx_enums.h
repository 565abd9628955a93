#pragma once
// The enumerations of text reports that templates store by name.
#include <QObject>

namespace auxreport {
namespace txenums {
Q_NAMESPACE

enum class TprTxPageType : uint8_t { tptPage, tptRoll };
Q_ENUM_NS(TprTxPageType)
enum class TprTxPaperType : uint8_t { ptPage, ptRulon };
Q_ENUM_NS(TprTxPaperType)
enum class TprTxPrintRulonMode : uint8_t { prmAllLines, prmLinesRange };
Q_ENUM_NS(TprTxPrintRulonMode)
enum class TprTxCodePage : uint8_t { prtxcpDOS866, prtxcpWIN1251 };
Q_ENUM_NS(TprTxCodePage)
enum TprTxExportOption { prtxeoLinesRange = 1, prtxeoUseESCModel = 2 };
Q_DECLARE_FLAGS(TprTxExportOptions, TprTxExportOption)
Q_FLAG_NS(TprTxExportOptions)

} // namespace txenums

using txenums::TprTxCodePage;
using txenums::TprTxExportOption;
using txenums::TprTxExportOptions;
using txenums::TprTxPageType;
using txenums::TprTxPaperType;
using txenums::TprTxPrintRulonMode;

} // namespace auxreport

Q_DECLARE_OPERATORS_FOR_FLAGS(auxreport::txenums::TprTxExportOptions)
