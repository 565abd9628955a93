// The register's printed lists prepared from small in-memory lists: titles and restriction
// lines, group breaks and subtotals, totals, page numbers, and the inventory sheet's pages per
// user — read from the texts and positions the page store keeps.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <map>

#include "app/core/global_settings.h"
#include "platform/bandreport/text_wrap.h"
#include "report_support.h"
#include "support/screens.h"

using namespace reporttest;
using plat::TFieldType;
using plat::Variant;

namespace {

// The program's number and date formats (decimal comma, "dd-MM-yyyy").
class ReportForms : public ::testing::Test {
protected:
    void SetUp() override { app::InitGlobalSettings(); }
};

// Prepares a form over the list given (nullptr: no data).
struct Prepared {
    std::unique_ptr<app::TReportForm> form;
    const plat::TPreparedPages* pages = nullptr;
};

Prepared Prepare(const std::string& name, const app::TSummaryParams& params, plat::TDataSet* data)
{
    Prepared p;
    p.form = app::CreateReportForm(name, params);
    EXPECT_NE(p.form, nullptr) << name;
    if (!p.form)
        return p;
    p.form->UserNameLookup = [](const std::string& code) { return "  Nazwa " + code + " "; };
    p.form->FormCreate(data, "Firma Sp. z o.o.", "Jednostka 1");
    p.form->qRep->Prepare();
    p.pages = &p.form->qRep->Printer().Pages();
    return p;
}

const std::vector<FieldDef> kStockFields = {{"Grupa", TFieldType::ftString}, {"NazwaG", TFieldType::ftString},
                                             {"Symbol", TFieldType::ftString}, {"Opis", TFieldType::ftString},
                                             {"Jm", TFieldType::ftString},     {"Ilosc", TFieldType::ftFloat},
                                             {"Cena", TFieldType::ftFloat},    {"Kwota", TFieldType::ftFloat}};

std::vector<Variant> StockRow(const char* group, const char* symbol, double qty)
{
    return {group, std::string("Grupa ") + group, symbol, "Krzesło", "szt", qty, 10.0, qty * 10};
}

TEST_F(ReportForms, TitlesAndRestrictionLinesFollowTheParameters)
{
    struct Case {
        const char* form;
        std::function<void(app::TSummaryParams&)> set;
        std::string title;
        std::string restriction;
    };
    const std::vector<Case> cases = {
        {"TrStan1", [](auto& p) { p.DateToText = "31-12-2024"; },
         "Stan wyposażenia (ilość w grupach) na dzień 31-12-2024", ""},
        {"TrStan2",
         [](auto& p) {
             p.DateToText = "31-12-2024";
             p.UserCode = "U1";
             p.GroupCode = "01";
         },
         "Stan wyposażenia grupami na dzień 31-12-2024", "użytkownik: U1 - Nazwa U1, grupa: 01"},
        {"TrStan4", [](auto&) {}, "STAN  WYPOSAŻENIA", ""},
        {"TrObroty",
         [](auto& p) {
             p.DateFromText = p.DateToText = "05-03-2024";
             p.GroupCode = "01";
             p.PrintChoice = 2;
         },
         "Obroty wyposażenia  w dniu 05-03-2024", "grupa: 01, tylko obroty (bez stanu początkowego) "},
        {"TrObrotyUz",
         [](auto& p) {
             p.DateFromText = "01-01-2024";
             p.DateToText = "31-03-2024";
             p.SymbolText = "AB*";
             p.PrintChoice = 1;
         },
         "Obroty wyposażenia  w okresie od 01-01-2024  do 31-03-2024", "symbol: AB*, tylko pozycje z obrotami "},
        {"TrDokZ",
         [](auto& p) {
             p.DocType = 2;
             p.DateFromText = p.DateToText = "05-03-2024";
             p.UserCode = "U1";
         },
         "Rozchód wyposażenia - dokumenty z dnia: 05-03-2024", "użytkownik: U1"},
        {"TrDokZu",
         [](auto& p) {
             p.DocType = 3;
             p.DateFromText = "01-01-2024";
             p.DateToText = "31-03-2024";
             p.GroupCode = "02";
             p.UserCode = "U1";
         },
         "Zmiana miejsca użytkowania wyposażenia - dokumenty z okresu od: 01-01-2024  do: 31-03-2024",
         "grupa: 02, użytkownik: U1"},
        {"TrDokZ",
         [](auto& p) {
             p.DocType = 1;
             p.DateFromText = "01-01-2024";
             p.DateToText = "02-01-2024";
         },
         "Przychod wyposażenia - dokumenty z okresu od: 01-01-2024  do: 02-01-2024", ""},
        {"TrWykazGrup", [](auto&) {}, "Wykaz grup wyposażenia", ""},
        {"TrWykazUz", [](auto&) {}, "Wykaz użytkowników wyposażenia", ""},
    };
    for (const Case& c : cases) {
        app::TSummaryParams params;
        c.set(params);
        auto form = app::CreateReportForm(c.form, params);
        ASSERT_NE(form, nullptr) << c.form;
        form->UserNameLookup = [](const std::string& code) { return "  Nazwa " + code + " "; };
        form->FormCreate(nullptr, "", "");
        EXPECT_EQ(form->Title(), c.title) << c.form;
        EXPECT_EQ(form->Restriction(), c.restriction) << c.form;
    }
    EXPECT_EQ(app::ReportFormNames().size(), 12u);
    // The list forms carry no report title: the preview keeps its own caption.
    for (const std::string& name : app::ReportFormNames()) {
        auto form = app::CreateReportForm(name, {});
        ASSERT_NE(form, nullptr) << name;
        EXPECT_EQ(form->qRep->ReportTitle, "") << name;
    }
    EXPECT_EQ(app::CreateReportForm("TrNieMa", {}), nullptr);
}

TEST_F(ReportForms, StockListPrintsHeaderTotalAndPageNumberInTheirPlaces)
{
    app::TSummaryParams params;
    params.DateToText = "31-12-2024";
    params.VersionText = "Vuskan v.1 / DB v.2";
    auto list = MakeList({{"Grupa", TFieldType::ftString}, {"Nazwa", TFieldType::ftString}, {"Ilosc", TFieldType::ftFloat}},
                         {{"01", "Meble", 3.0}, {"02", "Komputery", 4.0}, {"03", "Lampy", 5.0}});
    Prepared r = Prepare("TrStan1", params, list.get());
    ASSERT_EQ(r.pages->Count(), 1);
    EXPECT_TRUE(HasText(*r.pages, 0, "Firma Sp. z o.o."));
    EXPECT_TRUE(HasText(*r.pages, 0, "Jednostka 1"));
    EXPECT_TRUE(HasText(*r.pages, 0, "Vuskan v.1 / DB v.2"));
    EXPECT_EQ(TextRightOf(*r.pages, 0, "Razem"), "12");
    const plat::TDrawOp* title = r.pages->FindText(0, "Stan wyposażenia (ilość w grupach) na dzień 31-12-2024");
    const plat::TDrawOp* page = r.pages->FindText(0, "str. 1");
    const plat::TDrawOp* first = r.pages->FindText(0, "Meble");
    ASSERT_TRUE(title && page && first);
    EXPECT_LT(title->Rect.top(), first->Rect.top());
    EXPECT_GT(page->Rect.top(), 275);   // at the foot of the A4 page
}

// A card name longer than its column breaks into lines inside the column (and the row grows), as
// does a group name wider than the page; the numbers keep to their own columns.
TEST_F(ReportForms, StockListWrapsALongCardNameWithinItsColumn)
{
    const std::string name = "Krzesło obrotowe z wysokim oparciem, podłokietnikami i zagłówkiem, czarne";
    const std::string group = "Meble biurowe, krzesła, fotele, taborety i wszelkie siedziska w pokojach biurowych "
                              "oraz w salach konferencyjnych, na korytarzach i w archiwum całego budynku przy "
                              "ulicy Długiej i w oddziale w Krakowie";
    auto list = MakeList(kStockFields, {{"A", group, "KRZ-01", name, "szt", 2.0, 10.0, 20.0},
                                        {"A", group, "KRZ-02", "Taboret", "szt", 1.0, 10.0, 10.0}});
    Prepared r = Prepare("TrStan2", {}, list.get());
    ASSERT_EQ(r.pages->Count(), 1);
    const plat::TDrawOp* first = nullptr;
    for (const plat::TDrawOp* op : r.pages->Texts(0))
        if (!first && op->Text.rfind("Krzesło", 0) == 0)
            first = op;
    ASSERT_NE(first, nullptr);
    std::vector<const plat::TDrawOp*> lines;
    for (const plat::TDrawOp* op : r.pages->Texts(0))
        if (first && op->Rect.left() == first->Rect.left() && op->Rect.top() >= first->Rect.top() &&
            op->Text != "Taboret" && op->Rect.top() < first->Rect.top() + 20)
            lines.push_back(op);
    ASSERT_EQ(r.pages->FindText(0, name), nullptr) << "the name is not one line";
    ASSERT_GE(lines.size(), 2u);
    std::string joined;
    for (const plat::TDrawOp* op : lines) {
        joined += (joined.empty() ? "" : " ") + op->Text;
        EXPECT_LE(plat::WrapReportText(r.pages->Fonts()[op->Font], op->Text, op->Rect.width()).size(), 1u)
            << op->Text << " fits its column";
    }
    EXPECT_EQ(joined, name);
    // The next row starts below the name's last line; the values stay on the row's first line.
    EXPECT_GT(r.pages->FindText(0, "Taboret")->Rect.top(), lines.back()->Rect.top());
    const plat::TDrawOp* value = nullptr;
    for (const plat::TDrawOp* op : r.pages->Texts(0))
        if (!value && op->Text.find("20,00") != std::string::npos)
            value = op;
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->Rect.top(), first->Rect.top());
    // The group header wraps at the page's right margin.
    EXPECT_EQ(r.pages->FindText(0, "A - " + group), nullptr);
    const plat::TDrawOp* head = nullptr;
    for (const plat::TDrawOp* op : r.pages->Texts(0))
        if (op->Text.rfind("A - Meble", 0) == 0)
            head = op;
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(plat::WrapReportText(r.pages->Fonts()[head->Font], head->Text, head->Rect.width()).size(), 1u);
    EXPECT_LT(head->Rect.top(), first->Rect.top());
}

TEST_F(ReportForms, NoRowsGiveNoPagesExceptTheBlankInventorySheet)
{
    auto empty = MakeList(kStockFields, {});
    EXPECT_EQ(Prepare("TrStan2", {}, empty.get()).pages->Count(), 0);
    Prepared blank = Prepare("TrArkuszInwP", {}, nullptr);
    ASSERT_EQ(blank.pages->Count(), 1);
    for (const char* text : {"ARKUSZ SPISU Z NATURY", "SKŁAD KOMISJI INWENTARYZACYJNEJ", "PODPISY CZŁONKÓW KOMISJI",
                             "PODPIS OSOBY ODPOWIEDZIALNEJ", "Razem strona", "Narastająco", "str."})
        EXPECT_TRUE(HasText(*blank.pages, 0, text)) << text;
}

TEST_F(ReportForms, GroupOfOneRowPrintsNoSubtotalAndDoesNotReachTheNext)
{
    auto list = MakeList(kStockFields, {StockRow("A", "1", 1), StockRow("A", "2", 2), StockRow("B", "3", 4),
                                        StockRow("C", "4", 5), StockRow("C", "5", 6)});
    Prepared r = Prepare("TrStan2", {}, list.get());
    ASSERT_EQ(r.pages->Count(), 1);
    EXPECT_TRUE(HasText(*r.pages, 0, "A - Grupa A"));
    EXPECT_TRUE(HasText(*r.pages, 0, "B - Grupa B"));
    EXPECT_EQ(TextRightOf(*r.pages, 0, "Razem grupa A"), "3");
    EXPECT_FALSE(HasText(*r.pages, 0, "Razem grupa B"));
    EXPECT_EQ(TextRightOf(*r.pages, 0, "Razem grupa C"), "11");
    EXPECT_EQ(TextRightOf(*r.pages, 0, "Razem"), "18");
    EXPECT_TRUE(HasText(*r.pages, 0, "180,00"));
    // The group header stands above its rows, the subtotal below them.
    EXPECT_LT(r.pages->FindText(0, "C - Grupa C")->Rect.top(), r.pages->FindText(0, "Razem grupa C")->Rect.top());
    EXPECT_GT(r.pages->FindText(0, "Razem grupa C")->Rect.top(), r.pages->FindText(0, "B - Grupa B")->Rect.top());
}

const std::vector<FieldDef> kDocFields = {
    {"DataDokumentu", TFieldType::ftDateTime}, {"DataOperacji", TFieldType::ftDateTime},
    {"NumerDokumentu", TFieldType::ftString},  {"Uz_1", TFieldType::ftString},
    {"Uz_2", TFieldType::ftString},            {"NazwaU", TFieldType::ftString},
    {"Grupa", TFieldType::ftString},           {"NazwaG", TFieldType::ftString},
    {"Symbol", TFieldType::ftString},          {"NazwaW", TFieldType::ftString},
    {"Jm", TFieldType::ftString},              {"Ilosc", TFieldType::ftFloat},
    {"Cena", TFieldType::ftFloat},             {"Kwota", TFieldType::ftFloat},
    {"Opis", TFieldType::ftString}};

std::vector<Variant> DocRow(const char* user, const char* group, double qty)
{
    const Variant day = plat::VarFromDateTime(plat::EncodeDate(2024, 3, 5));
    return {day, day, "P/1/2024", user, "", std::string("Użytkownik ") + user, group, std::string("Grupa ") + group,
            "S1", "Biurko", "szt", qty, 100.0, qty * 100, "uwaga"};
}

TEST_F(ReportForms, DocumentListsSumPerUserAndPerGroupOfMoreThanOneRow)
{
    auto list = MakeList(kDocFields, {DocRow("U1", "G1", 1), DocRow("U1", "G1", 2), DocRow("U1", "G2", 4),
                                      DocRow("U2", "G1", 8)});
    app::TSummaryParams params;
    params.DocType = 1;
    Prepared r = Prepare("TrDokZu", params, list.get());
    ASSERT_EQ(r.pages->Count(), 1);
    EXPECT_TRUE(HasText(*r.pages, 0, "U1  -  Użytkownik U1"));
    EXPECT_EQ(TextRightOf(*r.pages, 0, "Razem grupa G1"), "3");
    EXPECT_EQ(CountText(*r.pages, 0, "Razem grupa G1"), 1);   // U2's single row prints none
    EXPECT_FALSE(HasText(*r.pages, 0, "Razem grupa G2"));
    EXPECT_EQ(TextRightOf(*r.pages, 0, "Razem użytkownik U1"), "7");
    EXPECT_EQ(TextRightOf(*r.pages, 0, "Razem użytkownik U2"), "8");
    EXPECT_EQ(TextRightOf(*r.pages, 0, "Razem"), "15");
    EXPECT_TRUE(HasText(*r.pages, 0, "05-03-2024"));

    // The plain list numbers its rows through the whole report and has no subtotals.
    list->First();
    Prepared plain = Prepare("TrDokZ", params, list.get());
    EXPECT_TRUE(HasText(*plain.pages, 0, "4"));
    EXPECT_FALSE(HasText(*plain.pages, 0, "Razem użytkownik U1"));
}

// A long item name and a long remark of the document break into lines within their columns in
// both document lists: the name never reaches the remarks' column, the row's line stays under
// its last text and the next row starts below it.
TEST_F(ReportForms, DocumentListsWrapALongItemNameBesideTheRemarks)
{
    const std::string name = "Zestaw komputerowy z monitorem dwudziestoczterocalowym, klawiaturą, myszą i listwą";
    const std::string remark = "Dostawa do pokoju 12 na drugim piętrze, po odbiorze technicznym i wpisie do książki "
                               "obiektu, z kartą gwarancyjną na trzy lata";
    for (const char* form : {"TrDokZ", "TrDokZu"}) {
        std::vector<Variant> first = DocRow("U1", "G1", 1);
        first[9] = name;
        first[14] = remark;
        auto list = MakeList(kDocFields, {first, DocRow("U1", "G1", 2)});
        app::TSummaryParams params;
        params.DocType = 1;
        Prepared r = Prepare(form, params, list.get());
        ASSERT_EQ(r.pages->Count(), 1) << form;
        const plat::TDrawOp* remarkCaption = r.pages->FindText(0, "Uwagi z dokumentu");
        ASSERT_NE(remarkCaption, nullptr) << form;
        const double remarksLeft = remarkCaption->Rect.left();
        const plat::TDrawOp* nameStart = nullptr;
        for (const plat::TDrawOp* op : r.pages->Texts(0))
            if (!nameStart && op->Text.rfind("Zestaw", 0) == 0)
                nameStart = op;
        ASSERT_NE(nameStart, nullptr) << form;
        EXPECT_EQ(r.pages->FindText(0, name), nullptr) << form << ": the name is not one line";
        const plat::TDrawOp* next = nullptr;
        for (const plat::TDrawOp* op : r.pages->Texts(0))
            if (op->Text == "Biurko")
                next = op;
        ASSERT_NE(next, nullptr) << form;
        std::vector<const plat::TDrawOp*> nameLines, remarkLines;
        for (const plat::TDrawOp* op : r.pages->Texts(0)) {
            if (op->Rect.top() < nameStart->Rect.top() - 0.01 || op->Rect.top() >= next->Rect.top() - 4)
                continue;
            if (std::abs(op->Rect.left() - nameStart->Rect.left()) < 0.01)
                nameLines.push_back(op);
            if (std::abs(op->Rect.left() - remarksLeft) < 0.01 && op->Rect.top() > nameStart->Rect.top() - 0.01)
                remarkLines.push_back(op);
        }
        ASSERT_GE(nameLines.size(), 2u) << form;
        ASSERT_GE(remarkLines.size(), 2u) << form;
        std::string joinedName, joinedRemark;
        double lastBottom = 0;
        for (const plat::TDrawOp* op : nameLines) {
            joinedName += (joinedName.empty() ? "" : " ") + op->Text;
            EXPECT_LE(op->Rect.right(), remarksLeft) << form << ": " << op->Text;
            EXPECT_LE(plat::WrapReportText(r.pages->Fonts()[op->Font], op->Text, op->Rect.width()).size(), 1u)
                << form << ": " << op->Text << " fits its column";
            lastBottom = std::max(lastBottom, op->Rect.top());
        }
        for (const plat::TDrawOp* op : remarkLines) {
            joinedRemark += (joinedRemark.empty() ? "" : " ") + op->Text;
            lastBottom = std::max(lastBottom, op->Rect.top());
        }
        EXPECT_EQ(joinedName, name) << form;
        EXPECT_EQ(joinedRemark, remark) << form;
        // The row's line runs under its last line of text, and the second row starts below it.
        const plat::TDrawOp* line = nullptr;
        for (const plat::TDrawOp& op : r.pages->Page(0).Ops())
            if (op.Kind == plat::TDrawOpKind::Line && op.Rect.top() > nameStart->Rect.top() &&
                (!line || op.Rect.top() < line->Rect.top()))
                line = &op;
        ASSERT_NE(line, nullptr) << form;
        EXPECT_GT(line->Rect.top(), lastBottom + 2) << form;
        EXPECT_GT(next->Rect.top(), line->Rect.top()) << form;
    }
}

// Amounts up to the largest the register takes print to the cent, in the stock list and the
// document list alike (rows and totals).
TEST_F(ReportForms, AmountsPrintExactToTheCent)
{
    struct Case {
        double price;
        double value;
        const char* priceText;
        const char* valueText;
    };
    const std::vector<Case> cases = {
        {999999999.99, 999999999999.99, "999 999 999,99", "999 999 999 999,99"},
        {123456789.58, 123456789012.58, "123 456 789,58", "123 456 789 012,58"},
        {0.58, 57.42, "0,58", "57,42"},
        {922337203.58, 922337203685.58, "922 337 203,58", "922 337 203 685,58"},
    };
    for (const Case& c : cases) {
        auto stock = MakeList(kStockFields, {{"01", "Grupa 01", "S1", "Stół", "szt", 1.0, c.price, c.value}});
        Prepared r = Prepare("TrStan2", {}, stock.get());
        ASSERT_EQ(r.pages->Count(), 1) << c.valueText;
        EXPECT_TRUE(HasText(*r.pages, 0, c.priceText)) << c.priceText;
        EXPECT_EQ(CountText(*r.pages, 0, c.valueText), 2) << c.valueText;   // the row and the total
        std::vector<Variant> row = DocRow("U1", "G1", 1);
        row[12] = c.price;
        row[13] = c.value;
        auto docs = MakeList(kDocFields, {row});
        app::TSummaryParams params;
        params.DocType = 1;
        Prepared d = Prepare("TrDokZ", params, docs.get());
        ASSERT_EQ(d.pages->Count(), 1) << c.valueText;
        EXPECT_TRUE(HasText(*d.pages, 0, c.priceText)) << c.priceText;
        EXPECT_EQ(CountText(*d.pages, 0, c.valueText), 2) << c.valueText;
    }
}

TEST_F(ReportForms, TurnoversPerUserPrintTheReportTotalOnlyForAllUsers)
{
    std::vector<FieldDef> fields = {{"Uz", TFieldType::ftString},   {"NazwaU", TFieldType::ftString},
                                     {"Grupa", TFieldType::ftString}, {"Symbol", TFieldType::ftString},
                                     {"Opis", TFieldType::ftString},  {"Jm", TFieldType::ftString},
                                     {"Cena", TFieldType::ftFloat}};
    for (const char* f : {"IloscB", "KwotaB", "IloscP", "KwotaP", "IloscR", "KwotaR", "IloscK", "KwotaK"})
        fields.push_back({f, TFieldType::ftFloat});
    auto list = MakeList(fields, {{"U1", "Jan", "01", "S1", "Stół", "szt", 10.0, 1.0, 10.0, 2.0, 20.0, 0.0, 0.0, 3.0, 30.0},
                                  {"U2", "Ewa", "01", "S2", "Stół", "szt", 10.0, 4.0, 40.0, 0.0, 0.0, 1.0, 10.0, 3.0, 30.0}});
    for (const std::string& user : {std::string(), std::string("U1")}) {
        app::TSummaryParams params;
        params.UserCode = user;
        list->First();
        Prepared r = Prepare("TrObrotyUz", params, list.get());
        ASSERT_EQ(r.pages->Count(), 1);
        EXPECT_TRUE(HasText(*r.pages, 0, "U2  -  Ewa"));
        EXPECT_EQ(HasText(*r.pages, 0, "Razem"), user.empty()) << user;
        if (user.empty()) {
            EXPECT_EQ(TextRightOf(*r.pages, 0, "Razem", 130), "5");   // start stock of both users
        }
    }
}

TEST_F(ReportForms, HangTagListStartsEachUserOnANewPageNumberedFromOne)
{
    std::vector<FieldDef> fields = {{"Uz", TFieldType::ftString}, {"NazwaUz", TFieldType::ftString}};
    fields.insert(fields.end(), kStockFields.begin(), kStockFields.end());
    auto row = [](const char* user, const char* name, const char* symbol) {
        std::vector<Variant> r = {user, name};
        for (const Variant& v : StockRow("01", symbol, 1))
            r.push_back(v);
        return r;
    };
    auto list = MakeList(fields, {row("U1", "Jan", "A"), row("U1", "Jan", "B"), row("U1", "Jan", "C"),
                                  row("U2", "Ewa", "D"), row("U2", "Ewa", "E")});
    Prepared r = Prepare("TrStan4", {}, list.get());
    ASSERT_EQ(r.pages->Count(), 2);
    EXPECT_TRUE(HasText(*r.pages, 0, "U1 - Jan"));
    EXPECT_TRUE(HasText(*r.pages, 1, "U2 - Ewa"));
    EXPECT_TRUE(HasText(*r.pages, 0, "3"));
    EXPECT_TRUE(HasText(*r.pages, 1, "01 - E"));
    EXPECT_TRUE(HasText(*r.pages, 1, "2"));
    EXPECT_FALSE(HasText(*r.pages, 1, "3"));   // numbering starts again
    EXPECT_FALSE(HasText(*r.pages, 0, "str. 1"));
}

const std::vector<FieldDef> kSheetFields = {{"Uz", TFieldType::ftString},    {"Nazwa", TFieldType::ftString},
                                             {"Osoba", TFieldType::ftString}, {"Grupa", TFieldType::ftString},
                                             {"Symbol", TFieldType::ftString}, {"Opis", TFieldType::ftString},
                                             {"Jm", TFieldType::ftString},    {"Ilosc", TFieldType::ftFloat},
                                             {"Cena", TFieldType::ftFloat},   {"Kwota", TFieldType::ftFloat}};

std::unique_ptr<plat::TClientDataSet> SheetList(int firstUserRows)
{
    std::vector<std::vector<Variant>> rows;
    for (int i = 0; i < firstUserRows; ++i)
        rows.push_back({"U1", "Jan", "", "01", "S" + std::to_string(i), "Krzesło", "szt", 1.0, 2.5, 2.5});
    rows.push_back({"U2", "Ewa", "", "01", "T1", "Biurko", "szt", 3.0, 2.5, 7.5});
    rows.push_back({"U2", "Ewa", "", "01", "T2", "Biurko", "szt", 4.0, 2.5, 10.0});
    return MakeList(kSheetFields, rows);
}

bool HasRowNumberOne(const plat::TPreparedPages& pages, int page)
{
    for (const plat::TDrawOp* op : pages.Texts(page))
        if (op->Text == "1" && std::abs(op->Rect.left() - 10) < 0.01)
            return true;
    return false;
}

TEST_F(ReportForms, InventorySheetGivesEachUserHisOwnHeadPageNumbersAndRunningSums)
{
    auto list = SheetList(20);
    Prepared r = Prepare("TrArkuszInw", {}, list.get());
    ASSERT_EQ(r.pages->Count(), 3);
    // Page 1: the user's head (the page header is left out), page 2: the page header.
    EXPECT_EQ(CountText(*r.pages, 0, "ARKUSZ SPISU Z NATURY"), 1);
    EXPECT_TRUE(HasText(*r.pages, 0, "SKŁAD KOMISJI INWENTARYZACYJNEJ"));
    EXPECT_TRUE(HasText(*r.pages, 0, "U1 - Jan"));
    EXPECT_EQ(CountText(*r.pages, 1, "ARKUSZ SPISU Z NATURY"), 1);
    EXPECT_FALSE(HasText(*r.pages, 1, "SKŁAD KOMISJI INWENTARYZACYJNEJ"));
    EXPECT_TRUE(HasText(*r.pages, 2, "U2 - Ewa"));
    EXPECT_TRUE(HasText(*r.pages, 0, "str. 1"));
    EXPECT_TRUE(HasText(*r.pages, 1, "str. 2"));
    EXPECT_TRUE(HasText(*r.pages, 2, "str. 1"));
    // Sums: the user's total, and running sums that start again with the next user.
    EXPECT_EQ(TextRightOf(*r.pages, 1, "Razem stan księgowy"), "20");
    EXPECT_EQ(TextRightOf(*r.pages, 1, "Narastająco"), "20");
    EXPECT_EQ(TextRightOf(*r.pages, 2, "Narastająco"), "7");
    EXPECT_EQ(TextRightOf(*r.pages, 2, "Razem strona"), "7");
    EXPECT_TRUE(HasText(*r.pages, 1, "PODPISY CZŁONKÓW KOMISJI"));
    EXPECT_TRUE(HasRowNumberOne(*r.pages, 0));
    EXPECT_FALSE(HasRowNumberOne(*r.pages, 1));
    EXPECT_TRUE(HasRowNumberOne(*r.pages, 2));
    // The head sits at the top of the user's first page.
    EXPECT_LT(r.pages->FindText(2, "ARKUSZ SPISU Z NATURY ")->Rect.top(), 12);

    // The variant with two empty lines draws two more lines under the user's total.
    auto countLines = [](const plat::TPreparedPages& pages, int page) {
        int lines = 0;
        for (const plat::TDrawOp& op : pages.Page(page).Ops())
            lines += op.Kind == plat::TDrawOpKind::Line;
        return lines;
    };
    auto single = SheetList(1);
    auto withLines = SheetList(1);
    Prepared a = Prepare("TrArkuszInw", {}, single.get());
    Prepared b = Prepare("TrArkuszInw1", {}, withLines.get());
    ASSERT_EQ(a.pages->Count(), 2);
    ASSERT_EQ(b.pages->Count(), 2);
    EXPECT_EQ(countLines(*b.pages, 0), countLines(*a.pages, 0) + 2);
}

// Where the ink of a printed text lies across its line (millimetres), measured as the preview
// draws it at 100 %, where glyphs are widest; amounts come padded by their mask.
struct Ink {
    std::string text;
    double left, right;
    QRectF box;
};

Ink InkOf(const plat::TPreparedPages& pages, const plat::TDrawOp& op)
{
    const plat::TReportFont& rf = pages.Fonts()[op.Font];
    QFont font(QString::fromStdString(rf.Name));
    font.setPointSizeF(rf.Size > 0 ? rf.Size : 10);
    font.setBold(rf.Bold);
    const QString text = QString::fromStdString(op.Text).trimmed();
    const double width = QFontMetricsF(font).horizontalAdvance(text) * 25.4 / 96;
    double left = op.Rect.left();
    if (op.Alignment == plat::TReportAlignment::taRightJustify)
        left = op.Rect.right() - width;
    else if (op.Alignment == plat::TReportAlignment::taCenter)
        left = op.Rect.center().x() - width / 2;
    return {text.toStdString(), left, left + width, op.Rect};
}

// A row of the largest amounts for each list that prints amounts, its quantities, prices and
// values in fields of the type given.
struct LargestRow {
    const char* form;
    std::vector<FieldDef> fields;
    std::vector<Variant> row;
};

std::vector<LargestRow> LargestAmountRows(TFieldType amounts)
{
    const auto amount = [amounts](const char* text) {
        const plat::Currency value = plat::StrToCurr(text);
        return amounts == TFieldType::ftBCD ? Variant(value) : Variant(value.ToDouble());
    };
    const auto typed = [amounts](std::vector<FieldDef> fields) {
        for (FieldDef& f : fields)
            if (f.type == TFieldType::ftFloat)
                f.type = amounts;
        return fields;
    };
    const Variant qty = amount("99999,99"), price = amount("999999999,99"), value = amount("999999999999,99");
    const Variant day = plat::VarFromDateTime(plat::EncodeDate(2024, 3, 5));
    std::vector<FieldDef> turnoverFields = {{"Uz", TFieldType::ftString},    {"NazwaU", TFieldType::ftString},
                                            {"Grupa", TFieldType::ftString}, {"Symbol", TFieldType::ftString},
                                            {"Opis", TFieldType::ftString},  {"Jm", TFieldType::ftString},
                                            {"Cena", TFieldType::ftFloat}};
    std::vector<Variant> turnoverRow = {"U1", "Jan", "01", "MAX-1", "Stół", "szt", price};
    for (const char* f : {"IloscB", "KwotaB", "IloscP", "KwotaP", "IloscR", "KwotaR", "IloscK", "KwotaK"}) {
        turnoverFields.push_back({f, TFieldType::ftFloat});
        turnoverRow.push_back(f[0] == 'I' ? qty : value);
    }
    const std::vector<Variant> docRow = {day, day,   "P/1/2024", "U1", "",    "Jan", "01", "Grupa 01",
                                         "MAX-1", "Stół", "szt", qty, price, value, ""};
    return {
        {"TrStan2", typed(kStockFields), {"01", "Grupa 01", "MAX-1", "Stół", "szt", qty, price, value}},
        {"TrObroty", typed(turnoverFields), turnoverRow},
        {"TrObrotyUz", typed(turnoverFields), turnoverRow},
        {"TrDokZ", typed(kDocFields), docRow},
        {"TrDokZu", typed(kDocFields), docRow},
        {"TrArkuszInw", typed(kSheetFields), {"U1", "Jan", "", "01", "MAX-1", "Stół", "szt", qty, price, value}},
    };
}

// The largest values the register keeps and prints: a price of nine whole digits (the card's
// price is typed as "#########.##"), an item's value (quantity times price) of twelve, a
// quantity of five with its decimals. Every number of a row keeps to its column, with a clear
// gap to its neighbour, in each list that prints them.
TEST_F(ReportForms, TheLargestAmountsKeepToTheirColumnsApartFromTheirNeighbours)
{
    using Case = LargestRow;
    const std::vector<Case> cases = LargestAmountRows(TFieldType::ftFloat);
    for (const Case& c : cases) {
        auto list = MakeList(c.fields, {c.row});
        Prepared r = Prepare(c.form, {}, list.get());
        ASSERT_GE(r.pages->Count(), 1) << c.form;
        const plat::TDrawOp* symbol = r.pages->FindText(0, "MAX-1");
        ASSERT_NE(symbol, nullptr) << c.form;
        std::vector<Ink> row;
        for (const plat::TDrawOp* op : r.pages->Texts(0))
            if (std::abs(op->Rect.top() - symbol->Rect.top()) < 0.01 && !plat::Trim(op->Text).empty())
                row.push_back(InkOf(*r.pages, *op));
        std::sort(row.begin(), row.end(), [](const Ink& a, const Ink& b) { return a.left < b.left; });
        // The page as the preview shows it at 100 %, kept for a look when screenshots are kept.
        if (!testsupport::ScreensFolder().isEmpty()) {
            const QSizeF size = r.pages->Page(0).SizeMM() * (96 / 25.4);
            QImage page(size.toSize(), QImage::Format_RGB32);
            page.fill(Qt::white);
            QPainter painter(&page);
            r.pages->Render(0, painter, 96 / 25.4);
            painter.end();
            testsupport::SaveShot(page, QString(c.form) + "_largest.png");
        }
        ASSERT_GE(row.size(), 5u) << c.form;
        for (size_t i = 0; i < row.size(); ++i) {
            EXPECT_GE(row[i].left, row[i].box.left() - 0.01) << c.form << ": " << row[i].text << " leaves its column";
            EXPECT_LE(row[i].right, row[i].box.right() + 0.01) << c.form << ": " << row[i].text << " leaves its column";
            if (i > 0) {
                EXPECT_GE(row[i].left - row[i - 1].right, 1.5)
                    << c.form << ": \"" << row[i - 1].text << "\" and \"" << row[i].text << "\" run together";
            }
        }
    }
}

// Twenty-two rows of the largest amounts, read as the register reads them (exact decimals): every
// list adds them up to the cent (21 999 999 999 999,78: a sum in doubles ends in ,77 or ,79), prints
// the sums in groups of three, whole inside their boxes and apart from their neighbours by more
// than a blank.
TEST_F(ReportForms, SumsOfTheLargestAmountsPrintExactWholeAndApart)
{
    constexpr int kRows = 22;
    for (const LargestRow& c : LargestAmountRows(TFieldType::ftBCD)) {
        auto list = MakeList(c.fields, std::vector<std::vector<Variant>>(kRows, c.row));
        Prepared r = Prepare(c.form, {}, list.get());
        ASSERT_GE(r.pages->Count(), 1) << c.form;
        const int last = r.pages->Count() - 1;
        int sums = 0;
        for (const plat::TDrawOp* sum : r.pages->Texts(last)) {
            if (plat::Trim(sum->Text) != "21 999 999 999 999,78")
                continue;
            ++sums;
            // The texts of the sum's line, by where their ink starts.
            std::vector<std::pair<double, const plat::TDrawOp*>> line;
            for (const plat::TDrawOp* op : r.pages->Texts(last))
                if (std::abs(op->Rect.top() - sum->Rect.top()) < 0.01 && !plat::Trim(op->Text).empty()) {
                    const double width = plat::TReportTextMeasure(r.pages->Fonts()[op->Font]).Width(plat::Trim(op->Text));
                    const double left = op->Alignment == plat::TReportAlignment::taRightJustify ? op->Rect.right() - width
                                                                                                 : op->Rect.left();
                    EXPECT_LE(width, op->Rect.width() + 0.01) << c.form << ": " << op->Text << " leaves its box";
                    line.push_back({left, op});
                }
            std::sort(line.begin(), line.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            for (size_t i = 1; i < line.size(); ++i) {
                const plat::TDrawOp& before = *line[i - 1].second;
                const plat::TReportTextMeasure measure(r.pages->Fonts()[before.Font]);
                const double end = line[i - 1].first + measure.Width(plat::Trim(before.Text));
                EXPECT_GE(line[i].first - end, 1.5 * measure.BlankWidth())
                    << c.form << ": \"" << before.Text << "\" and \"" << line[i].second->Text << "\" run together";
            }
        }
        EXPECT_GE(sums, 1) << c.form;
    }
}

} // namespace
