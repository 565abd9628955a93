// Inventory sheets: one sheet per user with the book stock and empty columns for the counted
// stock and the differences, and the blank sheet filled in by hand.
#include "app/core/amount_limits.h"
#include "app/reports/report_form_makers.h"
#include "platform/data/ado_dataset.h"
#include "platform/data/field.h"

namespace app {

using plat::TFieldType;
using plat::TReportAlignment;
using plat::TReportBandType;
using plat::Variant;

namespace {

constexpr const char* kUserDesignText =
    "UŻYTKOWNIK ................................................................................";
constexpr const char* kDots = "...............................................................";
constexpr double kHeadHeight = 63;
constexpr double kCaptionsHeight = 13;
constexpr double kDetailHeight = 9;

// Left edges of the sheet's columns.
enum Col { cLp, cGrupa, cSymbol, cUz, cJm, cIlosc, cCena, cKwota, cFaktIl, cFaktKw, cNiedIl, cNiedKw, cNadwIl, cNadwKw, cEnd };
constexpr double kLeft[] = {0, 10, 30, 65, 79, 89, 105, 127, 155, 171, 196, 212, 236.5, 252.5, 277};

double Width(Col c) { return kLeft[c + 1] - kLeft[c] - 1; }
// A sum of values takes the room of the price column as well, empty in the bands of sums; the
// captions of those bands end before the quantity column, so a long quantity sum stays apart.
constexpr double kValueSumLeft = kLeft[cCena];
double ValueSumWidth() { return kLeft[cFaktIl] - kLeft[cCena] - 1; }
constexpr double kSumCaptionLeft = kLeft[cSymbol];
double SumCaptionWidth() { return kLeft[cIlosc] - kLeft[cSymbol] - 1; }

class TrArkusz : public TReportForm {
public:
    enum Kind { Sheet, SheetWithEmptyLines, BlankSheet };

    TrArkusz(const char* name, const TSummaryParams& p, Kind kind)
        : TReportForm(name, p, plat::TPrinterOrientation::poLandscape), kind_(kind)
    {
        PageFooterBand1 = Band(TReportBandType::rbPageFooter, 15, "PageFooterBand1");
        BuildPageFooter(kind != BlankSheet);
        if (kind == BlankSheet)
            BuildBlankSheet();
        else
            BuildSheet();
    }

protected:
    void SetTitles() override {}
    plat::TCustomADODataSet* MakeServerData() override
    {
        if (kind_ == BlankSheet)
            return nullptr;
        const TSummaryParams& p = Params();
        auto* data = new plat::TADOStoredProc(this);
        data->SetProcedureName("qxrArkuszInw;1");
        ReadAmountsExactly(*data, {"Ilosc", "Cena", "Kwota"});
        SetParam(*data, "@JK", TFieldType::ftInteger, UnitParam(p));
        SetParam(*data, "@DataNa", TFieldType::ftString, Variant(p.DateToText), 10);
        SetParam(*data, "@Uz", TFieldType::ftString, Variant(p.UserCode), 5);
        SetParam(*data, "@Grupa", TFieldType::ftString, Variant(p.GroupCode), 10);
        SetParam(*data, "@Podgrupy", TFieldType::ftSmallint, p.Subgroups);
        SetParam(*data, "@Kolejnosc", TFieldType::ftSmallint, p.SortOrder);
        SetParam(*data, "@NieZero", TFieldType::ftSmallint, p.NonZero);
        return data;
    }

private:
    // The column captions of the sheet, `top` being their upper line.
    void Captions(plat::TReportBand* band, double top)
    {
        HLine(band, top + 0.3);
        Label(band, "Stan ksiegowy  w dniu spisu", kLeft[cIlosc], top + 1, kLeft[cFaktIl] - kLeft[cIlosc], 7, true, kCenter);
        Label(band, "Stan faktyczny w dniu spisu", kLeft[cFaktIl], top + 1, kLeft[cNiedIl] - kLeft[cFaktIl], 7, true, kCenter);
        Label(band, "Różnice inwentaryzacyjne", kLeft[cNiedIl], top + 1, kLeft[cEnd] - kLeft[cNiedIl], 7, true, kCenter);
        Label(band, "niedobory", kLeft[cNiedIl], top + 4.5, kLeft[cNadwIl] - kLeft[cNiedIl], 7, false, kCenter);
        Label(band, "nadwyzki", kLeft[cNadwIl], top + 4.5, kLeft[cEnd] - kLeft[cNadwIl], 7, false, kCenter);
        const std::pair<Col, const char*> first[] = {
            {cLp, "Lp"}, {cGrupa, "Grupa"}, {cSymbol, "Symbol"}, {cUz, "Uz"}, {cJm, "Jm"}};
        for (const auto& [col, text] : first)
            Label(band, text, kLeft[col], top + 4.5, Width(col), 7, false, col == cLp ? kRight : TReportAlignment::taLeftJustify);
        Label(band, "Nazwa", kLeft[cGrupa], top + 8.5, 60, 7);
        const std::pair<Col, const char*> numbers[] = {{cIlosc, "Ilość"},  {cCena, "Cena"},    {cKwota, "Wartość"},
                                                       {cFaktIl, "Ilość"}, {cFaktKw, "Wartość"}, {cNiedIl, "Ilość"},
                                                       {cNiedKw, "Wartość"}, {cNadwIl, "Ilość"}, {cNadwKw, "Wartość"}};
        for (const auto& [col, text] : numbers)
            Label(band, text, kLeft[col], top + 8.5, Width(col), 7, false, kRight);
        HLine(band, top + kCaptionsHeight - 0.3);
    }

    // The head of a user's sheet: title, date, user, commission, start and end of the count,
    // column captions.
    void Head(plat::TReportBand* band)
    {
        const double width = PageWidth();
        Label(band, "ARKUSZ SPISU Z NATURY ", 0, 0, width, 12, true, kCenter);
        Label(band, "DATA .............................................", 0, 7, 120, 9);
        lUZ = Label(band, kUserDesignText, 0, 12, width, 10, true, TReportAlignment::taLeftJustify, "lUZ");
        Label(band, "SKŁAD KOMISJI INWENTARYZACYJNEJ", 0, 18, 120, 9, true);
        for (int i = 1; i <= 3; ++i)
            Label(band, std::to_string(i) + ". " + kDots, 5, 18 + 5 * i, 120, 9);
        Label(band, "Spis rozpoczęto dnia ............................... o godz ........................", 0, 39,
              200, 9);
        Label(band, "zakończono dnia ............................... o godz ........................", 0, 44, 200, 9);
        Captions(band, kHeadHeight - kCaptionsHeight);
    }

    void Signatures(plat::TReportBand* band, double top)
    {
        Label(band, "PODPISY CZŁONKÓW KOMISJI", 0, top, 120, 9, true);
        for (int i = 1; i <= 3; ++i)
            Label(band, std::to_string(i) + ". " + kDots, 5, top + 5 * i, 120, 9);
        Label(band, "PODPIS OSOBY ODPOWIEDZIALNEJ", 160, top, 110, 9, true);
        Label(band, kDots, 160, top + 10, 110, 9);
    }

    // "Razem strona" and "Narastająco" (with the page's and the running sums when `values`),
    // the version and the user's page number.
    void BuildPageFooter(bool values)
    {
        plat::TReportBand* f = PageFooterBand1;
        HLine(f, 0.3);
        Label(f, "Razem strona", kSumCaptionLeft, 1, SumCaptionWidth(), 8, true);
        Label(f, "Narastająco", kSumCaptionLeft, 5.5, SumCaptionWidth(), 8, true);
        if (values) {
            Expr(f, "SUM(Ilosc)", kLeft[cIlosc], 1, Width(cIlosc), 8, kRight, {}, true);
            Expr(f, "SUM(Kwota)", kValueSumLeft, 1, ValueSumWidth(), 8, kRight, kAmountMask, true);
            R1 = Expr(f, "SUM(Ilosc)", kLeft[cIlosc], 5.5, Width(cIlosc), 8, kRight, {}, false, "R1");
            R2 = Expr(f, "SUM(Kwota)", kValueSumLeft, 5.5, ValueSumWidth(), 8, kRight, kAmountMask, false, "R2");
        }
        LVer = Label(f, "", 0, 10.5, 120, 8, false, TReportAlignment::taLeftJustify, "LVer");
        lStr = Label(f, "str.   ", PageWidth() - 30, 10.5, 30, 8, false, kRight, "lStr");
        if (values)
            f->BeforePrint = [this](plat::TReportBand&, bool&) { lStr->SetCaption("str. " + std::to_string(++pages_)); };
    }

    void BuildSheet()
    {
        // The page header repeats the title and captions on a user's further pages; the
        // group header shows them on the user's first page.
        PageHeaderBand1 = Band(TReportBandType::rbPageHeader, 7 + kCaptionsHeight, "PageHeaderBand1");
        Label(PageHeaderBand1, "ARKUSZ SPISU Z NATURY ", 0, 0, PageWidth(), 12, true, kCenter);
        Captions(PageHeaderBand1, 7);
        PageHeaderBand1->BeforePrint = [this](plat::TReportBand&, bool& print) { print = rows_ != 0; };

        auto* group = Group("qZest.Uz", kHeadHeight, "QRGroup1", true);
        Head(group);
        group->BeforePrint = [this](plat::TReportBand&, bool&) {
            rows_ = 0;
            const std::string code = qZest()->FieldByName("Uz")->AsString();
            lUZ->SetCaption(code.empty() ? kUserDesignText
                                         : code + " - " + qZest()->FieldByName("Nazwa")->AsString());
        };
        // Page numbers and running sums start again with each user.
        group->AfterPrint = [this](plat::TReportBand&, bool) {
            pages_ = 0;
            R1->Reset();
            R2->Reset();
        };

        DetailBand1 = Band(TReportBandType::rbDetail, kDetailHeight, "DetailBand1");
        // The row number stands clear of the group code after it.
        lLp = Label(DetailBand1, "", kLeft[cLp], 0.5, Width(cLp) - 1, 8, false, kRight, "lLp");
        const std::pair<Col, const char*> fields[] = {{cGrupa, "Grupa"}, {cSymbol, "Symbol"}, {cUz, "Uz"}, {cJm, "Jm"}};
        for (const auto& [col, name] : fields)
            Field(DetailBand1, name, kLeft[col], 0.5, Width(col), 8);
        Field(DetailBand1, "Ilosc", kLeft[cIlosc], 0.5, Width(cIlosc), 8, kRight);
        Field(DetailBand1, "Cena", kLeft[cCena], 0.5, Width(cCena), 8, kRight, kAmountMask);
        Field(DetailBand1, "Kwota", kLeft[cKwota], 0.5, Width(cKwota), 8, kRight, kAmountMask);
        Field(DetailBand1, "Opis", kLeft[cGrupa], 4.5, kLeft[cIlosc] - kLeft[cGrupa] - 1, 8);
        HLine(DetailBand1, kDetailHeight - 0.3);
        DetailBand1->BeforePrint = [this](plat::TReportBand&, bool&) { lLp->SetCaption(std::to_string(++rows_)); };

        const bool emptyLines = kind_ == SheetWithEmptyLines;
        plat::TReportBand* footer = Footer(group, emptyLines ? 6 + 2 * kDetailHeight : 6, "QRBand2");
        Label(footer, "Razem stan księgowy", kSumCaptionLeft, 1.5, SumCaptionWidth(), 8, true);
        Expr(footer, "SUM(Ilosc)", kLeft[cIlosc], 1.5, Width(cIlosc), 8, kRight, {}, true);
        Expr(footer, "SUM(Kwota)", kValueSumLeft, 1.5, ValueSumWidth(), 8, kRight, kAmountMask, true);
        HLine(footer, 5.7);
        if (emptyLines) {
            HLine(footer, 6 + kDetailHeight - 0.3);
            HLine(footer, 6 + 2 * kDetailHeight - 0.3);
        }
        footer->BeforePrint = [this](plat::TReportBand&, bool&) { rows_ = 0; };

        auto* signatures = new plat::TReportChildBand(footer, this);
        signatures->SetName("ChildBand1");
        signatures->SetHeight(30);
        Signatures(signatures, 6);
    }

    void BuildBlankSheet()
    {
        qRep->PrintIfEmpty = true;
        plat::TReportBand* title = Band(TReportBandType::rbTitle, kHeadHeight, "TitleBand1");
        Head(title);
        SummaryBand1 = Band(TReportBandType::rbSummary, 6 * kDetailHeight + 32, "SummaryBand1");
        for (int i = 1; i <= 6; ++i)
            HLine(SummaryBand1, i * kDetailHeight - 0.3);
        Signatures(SummaryBand1, 6 * kDetailHeight + 6);
    }

    Kind kind_;
    plat::TReportLabel* lUZ = nullptr;
    plat::TReportLabel* lLp = nullptr;
    plat::TReportLabel* lStr = nullptr;
    plat::TReportExpr* R1 = nullptr;
    plat::TReportExpr* R2 = nullptr;
    int rows_ = 0;   // rows of the current user
    int pages_ = 0;  // pages of the current user
};

} // namespace

std::unique_ptr<TReportForm> MakeInventoryForm(const std::string& className, const TSummaryParams& params)
{
    if (className == "TrArkuszInw")
        return std::make_unique<TrArkusz>("rArkuszInw", params, TrArkusz::Sheet);
    if (className == "TrArkuszInw1")
        return std::make_unique<TrArkusz>("rArkuszInw1", params, TrArkusz::SheetWithEmptyLines);
    if (className == "TrArkuszInwP")
        return std::make_unique<TrArkusz>("rArkuszInwP", params, TrArkusz::BlankSheet);
    return nullptr;
}

} // namespace app
