// Turnovers of a period (in total and per user) and the lists of documents of a period.
#include <algorithm>

#include "app/core/amount_limits.h"
#include "app/reports/report_form_makers.h"
#include "platform/data/ado_dataset.h"
#include "platform/data/field.h"

namespace app {

using plat::TFieldType;
using plat::Variant;

namespace {

// ---------------------------------------------------------------- turnovers

const char* const kTurnoverFields[] = {"IloscB", "KwotaB", "IloscP", "KwotaP", "IloscR", "KwotaR", "IloscK", "KwotaK"};
constexpr double kQtyWidth = 15;
constexpr double kValueWidth = 23;
constexpr double kBlocksLeft = 125;

double TurnoverLeft(int index)   // left edge of the index-th of the eight number columns
{
    return kBlocksLeft + (index / 2) * (kQtyWidth + kValueWidth) + (index % 2) * kQtyWidth;
}
double TurnoverWidth(int index) { return (index % 2 ? kValueWidth : kQtyWidth) - 1; }
std::string TurnoverMask(int index) { return index % 2 ? TReportForm::kAmountMask : ""; }

class TrObroty : public TReportForm {
public:
    TrObroty(const char* name, const TSummaryParams& p, bool perUser)
        : TReportForm(name, p, plat::TPrinterOrientation::poLandscape), perUser_(perUser)
    {
        BuildFrame(true, true, 9, 4.5);
        Columns(ColumnHeaderBand1, 5, DetailBand1, 0.5,
                {{"Grupa", "Grupa", 16},
                 {"Symbol", "Symbol", 24},
                 {"Nazwa", "Opis", 55},
                 {"Jm", "Jm", 10},
                 {"Cena", "Cena", 20, true, kAmountMask}},
                7);
        const char* blocks[] = {"Stan początkowy", "P r z y c h o d y", "R o z c h o d y", "Stan końcowy"};
        for (int b = 0; b < 4; ++b)
            Label(ColumnHeaderBand1, blocks[b], TurnoverLeft(2 * b), 1.2, kQtyWidth + kValueWidth - 1, 7, true, kCenter);
        for (int i = 0; i < 8; ++i) {
            Label(ColumnHeaderBand1, i % 2 ? "Wartość" : "Ilość", TurnoverLeft(i), 5, TurnoverWidth(i), 7, false, kRight);
            Field(DetailBand1, kTurnoverFields[i], TurnoverLeft(i), 0.5, TurnoverWidth(i), 7, kRight, TurnoverMask(i));
        }
        WrapTexts(DetailBand1);
        SummaryCaption();
        Sums(SummaryBand1, false);

        if (perUser_) {
            auto* group = Group("qZest.Uz", 5.5, "QRGroup1", false);
            plat::TReportExpr* head = Expr(group, "qZest.Uz+'  -  '+qZest.NazwaU", 0, 1, PageWidth(), 8);
            head->Font().Underline = true;
            plat::TReportBand* footer = Footer(group, 5.5, "QRBand1");
            HLine(footer, 0.5, kBlocksLeft, PageWidth() - kBlocksLeft);
            Sums(footer, true);
            // The report totals only make sense for all users together.
            const bool allUsers = p.UserCode.empty();
            SummaryBand1->BeforePrint = [allUsers](plat::TReportBand&, bool& print) { print = allUsers; };
        }
    }

protected:
    void SetTitles() override
    {
        const TSummaryParams& p = Params();
        if (p.DateFromText == p.DateToText)
            SetTitle("Obroty wyposażenia  w dniu " + p.DateToText);
        else
            SetTitle("Obroty wyposażenia  w okresie od " + p.DateFromText + "  do " + p.DateToText);
        const char* choice = p.PrintChoice == 1   ? "tylko pozycje z obrotami "
                             : p.PrintChoice == 2 ? "tylko obroty (bez stanu początkowego) "
                                                  : "";
        SetRestriction(JoinParts({p.GroupCode.empty() ? "" : "grupa: " + p.GroupCode,
                                  p.SymbolText.empty() ? "" : "symbol: " + p.SymbolText, choice},
                                 ", "));
    }
    plat::TCustomADODataSet* MakeServerData() override
    {
        const TSummaryParams& p = Params();
        auto* data = new plat::TADOStoredProc(this);
        data->SetProcedureName(perUser_ ? "qxrObrotyUz;1" : "qxrObroty;1");
        ReadAmountsExactly(*data, {"Cena", "IloscB", "KwotaB", "IloscP", "KwotaP", "IloscR", "KwotaR", "IloscK", "KwotaK"});
        SetParam(*data, "@JK", TFieldType::ftInteger, UnitParam(p));
        SetParam(*data, "@DataOd", TFieldType::ftString, Variant(p.DateFromText), 10);
        SetParam(*data, "@DataDo", TFieldType::ftString, Variant(p.DateToText), 10);
        SetParam(*data, "@Grupa", TFieldType::ftString, Variant(p.GroupCode), 10);
        SetParam(*data, "@Podgrupy", TFieldType::ftSmallint, p.Subgroups);
        if (perUser_)
            SetParam(*data, "@Uz", TFieldType::ftString, Variant(p.UserCode), 5);
        SetParam(*data, "@Symbol", TFieldType::ftString, Variant(p.SymbolText), 20);
        SetParam(*data, "@NieZero", TFieldType::ftSmallint, p.NonZero);
        SetParam(*data, "@Co", TFieldType::ftSmallint, p.PrintChoice);
        return data;
    }

private:
    void Sums(plat::TReportBand* band, bool reset)
    {
        for (int i = 0; i < 8; ++i)
            Expr(band, std::string("SUM(") + kTurnoverFields[i] + ")", TurnoverLeft(i), 1.5, TurnoverWidth(i), 7,
                 kRight, TurnoverMask(i), reset);
    }

    bool perUser_;
};

// ---------------------------------------------------------------- documents

// Left edges of the first line's columns.
enum DocColumn { dcLp, dcDataDok, dcDataOp, dcNumer, dcUz, dcGrupa, dcSymbol, dcJm, dcIlosc, dcCena, dcKwota, dcUwagi };

class TrDokZ : public TReportForm {
public:
    TrDokZ(const char* name, const TSummaryParams& p, bool grouped)
        : TReportForm(name, p, plat::TPrinterOrientation::poLandscape), grouped_(grouped)
    {
        BuildFrame(true, true, 9, 9);
        left_ = Columns(ColumnHeaderBand1, 1.2, DetailBand1, 0.5,
                        {{"Lp", "", 9, true},
                         {"Data dok.", "DataDokumentu", 20, false, "dd-mm-yyyy"},
                         {"Data operacji", "DataOperacji", 20, false, "dd-mm-yyyy"},
                         {"Nr.dokumentu", "NumerDokumentu", 28},
                         {"Użytkownik", "Uz_1", 18},
                         {"Grupa", "Grupa", 18},
                         {"Symbol", "Symbol", 28},
                         {"Jm", "Jm", 10},
                         {"Ilość", "Ilosc", 17, true},
                         {"Cena", "Cena", 22, true, kAmountMask},
                         {"Wartość", "Kwota", kValueWidth, true, kAmountMask},
                         {"Uwagi", "", 59}},
                        8);
        auto* lp = new plat::TReportSysData(DetailBand1, this);
        lp->SetData(plat::TReportSysDataKind::sdDetailNo);
        lp->SetBounds(left_[dcLp], 0.5, 7, 3.6);
        lp->SetAlignment(kRight);
        lp->Font().Size = 8;
        Label(ColumnHeaderBand1, "Nazwa", left_[dcGrupa], 5, 50, 8);
        Label(ColumnHeaderBand1, "Uwagi z dokumentu", left_[dcIlosc], 5, 60, 8);
        Field(DetailBand1, "Uz_2", left_[dcUz], 4.5, 17, 8);
        Field(DetailBand1, "NazwaW", left_[dcGrupa], 4.5, left_[dcIlosc] - left_[dcGrupa] - 1, 8);
        Field(DetailBand1, "Opis", left_[dcIlosc], 4.5, PageWidth() - left_[dcIlosc], 8);
        // Long texts break into lines within their columns; the row grows and its line stays
        // under its last text.
        WrapTexts(DetailBand1);
        plat::TReportShape* rowLine = HLine(DetailBand1, 8.7);
        const QRectF lineBox = rowLine->Bounds();
        DetailBand1->BeforePrint = [this, rowLine, lineBox](plat::TReportBand& band, bool&) {
            double growth = 0;
            for (plat::TReportControl* c : band.Controls())
                if (c != rowLine && c->Enabled())
                    growth = std::max(growth, c->PrintHeight(*qRep) - c->Bounds().height());
            rowLine->SetBounds(lineBox.left(), lineBox.top() + growth, lineBox.width(), lineBox.height());
        };

        SummaryCaption();
        Sums(SummaryBand1, false);
        if (grouped_)
            BuildGroups();
    }

protected:
    void SetTitles() override
    {
        const TSummaryParams& p = Params();
        static const char* const kinds[] = {"Przychod wyposażenia", "Rozchód wyposażenia",
                                            "Zmiana miejsca użytkowania wyposażenia"};
        std::string title = p.DocType >= 1 && p.DocType <= 3 ? kinds[p.DocType - 1] : "";
        if (p.DateFromText == p.DateToText)
            title += " - dokumenty z dnia: " + p.DateToText;
        else
            title += " - dokumenty z okresu od: " + p.DateFromText + "  do: " + p.DateToText;
        SetTitle(title);
        SetRestriction(JoinParts({p.GroupCode.empty() ? "" : "grupa: " + p.GroupCode,
                                  p.UserCode.empty() ? "" : "użytkownik: " + p.UserCode},
                                 ", "));
    }
    plat::TCustomADODataSet* MakeServerData() override
    {
        const TSummaryParams& p = Params();
        auto* data = new plat::TADOStoredProc(this);
        data->SetProcedureName("qxrDokumenty;1");
        ReadAmountsExactly(*data, {"Ilosc", "Cena", "Kwota"});
        SetParam(*data, "@JK", TFieldType::ftInteger, UnitParam(p));
        SetParam(*data, "@TypOperacji", TFieldType::ftSmallint, p.DocType);
        SetParam(*data, "@DataOd", TFieldType::ftDateTime, plat::VarFromDateTime(p.DateFrom));
        SetParam(*data, "@DataDo", TFieldType::ftDateTime, plat::VarFromDateTime(p.DateTo));
        SetParam(*data, "@Grupa", TFieldType::ftString, Variant(p.GroupCode), 10);
        SetParam(*data, "@Podgrupy", TFieldType::ftSmallint, p.Subgroups);
        SetParam(*data, "@Uz", TFieldType::ftString, Variant(p.UserCode), 5);
        SetParam(*data, "@Kolejnosc", TFieldType::ftSmallint, grouped_ ? 1 : 0);
        return data;
    }

private:
    // The sums take the room of the columns before them (unit, price), empty in these bands.
    std::vector<plat::TReportExpr*> Sums(plat::TReportBand* band, bool reset)
    {
        return {Expr(band, "SUM(Ilosc)", left_[dcJm], 1.5, left_[dcCena] - left_[dcJm] - 1, 8, kRight, {}, reset),
                Expr(band, "SUM(Kwota)", left_[dcCena], 1.5, left_[dcUwagi] - left_[dcCena] - 1, 8, kRight, kAmountMask,
                     reset)};
    }

    // Users, and groups within each user; a group of one row prints no subtotal.
    void BuildGroups()
    {
        auto* user = Group("qZest.Uz_1", 5.5, "QRGroup1", false);
        plat::TReportExpr* userHead = Expr(user, "qZest.Uz_1+'  -  '+qZest.NazwaU", 0, 1, PageWidth(), 8);
        userHead->Font().Bold = true;
        userHead->Font().Underline = true;
        auto* group = Group("qZest.Uz_1 + qZest.Grupa", 5, "QRGroup2", false);
        Expr(group, "qZest.Grupa+' - '+qZest.NazwaG", 0, 1, PageWidth(), 8);

        plat::TReportBand* userFooter = Footer(user, 6, "QRBand1");
        HLine(userFooter, 0.5, left_[dcIlosc], left_[dcUwagi] - left_[dcIlosc]);
        plat::TReportLabel* userText = Label(userFooter, "", 0, 1.5, 100, 8, true);
        Sums(userFooter, true);

        plat::TReportBand* groupFooter = Footer(group, 5.5, "QRBand2");
        plat::TReportLabel* groupText = Label(groupFooter, "", 0, 1.2, 100, 8);
        std::vector<plat::TReportExpr*> groupSums = Sums(groupFooter, true);

        user->BeforePrint = [this, userText](plat::TReportBand&, bool&) {
            userText->SetCaption("Razem użytkownik " + qZest()->FieldByName("Uz_1")->AsString());
        };
        group->BeforePrint = [this, groupText](plat::TReportBand&, bool&) {
            groupText->SetCaption("Razem grupa " + qZest()->FieldByName("Grupa")->AsString());
            rows_ = 0;
        };
        DetailBand1->AfterPrint = [this](plat::TReportBand&, bool) { ++rows_; };
        groupFooter->BeforePrint = [this, groupSums](plat::TReportBand&, bool& print) {
            if (rows_ < 2) {
                print = false;
                for (plat::TReportExpr* sum : groupSums)
                    sum->Reset();
            }
        };
    }

    bool grouped_;
    std::vector<double> left_;
    int rows_ = 0;
};

} // namespace

std::unique_ptr<TReportForm> MakeTurnoverForm(const std::string& className, const TSummaryParams& params)
{
    if (className == "TrObroty")
        return std::make_unique<TrObroty>("rObroty", params, false);
    if (className == "TrObrotyUz")
        return std::make_unique<TrObroty>("rObrotyUz", params, true);
    if (className == "TrDokZ")
        return std::make_unique<TrDokZ>("rDokZ", params, false);
    if (className == "TrDokZu")
        return std::make_unique<TrDokZ>("rDokZu", params, true);
    return nullptr;
}

} // namespace app
