// The dataset model on a memory dataset: states and event order, navigation, editing,
// Locate / Lookup / filters / bookmarks, display formats under the register's settings.
#include <gtest/gtest.h>

#include "platform/data/client_dataset.h"
#include "platform/data/datasource.h"
#include "platform/data/filter.h"

using namespace plat;

namespace {

class DataSetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ApplyForcedFormatSettings();
        ds.AddField("UID", TFieldType::ftInteger);
        ds.AddField("Grupa", TFieldType::ftString, 10);
        ds.AddField("Symbol", TFieldType::ftString, 20);
        ds.AddField("Cena", TFieldType::ftBCD);
        ds.AddField("Data", TFieldType::ftDate);
        ds.CreateDataSet();
        ds.AppendRecord({1, "01", "Krzesło", Currency::FromInt(100), VarFromDateTime(EncodeDate(2024, 1, 5))});
        ds.AppendRecord({2, "0101", "Stół", Currency::FromDouble(1234.5), Null()});
        ds.AppendRecord({3, "02", "krzesło obrotowe", Currency::FromInt(7), Null()});
        ds.AppendRecord({4, "02", "Biurko", Null(), Null()});
        ds.First();
    }
    void TearDown() override { ResetFormatSettings(); }

    std::vector<int> Uids()
    {
        std::vector<int> out;
        for (ds.First(); !ds.Eof(); ds.Next())
            out.push_back(ds.FieldByName("UID")->AsInteger());
        return out;
    }

    TClientDataSet ds;
};

TEST_F(DataSetTest, NavigationBofEofAndRecNo)
{
    EXPECT_EQ(ds.RecordCount(), 4);
    EXPECT_TRUE(ds.Bof());
    EXPECT_EQ(ds.RecNo(), 1);
    ds.Prior();
    EXPECT_TRUE(ds.Bof());
    EXPECT_EQ(ds.RecNo(), 1);
    ds.Last();
    EXPECT_TRUE(ds.Eof());
    ds.Next();
    EXPECT_TRUE(ds.Eof());
    EXPECT_EQ(ds.RecNo(), 4);
    ds.First();
    EXPECT_EQ(ds.MoveBy(2), 2);
    EXPECT_EQ(ds.FieldByName("uid")->AsInteger(), 3); // names are case-insensitive
    EXPECT_EQ(ds.MoveBy(10), 1);
    EXPECT_TRUE(ds.Eof());
    EXPECT_EQ(ds.FindField("Nope"), nullptr);
    try {
        ds.FieldByName("Nope");
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "Field 'Nope' not found");
    }
}

TEST_F(DataSetTest, EditingStatesEventsAndErrors)
{
    std::vector<std::string> log;
    auto rec = [&](const char* name) { return [&log, name](TDataSet&) { log.push_back(name); }; };
    ds.BeforeEdit = rec("BeforeEdit");
    ds.AfterEdit = rec("AfterEdit");
    ds.BeforePost = rec("BeforePost");
    ds.AfterPost = rec("AfterPost");
    ds.BeforeInsert = rec("BeforeInsert");
    ds.OnNewRecord = [&](TDataSet& d) {
        log.push_back("OnNewRecord");
        d.FieldByName("Grupa")->SetAsString("99");
    };
    ds.AfterInsert = rec("AfterInsert");
    ds.BeforeCancel = rec("BeforeCancel");
    ds.AfterCancel = rec("AfterCancel");
    ds.BeforeDelete = rec("BeforeDelete");
    ds.AfterDelete = rec("AfterDelete");

    EXPECT_THROW(ds.FieldByName("Symbol")->SetAsString("x"), EDatabaseError); // browse mode
    ds.Edit();
    EXPECT_EQ(ds.State(), TDataSetState::dsEdit);
    ds.FieldByName("Symbol")->SetAsString("Krzesło 2");
    EXPECT_EQ(ds.FieldByName("Symbol")->OldValue().AsString(), "Krzesło");
    ds.Post();
    EXPECT_EQ(ds.FieldByName("Symbol")->AsString(), "Krzesło 2");

    ds.Last();
    ds.Insert();
    EXPECT_EQ(ds.RecNo(), -1);
    EXPECT_EQ(ds.FieldByName("Grupa")->AsString(), "99");
    ds.Cancel();
    EXPECT_EQ(ds.RecordCount(), 4);
    EXPECT_EQ(ds.FieldByName("UID")->AsInteger(), 4);

    ds.Delete();
    EXPECT_EQ(ds.RecordCount(), 3);
    EXPECT_EQ((std::vector<std::string>{"BeforeEdit", "AfterEdit", "BeforePost", "AfterPost", "BeforeInsert",
                                        "OnNewRecord", "AfterInsert", "BeforeCancel", "AfterCancel",
                                        "BeforeDelete", "AfterDelete"}),
              log);

    // Required fields are checked after BeforePost, so BeforePost may still fill them.
    ds.FieldByName("Symbol")->SetRequired(true);
    ds.Append();
    ds.FieldByName("UID")->SetAsInteger(9);
    try {
        ds.Post();
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "Field 'Symbol' must have a value");
    }
    EXPECT_EQ(ds.State(), TDataSetState::dsInsert);
    ds.BeforePost = [](TDataSet& d) { d.FieldByName("Symbol")->SetAsString("auto"); };
    ds.Post();
    EXPECT_EQ(ds.FieldByName("Symbol")->AsString(), "auto");
    ds.Close();
    EXPECT_THROW(ds.First(), EDatabaseError);
}

// A dataset whose store changes the values it is given and can refuse them, as a server
// dataset does.
class StoringDataSet : public TClientDataSet {
public:
    bool refuse = false;

protected:
    void InternalPost(std::vector<Variant>& values, const std::vector<Variant>&, bool) override
    {
        values[1] = Variant("stored " + values[1].AsString());
        if (refuse)
            throw EDatabaseError("refused");
    }
};

// A refused value or a refused post leaves the values as typed; the post that succeeds keeps
// what the store made of them, row after row.
TEST(DataSetPost, RefusedValuesAndPostsKeepTheTypedValues)
{
    StoringDataSet ds;
    ds.AddField("ID", TFieldType::ftInteger);
    ds.AddField("Opis", TFieldType::ftString, 60);
    ds.CreateDataSet();
    ds.FieldByName("Opis")->OnValidate = [](TField& f) {
        if (f.AsString() == "zły")
            throw EDatabaseError("bad value");
    };
    const std::string longText = "opis dłuższy niż bufor krótkiego napisu";
    ds.Append();
    ds.FieldByName("ID")->SetAsInteger(1);
    ds.FieldByName("Opis")->SetAsString(longText);
    EXPECT_THROW(ds.FieldByName("Opis")->SetAsString("zły"), EDatabaseError);
    EXPECT_EQ(ds.FieldByName("Opis")->AsString(), longText);
    ds.refuse = true;
    EXPECT_THROW(ds.Post(), EDatabaseError);
    EXPECT_EQ(ds.State(), TDataSetState::dsInsert);
    EXPECT_EQ(ds.FieldByName("Opis")->AsString(), longText);
    ds.refuse = false;
    ds.Post();
    for (int id = 2; id <= 3; ++id)
        ds.AppendRecord({id, longText + " " + std::to_string(id)});
    std::vector<std::string> stored;
    for (ds.First(); !ds.Eof(); ds.Next())
        stored.push_back(ds.FieldByName("Opis")->AsString());
    EXPECT_EQ(stored, (std::vector<std::string>{"stored " + longText, "stored " + longText + " 2",
                                               "stored " + longText + " 3"}));
}

TEST_F(DataSetTest, ScrollingPostsAModifiedEditAndInsertInsertsBeforeCurrent)
{
    ds.Next(); // UID 2
    ds.Insert();
    ds.FieldByName("UID")->SetAsInteger(5);
    ds.Next(); // posts the insert
    EXPECT_EQ(ds.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Uids(), (std::vector<int>{1, 5, 2, 3, 4}));
    ds.First();
    ds.Edit(); // unmodified: scrolling cancels it
    ds.Next();
    EXPECT_EQ(ds.State(), TDataSetState::dsBrowse);
}

TEST_F(DataSetTest, EditOnEmptyDataSetInsertsAndDeleteOnEmptyFails)
{
    TClientDataSet empty;
    empty.AddField("A", TFieldType::ftInteger);
    empty.CreateDataSet();
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_THROW(empty.Delete(), EDatabaseError);
    empty.Edit();
    EXPECT_EQ(empty.State(), TDataSetState::dsInsert);
}

TEST_F(DataSetTest, LocateAndLookupTable)
{
    struct Case {
        const char* fields;
        Variant values;
        TLocateOptions options;
        int expectUid; // 0 = not found
    };
    const std::vector<Case> cases = {
        {"Symbol", Variant("Stół"), 0, 2},
        {"Symbol", Variant("stół"), 0, 0},
        {"Symbol", Variant("KRZESŁO O"), loCaseInsensitive | loPartialKey, 3},
        {"Symbol", Variant("Krzes"), loPartialKey, 1},
        {"Grupa;Symbol", VarArrayOf({"02", "Biurko"}), 0, 4},
        {"Grupa;Symbol", VarArrayOf({"02", "Stół"}), 0, 0},
        {"UID", Variant("3"), 0, 3},        // converted to the field's type
        {"Cena", Null(), 0, 4},
        {"Cena", Variant(7), 0, 3},
    };
    for (const auto& c : cases) {
        ds.First();
        bool found = ds.Locate(c.fields, c.values, c.options);
        EXPECT_EQ(found, c.expectUid != 0) << c.fields << " " << c.values;
        if (found) {
            EXPECT_EQ(ds.FieldByName("UID")->AsInteger(), c.expectUid) << c.fields << " " << c.values;
        } else {
            EXPECT_EQ(ds.RecNo(), 1) << "a failed Locate does not move";
        }
    }
    ds.First();
    EXPECT_EQ(ds.Lookup("UID", 2, "Symbol").AsString(), "Stół");
    EXPECT_TRUE(ds.Lookup("UID", 42, "Symbol").IsNull());
    EXPECT_EQ(ds.RecNo(), 1) << "Lookup does not move";
}

TEST_F(DataSetTest, FilterTable)
{
    struct Case {
        const char* filter;
        std::vector<int> uids;
    };
    const std::vector<Case> cases = {
        {"UID=2", {2}},
        {"Grupa = '02'", {3, 4}},
        {"Grupa LIKE '01*'", {1, 2}},
        {"Symbol LIKE '%rzes%'", {1, 3}},
        {"Grupa='02' AND Symbol<>'Biurko'", {3}},
        {"UID=1 OR (Grupa = '02' AND NOT Symbol = 'Biurko')", {1, 3}},
        {"Cena IS NULL", {4}},
        {"Cena >= 100", {1, 2}},
        {"Cena > 1234.25", {2}},
        {"Cena > 1234.75", {}},
        {"Grupa = '01*'", {1, 2}},
        {"Symbol = 'O''Brien'", {}},
    };
    ds.SetFiltered(true);
    for (const auto& c : cases) {
        ds.SetFilter(c.filter);
        EXPECT_EQ(Uids(), c.uids) << c.filter;
        EXPECT_EQ(ds.RecordCount(), static_cast<int>(c.uids.size())) << c.filter;
    }
    ds.SetFilterOptions(foCaseInsensitive);
    ds.SetFilter("Symbol LIKE 'k*'");
    EXPECT_EQ(Uids(), (std::vector<int>{1, 3}));
    ds.OnFilterRecord = [](TDataSet& d, bool& accept) { accept = d.FieldByName("UID")->AsInteger() % 2 == 0; };
    ds.SetFilter("");
    EXPECT_EQ(Uids(), (std::vector<int>{2, 4}));
    ds.SetFiltered(false);
    EXPECT_EQ(ds.RecordCount(), 4);
    for (const char* bad : {"UID =", "Grupa LIKE", "(UID = 1", "UID = 'x", "UID ! 1", "UID = 1.2.3"})
        EXPECT_THROW(ds.SetFilter(bad), EDatabaseError) << bad;
}

TEST_F(DataSetTest, BookmarksSurviveFilteringAndGoneRowsAreInvalid)
{
    ds.Locate("UID", 3, 0);
    TBookmark b = ds.GetBookmark();
    ds.First();
    ds.GotoBookmark(b);
    EXPECT_EQ(ds.FieldByName("UID")->AsInteger(), 3);
    ds.SetFilter("Grupa = '01'");
    ds.SetFiltered(true);
    EXPECT_FALSE(ds.BookmarkValid(b));
    EXPECT_THROW(ds.GotoBookmark(b), EDatabaseError);
    ds.SetFiltered(false);
    EXPECT_TRUE(ds.BookmarkValid(b));
    ds.GotoBookmark(b);
    ds.Delete();
    EXPECT_FALSE(ds.BookmarkValid(b));
}

TEST_F(DataSetTest, DisplayFormatsUnderRegisterSettings)
{
    TField* cena = ds.FieldByName("Cena");
    ds.Locate("UID", 2, 0);
    cena->SetDisplayFormat("#,##0.00");
    EXPECT_EQ(cena->DisplayText(), "1 234,50");
    EXPECT_EQ(cena->AsString(), "1234,5");
    EXPECT_EQ(cena->Text(), "1234,5");
    ds.First();
    TField* data = ds.FieldByName("Data");
    EXPECT_EQ(data->AsString(), "05-01-2024");
    data->SetDisplayFormat("dd.mm.yyyy");
    EXPECT_EQ(data->DisplayText(), "05.01.2024");
    ds.Edit();
    data->SetAsString("31-12-2023");
    EXPECT_EQ(data->AsDateTime(), EncodeDate(2023, 12, 31));
    cena->SetAsString("12,5");
    EXPECT_EQ(cena->AsCurrency(), Currency::FromDouble(12.5));
    cena->SetAsString("");
    EXPECT_TRUE(cena->IsNull());
    EXPECT_EQ(cena->DisplayText(), "");
    EXPECT_THROW(ds.FieldByName("UID")->SetAsString("abc"), EConvertError);
    ds.Cancel();
}

// What may be typed into a field's text: a number takes digits, signs and the decimal separator
// of the format settings (a float also an exponent), never a letter or another separator.
TEST(FieldChars, NumbersTakeOnlyWhatANumberIsWrittenWith)
{
    ApplyForcedFormatSettings();
    TClientDataSet ds;
    struct Case {
        TFieldType type;
        std::u32string takes;
        std::u32string refuses;
    };
    const Case cases[] = {
        {TFieldType::ftInteger, U"0123456789+-", U",.eEa ł\t"},
        {TFieldType::ftSmallint, U"09-", U",."},
        {TFieldType::ftBCD, U"0123456789+-,", U".eEabcA ł"},
        {TFieldType::ftFloat, U"0123456789+-,eE", U".abc ł"},
        {TFieldType::ftCurrency, U"09,E", U". zł"},
        {TFieldType::ftString, U"abcAŁ .,09-", U""},
        {TFieldType::ftDate, U"0-9. /", U""},
    };
    std::vector<const TField*> fields;
    for (const Case& c : cases)
        fields.push_back(ds.AddField("F" + std::to_string(fields.size()), c.type, 10));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const TField* f = fields[i];
        for (char32_t ch : c.takes)
            EXPECT_TRUE(f->IsValidChar(ch)) << f->ClassName() << " U+" << std::hex << unsigned(ch);
        for (char32_t ch : c.refuses)
            EXPECT_FALSE(f->IsValidChar(ch)) << f->ClassName() << " U+" << std::hex << unsigned(ch);
    }
    // The separator is the one of the format settings.
    FormatSettings().DecimalSeparator = '.';
    EXPECT_TRUE(fields[2]->IsValidChar(U'.'));
    EXPECT_FALSE(fields[2]->IsValidChar(U','));
    ResetFormatSettings();
}

TEST_F(DataSetTest, CalculatedFields)
{
    ds.Close();
    ds.AddCalcField("Opis", TFieldType::ftString, 40);
    ds.OnCalcFields = [](TDataSet& d) {
        d.FieldByName("Opis")->SetAsString(d.FieldByName("Grupa")->AsString() + "/" + d.FieldByName("Symbol")->AsString());
    };
    ds.Open();
    ds.AppendRecord({7, "05", "Szafa"});
    EXPECT_EQ(ds.FieldByName("Opis")->AsString(), "05/Szafa");
    ds.Edit();
    ds.FieldByName("Symbol")->SetAsString("Regał");
    EXPECT_EQ(ds.FieldByName("Opis")->AsString(), "05/Regał");
    ds.Cancel();
}

// A data-aware control's view of the dataset.
class RecordingLink : public TDataLink {
public:
    std::vector<std::string> log;
    std::string pending;

protected:
    void ActiveChanged() override { log.push_back(Active() ? "active" : "inactive"); }
    void EditingChanged() override { log.push_back(Editing() ? "editing" : "browsing"); }
    void DataSetScrolled(int) override { log.push_back("scrolled"); }
    void RecordChanged(TField* f) override { log.push_back(f ? "field " + f->FieldName() : "record"); }
    void UpdateData() override
    {
        if (!pending.empty())
            DataSet()->FieldByName("Symbol")->SetAsString(pending);
        pending.clear();
    }
};

TEST_F(DataSetTest, DataSourceAndLinks)
{
    TDataSource src;
    RecordingLink link;
    int stateChanges = 0;
    src.OnStateChange = [&](TDataSource&) { ++stateChanges; };
    link.SetDataSource(&src);
    src.SetDataSet(&ds);
    EXPECT_TRUE(link.Active());
    link.Edit();
    EXPECT_TRUE(link.Editing());
    link.pending = "Z kontrolki";
    ds.Post(); // asks the link for its pending edit first
    EXPECT_EQ(ds.FieldByName("Symbol")->AsString(), "Z kontrolki");
    ds.Next();
    ds.Edit();
    ds.FieldByName("Symbol")->SetAsString("Bezpośrednio");
    ds.Cancel();
    ds.DisableControls();
    EXPECT_TRUE(ds.ControlsDisabled());
    size_t before = link.log.size();
    ds.Next();
    ds.Next();
    EXPECT_EQ(link.log.size(), before);
    ds.EnableControls();
    ds.Close();
    EXPECT_FALSE(link.Active());
    EXPECT_EQ(src.State(), TDataSetState::dsInactive);
    EXPECT_EQ(link.log.front(), "active");
    EXPECT_NE(std::find(link.log.begin(), link.log.end(), "editing"), link.log.end());
    EXPECT_NE(std::find(link.log.begin(), link.log.end(), "field Symbol"), link.log.end());
    EXPECT_NE(std::find(link.log.begin(), link.log.end(), "scrolled"), link.log.end());
    EXPECT_EQ(link.log.back(), "inactive");
    EXPECT_GE(stateChanges, 4); // browse, edit, browse, inactive
}

TEST(FilterLike, Patterns)
{
    EXPECT_TRUE(FilterExpression::LikeMatch("Łódź", "Ł?dź", false));
    EXPECT_TRUE(FilterExpression::LikeMatch("łódź", "ŁÓ*", true));
    EXPECT_FALSE(FilterExpression::LikeMatch("łódź", "ŁÓ*", false));
    EXPECT_TRUE(FilterExpression::LikeMatch("abc", "%", false));
    EXPECT_FALSE(FilterExpression::LikeMatch("abc", "a_", false));
}

} // namespace
