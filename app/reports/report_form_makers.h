#pragma once
// Makers of the report forms, one per family (used by CreateReportForm), and the parameter
// helper of their server lists.
#include <memory>
#include <string>

#include "app/reports/report_forms.h"
#include "platform/data/db_types.h"
#include "platform/rtl/variant.h"

namespace app {

// The alignments of the forms' number and heading cells.
inline constexpr auto kRight = plat::TReportAlignment::taRightJustify;
inline constexpr auto kCenter = plat::TReportAlignment::taCenter;

// Stock lists and the lists of groups and users (TrStan1, TrStan2, TrStan4, TrWykazGrup,
// TrWykazUz); nullptr for another name.
std::unique_ptr<TReportForm> MakeStockForm(const std::string& className, const TSummaryParams& params);
// Turnovers and documents (TrObroty, TrObrotyUz, TrDokZ, TrDokZu).
std::unique_ptr<TReportForm> MakeTurnoverForm(const std::string& className, const TSummaryParams& params);
// Inventory sheets (TrArkuszInw, TrArkuszInw1, TrArkuszInwP).
std::unique_ptr<TReportForm> MakeInventoryForm(const std::string& className, const TSummaryParams& params);

// The run's unit as the @JK parameter's value.
plat::Variant UnitParam(const TSummaryParams& params);
// @JK, @DataNa (the date's text), @Uz, @Grupa, @Podgrupy, @NieZero of the stock lists.
void SetStockParams(plat::TCustomADODataSet& data, const TSummaryParams& params);

// Adds an input parameter with its value.
void SetParam(plat::TCustomADODataSet& data, const char* name, plat::TFieldType type, const plat::Variant& value,
              int size = 0);

} // namespace app
