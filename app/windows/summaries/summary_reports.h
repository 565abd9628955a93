#pragma once
// The report library's side of the summaries window (the document print, mode 7, and the two
// template summaries, modes 3 and 13): the report frxReport1 with its data-set adapters frxDok,
// frxPar and frxZest over the data module's datasets and the export components, and the run of a
// template with the collected parameters.
#include <string>

#include "platform/component/component.h"

namespace report {
class TfrxReport;
class TfrxDesigner;
class TfrxDBDataset;
} // namespace report

namespace app {

struct TSummaryParams;
class TBazaDanych;

// What the template modes say instead of an empty preview or a missing designer.
inline constexpr const char* kTemplateMissing = "Brak pliku szablonu wydruku:";
inline constexpr const char* kDesignerMissing =
    "Edycja wydruku jest niedostępna: projektant wydruków nie jest zainstalowany.";
// The document print of a document that is not in the register (followed by the document's
// type, number and date).
inline constexpr const char* kDocumentMissing = "Nie ma takiego dokumentu:";

class TSummaryReports : public plat::TComponent {
    Q_OBJECT
public:
    // data: the data module whose datasets the adapters read.
    explicit TSummaryReports(TBazaDanych& data, plat::TComponent* owner = nullptr);
    ~TSummaryReports() override;
    TBazaDanych& Data() const { return data_; }

    report::TfrxReport* frxReport1 = nullptr;
    report::TfrxDesigner* frxDesigner1 = nullptr;
    report::TfrxDBDataset* frxDok = nullptr;  // over the data module's qDokument
    report::TfrxDBDataset* frxPar = nullptr;  // over qPar: the unit's header and the version text
    report::TfrxDBDataset* frxZest = nullptr; // over qStanUz or qStanLok, by mode

    // Loads the template, clears and sets the variables, opens qPar and the mode's procedure
    // (its data bound by the mode's descriptor), then shows the report or opens the designer.
    // A missing template is reported when showing; the designer then starts from an empty
    // report. A mode whose data says it has nothing to print (a document not in the register)
    // has told the user why. Returns whether the report was shown or the designer opened.
    // unit: the current organisational unit (JK).
    bool RunReportTemplate(int summaryMode, bool design, const TSummaryParams& params, int unit);

private:
    TBazaDanych& data_;
};

// The data of each template mode: the mode's variables and its procedure opened behind frxZest
// or frxDok. Each is the descriptor's `templateData` of its mode; false when there is nothing to
// print, after saying so (the document print of a document with no rows).
// `design`: the designer is opened, which needs no rows.
using TTemplateData = bool (*)(TSummaryReports& reports, const TSummaryParams& params, int unit, bool design);
bool BindStockAtUsers(TSummaryReports& reports, const TSummaryParams& params, int unit, bool design);
bool BindDocument(TSummaryReports& reports, const TSummaryParams& params, int unit, bool design);
bool BindStockByLocation(TSummaryReports& reports, const TSummaryParams& params, int unit, bool design);

} // namespace app
