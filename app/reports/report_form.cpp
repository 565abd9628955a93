#include "app/reports/report_forms.h"

#include "app/core/data_tools.h"
#include "app/core/session.h"
#include "app/reports/report_form_makers.h"
#include "app/windows/main/child_windows.h"
#include "platform/bandreport/export_filter.h"
#include "platform/data/ado_dataset.h"
#include "platform/data/field.h"

namespace app {

using plat::TReportAlignment;
using plat::TReportBandType;

namespace {

plat::TReportFont FontOf(double size, bool bold)
{
    plat::TReportFont font;
    font.Name = "Arial";
    font.Size = size;
    font.Bold = bold;
    return font;
}

// The name of a user (trimmed), read with the code passed as a parameter; "" when there is no
// such user.
std::string ReadUserName(const TSession& session, const std::string& code)
{
    std::unique_ptr<plat::TADODataSet> query;
    if (!CreateADODataSet(session, query))
        return {};
    query->SetCommandText("SELECT * FROM qxUzytkownicy WHERE Uz = :Uz");
    query->Parameters().ParamByName("Uz").SetValue(plat::Variant(code));
    query->Open();
    return query->IsEmpty() ? std::string() : plat::Trim(query->FieldByName("Nazwa")->AsString());
}

} // namespace

TReportForm::TReportForm(const std::string& name, const std::string& reportTitle, const TSummaryParams& params,
                         plat::TPrinterOrientation orientation)
    : plat::TComponent(nullptr), params_(params)
{
    SetName(name);
    qRep = new plat::TBandReport(this);
    qRep->SetName("qRep");
    qRep->ReportTitle = reportTitle;
    qRep->SetOrientation(orientation);
    qRep->SetMargins(10);
    qRep->FirstPageHeader = true;
    qRep->LastPageFooter = true;
    qRep->PrintIfEmpty = false;
    qRep->Font() = FontOf(10, false);
}

TReportForm::~TReportForm() = default;

double TReportForm::PageWidth() const
{
    return qRep->PageSizeMM().width() - qRep->LeftMargin - qRep->RightMargin;
}

plat::TReportBand* TReportForm::Band(TReportBandType type, double height, const char* name)
{
    auto* band = new plat::TReportBand(qRep, type, this);
    if (name)
        band->SetName(name);
    band->SetHeight(height);
    return band;
}

plat::TReportGroup* TReportForm::Group(const std::string& expression, double height, const char* name, bool newPage)
{
    auto* group = new plat::TReportGroup(qRep, this);
    group->SetName(name);
    group->SetExpression(expression);
    group->SetHeight(height);
    group->SetForceNewPage(newPage);
    return group;
}

plat::TReportBand* TReportForm::Footer(plat::TReportGroup* group, double height, const char* name)
{
    plat::TReportBand* footer = Band(TReportBandType::rbGroupFooter, height, name);
    group->SetFooterBand(footer);
    return footer;
}

plat::TReportLabel* TReportForm::Label(plat::TReportBand* band, const std::string& caption, double left, double top,
                                       double width, double size, bool bold, TReportAlignment align, const char* name)
{
    auto* label = new plat::TReportLabel(band, this);
    if (name)
        label->SetName(name);
    label->SetCaption(caption);
    label->SetBounds(left, top, width, size * 0.45);
    label->SetFont(FontOf(size, bold));
    label->SetAlignment(align);
    return label;
}

plat::TReportDBText* TReportForm::Field(plat::TReportBand* band, const std::string& field, double left, double top,
                                        double width, double size, TReportAlignment align, const std::string& mask)
{
    auto* text = new plat::TReportDBText(band, this);
    text->SetDataField(field);
    text->SetMask(mask);
    text->SetBounds(left, top, width, size * 0.45);
    text->SetFont(FontOf(size, false));
    text->SetAlignment(align);
    return text;
}

plat::TReportExpr* TReportForm::Expr(plat::TReportBand* band, const std::string& expression, double left, double top,
                                     double width, double size, TReportAlignment align, const std::string& mask,
                                     bool resetAfterPrint, const char* name)
{
    auto* expr = new plat::TReportExpr(band, this);
    if (name)
        expr->SetName(name);
    expr->SetExpression(expression);
    expr->SetMask(mask);
    expr->SetResetAfterPrint(resetAfterPrint);
    expr->SetBounds(left, top, width, size * 0.45);
    expr->SetFont(FontOf(size, false));
    expr->SetAlignment(align);
    return expr;
}

plat::TReportShape* TReportForm::HLine(plat::TReportBand* band, double top, double left, double width)
{
    auto* line = new plat::TReportShape(band, this);
    line->SetShape(plat::TReportShapeType::stHorzLine);
    line->SetBounds(left, top - 0.5, width < 0 ? PageWidth() - left : width, 1);
    return line;
}

void TReportForm::WrapTexts(plat::TReportBand* band)
{
    for (plat::TReportControl* c : band->Controls())
        if (c->Alignment() == TReportAlignment::taLeftJustify &&
            (dynamic_cast<plat::TReportDBText*>(c) || dynamic_cast<plat::TReportExpr*>(c))) {
            c->SetWordWrap(true);
            c->SetAutoStretch(true);
        }
}

std::vector<double> TReportForm::Columns(plat::TReportBand* captions, double captionTop, plat::TReportBand* values,
                                         double valueTop, const std::vector<Column>& columns, double size, double left)
{
    std::vector<double> lefts;
    for (const Column& c : columns) {
        lefts.push_back(left);
        const TReportAlignment align = c.number ? TReportAlignment::taRightJustify : TReportAlignment::taLeftJustify;
        if (captions && !c.caption.empty())
            Label(captions, c.caption, left, captionTop, c.width - 1, size, false, align);
        if (values && !c.field.empty())
            Field(values, c.field, left, valueTop, c.width - 1, size, align, c.mask);
        left += c.width;
    }
    return lefts;
}

void TReportForm::BuildFrame(bool restrictionLine, bool pageNumber, double columnHeaderHeight, double detailHeight)
{
    const double width = PageWidth();
    PageHeaderBand1 = Band(TReportBandType::rbPageHeader, restrictionLine ? 22 : 18, "PageHeaderBand1");
    LNazwaFirmy = Label(PageHeaderBand1, "Nazwa firmy", 0, 0, width / 2, 10, false, TReportAlignment::taLeftJustify,
                        "LNazwaFirmy");
    LNazwa = Label(PageHeaderBand1, "Nazwa jednostki", 0, 5, width / 2, 10, false, TReportAlignment::taLeftJustify,
                   "LNazwa");
    Ltyt = Label(PageHeaderBand1, "", 0, 11, width, 12, true, TReportAlignment::taCenter, "Ltyt");
    if (restrictionLine)
        lOgr = Label(PageHeaderBand1, "", 0, 17, width, 8, false, TReportAlignment::taCenter, "lOgr");

    ColumnHeaderBand1 = Band(TReportBandType::rbColumnHeader, columnHeaderHeight, "ColumnHeaderBand1");
    HLine(ColumnHeaderBand1, 0.5);
    HLine(ColumnHeaderBand1, columnHeaderHeight - 0.5);

    DetailBand1 = Band(TReportBandType::rbDetail, detailHeight, "DetailBand1");

    PageFooterBand1 = Band(TReportBandType::rbPageFooter, 6, "PageFooterBand1");
    HLine(PageFooterBand1, 0.5);
    auto sysData = [&](plat::TReportSysDataKind kind, const char* text, double left, double w,
                       TReportAlignment align) {
        auto* data = new plat::TReportSysData(PageFooterBand1, this);
        data->SetData(kind);
        data->SetText(text);
        data->SetBounds(left, 1.5, w, 3.6);
        data->SetFont(FontOf(8, false));
        data->SetAlignment(align);
    };
    sysData(plat::TReportSysDataKind::sdDate, "drukowano dn: ", 0, 40, TReportAlignment::taLeftJustify);
    sysData(plat::TReportSysDataKind::sdTime, "o godz. ", 40, 30, TReportAlignment::taLeftJustify);
    LVer = Label(PageFooterBand1, "", 75, 1.5, 90, 8, false, TReportAlignment::taLeftJustify, "LVer");
    if (pageNumber)
        sysData(plat::TReportSysDataKind::sdPageNumber, "str. ", width - 30, 30, TReportAlignment::taRightJustify);

    SummaryBand1 = Band(TReportBandType::rbSummary, 6, "SummaryBand1");
}

void TReportForm::SummaryCaption()
{
    HLine(SummaryBand1, 0.5);
    Label(SummaryBand1, "Razem", 0, 1.5, 30, 8, true);
}

void TReportForm::SetTitle(const std::string& title)
{
    if (Ltyt)
        Ltyt->SetCaption(title);
}

void TReportForm::SetRestriction(const std::string& restriction)
{
    if (lOgr)
        lOgr->SetCaption(restriction);
}

std::string TReportForm::Title() const { return Ltyt ? Ltyt->Caption() : std::string(); }
std::string TReportForm::Restriction() const { return lOgr ? lOgr->Caption() : std::string(); }

void TReportForm::LoadUnitHeader(const TSession& session)
{
    std::unique_ptr<plat::TADODataSet> query;
    if (!CreateADODataSet(session, query))
        return;
    query->SetCommandText("SELECT NazwaFirmy, Nazwa FROM fksJednKalk WHERE JK = :JK");
    query->Parameters().ParamByName("JK").SetValue(params_.Unit);
    query->Open();
    if (!query->IsEmpty()) {
        LNazwaFirmy->SetCaption(query->FieldByName("NazwaFirmy")->AsString());
        LNazwa->SetCaption(query->FieldByName("Nazwa")->AsString());
    }
}

void TReportForm::OpenData(plat::TDataSet* data)
{
    data_ = data;
    qRep->SetDataSet(data);
    if (data && !data->Active())
        data->Open();
}

void TReportForm::FormCreate(const TSession& session)
{
    plat::RegisterStandardExportFilters();
    if (!UserNameLookup)
        UserNameLookup = [&session](const std::string& code) { return ReadUserName(session, code); };
    if (LNazwaFirmy)
        LNazwaFirmy->SetCaption("");
    if (LNazwa)
        LNazwa->SetCaption("");
    LVer->SetCaption(FormatVersionText(session));
    if (LNazwaFirmy)
        LoadUnitHeader(session);
    SetTitles();
    plat::TCustomADODataSet* data = MakeServerData();
    if (data) {
        data->SetName("qZest");
        data->SetConnection(session.Connection());
        data->SetCommandTimeout(300);
        data->SetCursorType(plat::TCursorType::ctStatic);
    }
    OpenData(data);
}

void TReportForm::FormCreate(plat::TDataSet* data, const std::string& companyName, const std::string& unitName)
{
    plat::RegisterStandardExportFilters();
    if (LNazwaFirmy)
        LNazwaFirmy->SetCaption(companyName);
    if (LNazwa)
        LNazwa->SetCaption(unitName);
    LVer->SetCaption(params_.VersionText);
    SetTitles();
    OpenData(data);
}

std::string JoinParts(const std::vector<std::string>& parts, const std::string& separator)
{
    std::string joined;
    for (const std::string& part : parts) {
        if (part.empty())
            continue;
        if (!joined.empty())
            joined += separator;
        joined += part;
    }
    return joined;
}

const std::vector<std::string>& ReportFormNames()
{
    static const std::vector<std::string> names = {"TrStan1",   "TrStan2",     "TrStan4",      "TrObroty",
                                                   "TrObrotyUz", "TrDokZ",     "TrDokZu",      "TrArkuszInw",
                                                   "TrArkuszInw1", "TrWykazGrup", "TrWykazUz", "TrArkuszInwP"};
    return names;
}

std::unique_ptr<TReportForm> CreateReportForm(const std::string& className, const TSummaryParams& params)
{
    if (auto form = MakeStockForm(className, params))
        return form;
    if (auto form = MakeTurnoverForm(className, params))
        return form;
    return MakeInventoryForm(className, params);
}

void RunReportForm(const TSession& session, const std::string& className, const TSummaryParams& params)
{
    std::unique_ptr<TReportForm> form = CreateReportForm(className, params);
    if (!form)
        return;
    form->FormCreate(session);
    form->Preview();
}

// ---- parameters of the server lists

void SetParam(plat::TCustomADODataSet& data, const char* name, plat::TFieldType type, const plat::Variant& value,
              int size)
{
    data.Parameters().CreateParameter(name, type, plat::TParameterDirection::pdInput, size, value);
}

plat::Variant UnitParam(const TSummaryParams& params) { return plat::Variant(params.Unit); }

void SetStockParams(plat::TCustomADODataSet& data, const TSummaryParams& params)
{
    SetParam(data, "@JK", plat::TFieldType::ftInteger, UnitParam(params));
    SetParam(data, "@DataNa", plat::TFieldType::ftString, plat::Variant(params.DateToText), 10);
    SetParam(data, "@Uz", plat::TFieldType::ftString, plat::Variant(params.UserCode), 5);
    SetParam(data, "@Grupa", plat::TFieldType::ftString, plat::Variant(params.GroupCode), 10);
    SetParam(data, "@Podgrupy", plat::TFieldType::ftSmallint, params.Subgroups);
    SetParam(data, "@NieZero", plat::TFieldType::ftSmallint, params.NonZero);
}

} // namespace app
