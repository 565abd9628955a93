// Stock lists (quantities per group, items per group, items per user for the hang tags) and
// the lists of groups and users.
#include "app/core/amount_limits.h"
#include "app/reports/report_form_makers.h"
#include "platform/data/ado_dataset.h"
#include "platform/data/field.h"

namespace app {

using plat::TFieldType;
using plat::TReportBandType;
using plat::Variant;

namespace {

// The stock on a day in groups: one row per group with its quantity.
class TrStan1 : public TReportForm {
public:
    explicit TrStan1(const TSummaryParams& p) : TReportForm("rStan1", p, plat::TPrinterOrientation::poPortrait)
    {
        BuildFrame(false, true, 7, 5);
        const auto lefts = Columns(ColumnHeaderBand1, 1.5, DetailBand1, 0.5,
                                   {{"Grupa", "Grupa", 30}, {"Nazwa", "Nazwa", 130}, {"Ilość", "Ilosc", 30, true}}, 10);
        WrapTexts(DetailBand1);
        SummaryCaption();
        Expr(SummaryBand1, "SUM(Ilosc)", lefts[2], 1.5, 29, 10, kRight);
    }

protected:
    void SetTitles() override { SetTitle("Stan wyposażenia (ilość w grupach) na dzień " + Params().DateToText); }
    plat::TCustomADODataSet* MakeServerData() override
    {
        auto* data = new plat::TADOStoredProc(this);
        data->SetProcedureName("qxrGrupyIlosc;1");
        ReadAmountsExactly(*data, {"Ilosc"});
        SetParam(*data, "@JK", TFieldType::ftInteger, UnitParam(Params()));
        SetParam(*data, "@DataNa", TFieldType::ftDateTime, plat::VarFromDateTime(Params().DateTo));
        SetParam(*data, "@NieZero", TFieldType::ftSmallint, Params().NonZero);
        return data;
    }
};

// Items per group with a subtotal for groups of more than one row.
class TrStan2 : public TReportForm {
public:
    explicit TrStan2(const TSummaryParams& p) : TReportForm("rStan2", p, plat::TPrinterOrientation::poPortrait)
    {
        BuildFrame(true, true, 6, 4.5);
        const auto lefts = Columns(ColumnHeaderBand1, 1.5, DetailBand1, 0.5,
                                   {{"Grupa", "Grupa", 20},
                                    {"Symbol", "Symbol", 25},
                                    {"Nazwa", "Opis", 65},
                                    {"Jm", "Jm", 12},
                                    {"Ilość", "Ilosc", 18, true},
                                    {"Cena", "Cena", 22, true, kAmountMask},
                                    {"Wartość", "Kwota", kValueWidth, true, kAmountMask}},
                                   8);
        QRGroup1 = Group("qZest.Grupa", 5.5, "QRGroup1", false);
        plat::TReportExpr* head = Expr(QRGroup1, "qZest.Grupa+' - '+qZest.NazwaG", 0, 1, PageWidth(), 8);
        head->Font().Bold = true;
        head->Font().Underline = true;
        WrapTexts(DetailBand1);
        WrapTexts(QRGroup1);

        QRBand1 = Footer(QRGroup1, 5.5, "QRBand1");
        HLine(QRBand1, 0.5, lefts[4], PageWidth() - lefts[4]);
        lRazemGr = Label(QRBand1, "", 0, 1.2, 100, 8, true);
        // The sums take the room of the columns before them (unit, price), empty in these bands.
        const double quantitySum = lefts[5] - lefts[3] - 1, valueSum = PageWidth() - lefts[5] - 1;
        G1 = Expr(QRBand1, "SUM(Ilosc)", lefts[3], 1.2, quantitySum, 8, kRight, {}, true, "G1");
        G2 = Expr(QRBand1, "SUM(Kwota)", lefts[5], 1.2, valueSum, 8, kRight, kAmountMask, true, "G2");

        QRGroup1->BeforePrint = [this](plat::TReportBand&, bool&) {
            lRazemGr->SetCaption("Razem grupa " + qZest()->FieldByName("Grupa")->AsString());
            rows_ = 0;
        };
        DetailBand1->BeforePrint = [this](plat::TReportBand&, bool&) { ++rows_; };
        // A group of one row prints no subtotal; its values must not reach the next group's.
        QRBand1->BeforePrint = [this](plat::TReportBand&, bool& print) {
            if (rows_ < 2) {
                print = false;
                G1->Reset();
                G2->Reset();
            }
        };

        SummaryCaption();
        Expr(SummaryBand1, "SUM(Ilosc)", lefts[3], 1.5, quantitySum, 8, kRight);
        Expr(SummaryBand1, "SUM(Kwota)", lefts[5], 1.5, valueSum, 8, kRight, kAmountMask);
    }

protected:
    void SetTitles() override
    {
        const TSummaryParams& p = Params();
        SetTitle("Stan wyposażenia grupami na dzień " + p.DateToText);
        std::string user;
        if (!p.UserCode.empty())
            user = "użytkownik: " + p.UserCode + " - " + plat::Trim(UserNameLookup ? UserNameLookup(p.UserCode) : "");
        SetRestriction(JoinParts({user, p.GroupCode.empty() ? "" : "grupa: " + p.GroupCode}, ", "));
    }
    plat::TCustomADODataSet* MakeServerData() override
    {
        auto* data = new plat::TADOStoredProc(this);
        data->SetProcedureName("qxrGrupySymbole;1");
        ReadAmountsExactly(*data, {"Ilosc", "Cena", "Kwota"});
        SetStockParams(*data, Params());
        return data;
    }

private:
    plat::TReportGroup* QRGroup1;
    plat::TReportBand* QRBand1;
    plat::TReportLabel* lRazemGr;
    plat::TReportExpr* G1;
    plat::TReportExpr* G2;
    int rows_ = 0;
};

// Items per user, each user on a new page with the rows numbered from 1 (for hang tags).
class TrStan4 : public TReportForm {
public:
    explicit TrStan4(const TSummaryParams& p) : TReportForm("rStan4", p, plat::TPrinterOrientation::poPortrait)
    {
        BuildFrame(false, false, 6, 5);
        PageHeaderBand1->SetHeight(24);
        plat::TReportExpr* user = Expr(PageHeaderBand1, "qZest.Uz+' - '+qZest.NazwaUz", 0, 18, PageWidth(), 10);
        user->Font().Bold = true;
        const auto lefts = Columns(ColumnHeaderBand1, 1.5, DetailBand1, 0.5,
                                   {{"Lp", "", 10, true},
                                    {"Symbol", "", 45},
                                    {"Nazwa", "Opis", 100},
                                    {"Ilość", "Ilosc", 20, true},
                                    {"Jm", "Jm", 15}},
                                   9);
        lLp = Label(DetailBand1, "", lefts[0], 0.5, 8, 9, false, kRight, "lLp");
        Expr(DetailBand1, "qZest.Grupa + ' - '+qZest.Symbol", lefts[1], 0.5, 44, 9);
        WrapTexts(DetailBand1);

        QRGroup1 = Group("qZest.Uz", 0, "QRGroup1", true);
        QRGroup1->BeforePrint = [this](plat::TReportBand&, bool&) { rows_ = 0; };
        DetailBand1->BeforePrint = [this](plat::TReportBand&, bool&) { lLp->SetCaption(std::to_string(++rows_)); };
        plat::TReportBand* footer = Footer(QRGroup1, 6, "QRBand1");
        HLine(footer, 0.5);
        Label(footer, "Razem", 0, 1.5, 30, 9, true);
        Expr(footer, "SUM(Ilosc)", lefts[3], 1.5, 19, 9, kRight, {}, true);
        SummaryBand1->SetEnabled(false);
    }

protected:
    void SetTitles() override { SetTitle("STAN  WYPOSAŻENIA"); }
    plat::TCustomADODataSet* MakeServerData() override
    {
        auto* data = new plat::TADOStoredProc(this);
        data->SetProcedureName("qxrUzGrupySymbole;1");
        ReadAmountsExactly(*data, {"Ilosc", "Cena", "Kwota"});
        SetStockParams(*data, Params());
        SetParam(*data, "@Osoba", TFieldType::ftSmallint, 0);
        return data;
    }

private:
    plat::TReportGroup* QRGroup1;
    plat::TReportLabel* lLp;
    int rows_ = 0;
};

// A plain list of a table: its title in `Lpaczka`, the columns, no totals.
class TrWykaz : public TReportForm {
public:
    TrWykaz(const char* name, const TSummaryParams& p, std::string title, std::string sql,
            const std::vector<Column>& columns)
        : TReportForm(name, p, plat::TPrinterOrientation::poPortrait), title_(std::move(title)), sql_(std::move(sql))
    {
        BuildFrame(false, true, 6, 5);
        Ltyt->SetName("Lpaczka");
        Columns(ColumnHeaderBand1, 1.5, DetailBand1, 0.5, columns, 9);
        WrapTexts(DetailBand1);
        SummaryBand1->SetEnabled(false);
    }

protected:
    void SetTitles() override { SetTitle(title_); }
    plat::TCustomADODataSet* MakeServerData() override
    {
        auto* data = new plat::TADODataSet(this);
        data->SetCommandText(sql_);
        return data;
    }

private:
    std::string title_;
    std::string sql_;
};

} // namespace

std::unique_ptr<TReportForm> MakeStockForm(const std::string& className, const TSummaryParams& params)
{
    if (className == "TrStan1")
        return std::make_unique<TrStan1>(params);
    if (className == "TrStan2")
        return std::make_unique<TrStan2>(params);
    if (className == "TrStan4")
        return std::make_unique<TrStan4>(params);
    if (className == "TrWykazGrup")
        return std::make_unique<TrWykaz>("rWykazGrup", params, "Wykaz grup wyposażenia",
                                         "SELECT * FROM qxGrupy Order BY Grupa",
                                         std::vector<TReportForm::Column>{{"Grupa", "Grupa", 40}, {"Nazwa", "Nazwa", 150}});
    if (className == "TrWykazUz")
        return std::make_unique<TrWykaz>("rWykazUz", params, "Wykaz użytkowników wyposażenia",
                                         "SELECT * FROM qxUzytkownicy Order BY Uz",
                                         std::vector<TReportForm::Column>{{"Symbol", "Uz", 25},
                                                                          {"Nazwa", "Nazwa", 75},
                                                                          {"Osoba odpowiedzialna", "Osoba", 55},
                                                                          {"Konto", "KontoUz", 35}});
    return nullptr;
}

} // namespace app
