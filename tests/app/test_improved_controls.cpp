// The data-aware edit, lookup combo and date panel: reading and writing fields, first-letter
// capitals, the Delete key with its signal, read-only fields and the no-value state.
#include <QApplication>
#include <QClipboard>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "app/widgets/vusk_improved_controls.h"
#include "platform/data/client_dataset.h"
#include "platform/rtl/sysutils.h"

using namespace app;
using plat::TDataSetState;
using plat::TFieldType;
using plat::Variant;

namespace {

// Types text character by character (Polish letters included).
void Type(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::FormatSettings().ShortDateFormat = "dd-MM-yyyy";
        plat::FormatSettings().DateSeparator = '-';
        previous = SetTonePlayer([this](const std::vector<Tone>& tones) {
            ++signalCount;
            lastTones = tones.size();
        });
        data.AddField("Nazwa", TFieldType::ftString, 30);
        data.AddField("Data", TFieldType::ftDateTime);
        data.AddField("IDKraju", TFieldType::ftString, 3);
        data.CreateDataSet();
        data.AppendRecord({Variant(""), plat::VarFromDateTime(plat::EncodeDate(2024, 3, 15)), Variant("PL")});
        source.SetDataSet(&data);
    }
    void TearDown() override
    {
        SetTonePlayer(previous);
        plat::ResetFormatSettings();
    }

    plat::TClientDataSet data;
    plat::TDataSource source;
    TonePlayer previous;
    int signalCount = 0;
    size_t lastTones = 0;
};

TEST_F(ControlsTest, EditCapitalisesOnlyTheFirstLetterTyped)
{
    struct Case {
        bool ucase1st;
        TEditCharCase charCase;
        const char* typed;
        const char* stored;
    };
    const std::vector<Case> cases = {
        {true, ecNormal, "abc", "Abc"},
        {true, ecNormal, "żółw", "Żółw"},
        {false, ecNormal, "abc", "abc"},
        {false, ecUpperCase, "abc", "ABC"},
        {true, ecLowerCase, "ABC", "Abc"},
    };
    auto setName = [this](const char* name) {
        data.Edit();
        data.FieldByName("Nazwa")->SetAsString(name);
        data.Post();
    };
    for (const Case& c : cases) {
        setName("");
        TVusk_DBEdit edit;
        edit.SetUCase1stLetter(c.ucase1st);
        edit.SetCharCase(c.charCase);
        edit.SetDataSource(&source);
        edit.SetDataField("Nazwa");
        Type(&edit, QString::fromUtf8(c.typed));
        EXPECT_EQ(data.State(), TDataSetState::dsEdit) << c.typed; // typing starts the edit
        data.Post();
        EXPECT_EQ(data.FieldByName("Nazwa")->AsString(), c.stored) << c.typed;
    }

    // A letter typed in the middle keeps its case.
    setName("Abc");
    TVusk_DBEdit edit;
    edit.SetDataSource(&source);
    edit.SetDataField("Nazwa");
    edit.setCursorPosition(1);
    QTest::keyClicks(&edit, "x");
    data.Post();
    EXPECT_EQ(data.FieldByName("Nazwa")->AsString(), "Axbc");
}

TEST_F(ControlsTest, EditShowsTheCurrentRecordAndEscapeDropsTheChange)
{
    data.AppendRecord({Variant("Druga"), plat::Null(), Variant("DE")});
    TVusk_DBEdit edit;
    edit.SetDataSource(&source);
    edit.SetDataField("Nazwa");
    EXPECT_EQ(edit.text().toStdString(), "Druga");
    data.First();
    EXPECT_EQ(edit.text().toStdString(), "");
    data.Last();
    QTest::keyClicks(&edit, "zz");
    EXPECT_EQ(edit.text().toStdString(), "Drugazz");
    QTest::keyClick(&edit, Qt::Key_Escape);
    EXPECT_EQ(edit.text().toStdString(), "Druga");
    data.Post();
    EXPECT_EQ(data.FieldByName("Nazwa")->AsString(), "Druga");
}

TEST_F(ControlsTest, ReadOnlyFieldOrDatasetMakesTheEditReadOnly)
{
    TVusk_DBEdit edit;
    edit.SetDataSource(&source);
    edit.SetDataField("Nazwa");
    EXPECT_FALSE(edit.isReadOnly());
    data.FieldByName("Nazwa")->SetReadOnly(true);
    data.Next(); // any data change re-reads the field's state
    EXPECT_TRUE(edit.isReadOnly());
    QTest::keyClicks(&edit, "abc");
    EXPECT_EQ(data.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(data.FieldByName("Nazwa")->AsString(), "");
}

TEST_F(ControlsTest, DeleteEmptiesADateFieldButNotATextField)
{
    TVusk_DBEdit text;
    text.SetDataSource(&source);
    text.SetDataField("IDKraju");
    QTest::keyClick(&text, Qt::Key_Delete);
    EXPECT_EQ(data.FieldByName("IDKraju")->AsString(), "PL");
    EXPECT_EQ(signalCount, 0);

    TVusk_DBEdit date;
    date.SetDataSource(&source);
    date.SetDataField("Data");
    date.SetNullFieldOnDeleteKey(false);
    QTest::keyClick(&date, Qt::Key_Delete);
    EXPECT_FALSE(data.FieldByName("Data")->IsNull());
    date.SetNullFieldOnDeleteKey(true);
    QTest::keyClick(&date, Qt::Key_Delete);
    EXPECT_TRUE(data.FieldByName("Data")->IsNull());
    EXPECT_EQ(date.text().toStdString(), "");
    EXPECT_EQ(signalCount, 1);
    EXPECT_EQ(lastTones, 3u);
    data.Post();
    EXPECT_TRUE(data.FieldByName("Data")->IsNull());
}

// Keys as a clerk presses them into an edit bound to a number, a whole number or a text: the
// numeric keypad's decimal key, whatever text the keyboard layout gives it, and a dot of the main
// keyboard type a number's decimal separator (the comma of the format settings), so "2.5" is
// never taken as 25; a character the field does not take is
// refused, typed or pasted, and a refused key does not start an edit of the record.
TEST(NumberEdit, TheKeypadTypesTheDecimalCommaAndLettersAreRefused)
{
    plat::ApplyForcedFormatSettings();
    plat::TClientDataSet data;
    data.AddField("Ilosc", TFieldType::ftBCD);
    data.AddField("Cena", TFieldType::ftFloat);
    data.AddField("Numer", TFieldType::ftInteger);
    data.AddField("Opis", TFieldType::ftString, 20);
    data.CreateDataSet();
    data.AppendRecord({plat::Null(), plat::Null(), plat::Null(), Variant("")});
    plat::TDataSource source;
    source.SetDataSet(&data);
    // A key of the main keyboard or of the keypad (with the keypad modifier).
    struct Key {
        Qt::Key key;
        const char* text;
        bool keypad;
    };
    const Key kpDot{Qt::Key_Period, ".", true}, kpComma{Qt::Key_Comma, ",", true}, dot{Qt::Key_Period, ".", false};
    const auto digit = [](char c) { return Key{Qt::Key(Qt::Key_0 + (c - '0')), "", true}; };
    const auto letter = [](Qt::Key k, const char* text) { return Key{k, text, false}; };
    struct Case {
        const char* field;
        std::vector<Key> keys;
        const char* shown;
        const char* stored;   // nullptr: the record was not edited
    };
    const std::vector<Case> cases = {
        {"Ilosc", {digit('1'), digit('2'), kpDot, digit('3'), digit('4')}, "12,34", "12,34"},
        {"Ilosc", {digit('7'), kpComma, digit('5')}, "7,5", "7,5"},
        {"Cena", {digit('9'), digit('9'), kpDot, digit('5')}, "99,5", "99,5"},
        {"Ilosc", {letter(Qt::Key_A, "a"), letter(Qt::Key_B, "b"), letter(Qt::Key_C, "c")}, "", nullptr},
        {"Ilosc", {digit('2'), letter(Qt::Key_X, "x"), dot, digit('5'), letter(Qt::Key_Space, " ")}, "2,5", "2,5"},
        {"Cena", {digit('1'), digit('2'), dot, digit('3'), digit('4')}, "12,34", "12,34"},
        {"Opis", {letter(Qt::Key_A, "a"), dot, digit('1')}, "A.1", "A.1"},
        {"Numer", {digit('4'), kpDot, digit('2')}, "42", "42"},
        {"Opis", {letter(Qt::Key_A, "a"), kpDot, digit('1')}, "A.1", "A.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " -> " + c.shown);
        data.Edit();
        data.FieldByName(c.field)->Clear();
        data.Post();
        TVusk_DBEdit edit;
        edit.SetDataSource(&source);
        edit.SetDataField(c.field);
        for (const Key& k : c.keys) {
            const QString text = *k.text ? QString(k.text) : QString(QChar('0' + (k.key - Qt::Key_0)));
            QTest::sendKeyEvent(QTest::Click, &edit, k.key, text, k.keypad ? Qt::KeypadModifier : Qt::NoModifier);
        }
        EXPECT_EQ(edit.text().toStdString(), c.shown);
        if (!c.stored) {
            EXPECT_EQ(data.State(), TDataSetState::dsBrowse);
            continue;
        }
        ASSERT_EQ(data.State(), TDataSetState::dsEdit);
        data.Post();
        EXPECT_EQ(data.FieldByName(c.field)->AsString(), c.stored);
    }

    // Pasted text with a letter is refused whole; a number pastes.
    TVusk_DBEdit edit;
    edit.SetDataSource(&source);
    edit.SetDataField("Ilosc");
    for (const auto& [pasted, shown] : std::vector<std::pair<QString, QString>>{
             {"abc", "2,5"}, {"1x", "2,5"}, {"3,75", "3,75"}, {"-2", "-2"}}) {
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit.text(), shown) << pasted.toStdString();
    }
    data.Cancel();
    plat::ResetFormatSettings();
}

TEST_F(ControlsTest, ClearSignalIsThreeShortTones)
{
    const std::vector<Tone>& t = ClearSignalTones();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].frequency, 3000);
    EXPECT_EQ(t[1].frequency, 5000);
    EXPECT_EQ(t[2].frequency, 3000);
    for (const Tone& tone : t)
        EXPECT_EQ(tone.milliseconds, 30);
}

class LookupTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        countries.AddField("IDKraju", TFieldType::ftString, 3);
        countries.AddField("Nazwa", TFieldType::ftString, 30);
        countries.CreateDataSet();
        countries.AppendRecord({Variant("DE"), Variant("Niemcy")});
        countries.AppendRecord({Variant("PL"), Variant("Polska")});
        countries.AppendRecord({Variant("CZ"), Variant("Czechy")});
        countries.First();
        listSource.SetDataSet(&countries);
        combo = std::make_unique<TVusk_DBLookupComboBox>();
        combo->SetListSource(&listSource);
        combo->SetKeyField("IDKraju");
        combo->SetListField("Nazwa;IDKraju");
        combo->SetDataSource(&source);
        combo->SetDataField("IDKraju");
        combo->OnClick = [this](TVusk_DBLookupComboBox*) { ++clicks; };
    }

    plat::TClientDataSet countries;
    plat::TDataSource listSource;
    std::unique_ptr<TVusk_DBLookupComboBox> combo;
    int clicks = 0;
};

TEST_F(LookupTest, ShowsTheNameOfTheKeyAndWritesTheChosenKey)
{
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->currentText().toStdString(), "Polska");
    EXPECT_EQ(combo->model()->columnCount(), 2);
    EXPECT_EQ(countries.RecNo(), 1); // the list was read without moving the list dataset
    emit combo->activated(2);
    EXPECT_EQ(data.State(), TDataSetState::dsEdit);
    EXPECT_EQ(data.FieldByName("IDKraju")->AsString(), "CZ");
    EXPECT_EQ(combo->currentText().toStdString(), "Czechy");
    EXPECT_EQ(clicks, 1);

    // A new row in the list shows up; an unknown key shows nothing.
    countries.AppendRecord({Variant("SK"), Variant("Słowacja")});
    EXPECT_EQ(combo->count(), 4);
    data.FieldByName("IDKraju")->SetAsString("XX");
    EXPECT_EQ(combo->currentIndex(), -1);
}

TEST_F(LookupTest, DropDownColumnsFillItsWidthOneLinePerRow)
{
    countries.AppendRecord({Variant("XL"), Variant("Bardzo długa nazwa kraju, która się nie mieści")});
    combo->resize(120, combo->sizeHint().height());
    combo->show();
    combo->showPopup();
    QApplication::processEvents();
    auto* view = qobject_cast<QTableView*>(combo->view());
    ASSERT_NE(view, nullptr);
    const int viewport = view->viewport()->width();
    const int columns = view->columnWidth(0) + view->columnWidth(1);
    EXPECT_EQ(columns, viewport);
    // The long name is not cut into lines: its column takes its whole width.
    EXPECT_GE(view->columnWidth(0), view->fontMetrics().horizontalAdvance(
                                        QString::fromUtf8("Bardzo długa nazwa kraju, która się nie mieści")));
    EXPECT_FALSE(view->wordWrap());
    for (int r = 0; r < combo->count(); ++r)
        EXPECT_LT(view->rowHeight(r), 2 * view->fontMetrics().height()) << r;
    combo->hidePopup();
}

TEST_F(LookupTest, DeleteClearsTheFieldAndReportsAChoice)
{
    QTest::keyClick(combo.get(), Qt::Key_Delete);
    EXPECT_TRUE(data.FieldByName("IDKraju")->IsNull());
    EXPECT_TRUE(combo->KeyValue().IsNull());
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(signalCount, 1);
}

TEST_F(LookupTest, ReadOnlyFieldKeepsItsKey)
{
    data.FieldByName("IDKraju")->SetReadOnly(true);
    emit combo->activated(0);
    EXPECT_EQ(data.FieldByName("IDKraju")->AsString(), "PL");
    EXPECT_EQ(combo->currentText().toStdString(), "Polska");
    EXPECT_EQ(clicks, 0);
}

TEST_F(ControlsTest, DatePanelHoldsADateOrNoValue)
{
    TVusk_DateTime dt;
    int changes = 0;
    dt.OnChange = [&](TVusk_DateTime*) { ++changes; };
    dt.SetValueAsString("15-03-2024");
    EXPECT_TRUE(dt.HasValue());
    EXPECT_EQ(dt.ValueAsString(), "15-03-2024");
    EXPECT_EQ(dt.ValueAsVariant().AsString(), "15-03-2024");
    EXPECT_GT(changes, 0);

    dt.SetValueAsString("  ");
    EXPECT_FALSE(dt.HasValue());
    EXPECT_FALSE(dt.Edit()->isHidden());
    EXPECT_TRUE(dt.Picker()->isHidden());
    EXPECT_TRUE(dt.ValueAsVariant().IsNull());
    EXPECT_EQ(dt.ValueAsString(), "");

    // A variant that is no date switches to the value state and keeps the previous date.
    dt.SetValueAsVariant(Variant("to nie data"));
    EXPECT_TRUE(dt.HasValue());
    EXPECT_EQ(dt.ValueAsString(), "15-03-2024");
    dt.SetValueAsVariant(plat::VarFromDateTime(plat::EncodeDate(2023, 1, 2)));
    EXPECT_EQ(dt.ValueAsString(), "02-01-2023");
    dt.SetValueAsVariant(plat::Null());
    EXPECT_FALSE(dt.HasValue());

    EXPECT_THROW(dt.SetValueAsString("32-13-2024"), plat::EConvertError);
}

TEST_F(ControlsTest, DeleteEmptiesThePickerAndTypingBringsItBack)
{
    TVusk_DateTime dt;
    dt.SetValueAsString("15-03-2024");
    QTest::keyClick(dt.Picker(), Qt::Key_Delete);
    EXPECT_FALSE(dt.HasValue());
    EXPECT_EQ(signalCount, 1);
    QTest::keyClick(dt.Edit(), Qt::Key_Tab); // moving on leaves it empty
    EXPECT_FALSE(dt.HasValue());
    QTest::keyClick(dt.Edit(), Qt::Key_1);
    EXPECT_TRUE(dt.HasValue());
    EXPECT_EQ(dt.ValueAsString(), "15-03-2024");
}

TEST_F(ControlsTest, TimePanelReadsAnEmptyTextWithoutValue)
{
    TVusk_DateTime dt;
    dt.SetKind(dtkTime);
    dt.SetValueAsString("12:34:56");
    EXPECT_EQ(dt.ValueAsString(), "12:34:56");
    dt.SetValueAsString("");
    const Variant v = dt.ValueAsVariant();
    EXPECT_FALSE(v.IsNull());
    EXPECT_EQ(v.AsString(), "");
}

TEST_F(ControlsTest, DatePanelEnablesOnlyTheShownInnerControl)
{
    TVusk_DateTime dt;
    dt.show();
    dt.resize(150, 21);
    EXPECT_EQ(dt.Picker()->geometry(), QRect(0, 0, 150, 21));
    EXPECT_EQ(dt.Edit()->geometry(), QRect(0, 0, 150, 21));
    EXPECT_TRUE(dt.Picker()->isEnabled());
    EXPECT_FALSE(dt.Edit()->isEnabled());
    dt.SetHasValue(false);
    EXPECT_TRUE(dt.Edit()->isEnabled());
    EXPECT_FALSE(dt.Picker()->isEnabled());
    dt.setEnabled(false);
    EXPECT_FALSE(dt.Edit()->isEnabled());
    dt.setEnabled(true);
    EXPECT_TRUE(dt.Edit()->isEnabled());
    EXPECT_FALSE(dt.Picker()->isEnabled());
}

TEST(QtDateTimeFormat, PicturesBecomeQtFormats)
{
    plat::ResetFormatSettings();
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"dd-MM-yyyy", "dd-MM-yyyy"}, {"hh:nn:ss", "HH:mm:ss"}, {"HH:mm:ss", "HH:mm:ss"},
        {"d/m/yy", "d-M-yy"}, {"yyyy-mm-dd hh:mm", "yyyy-MM-dd HH:mm"},
    };
    for (const auto& [picture, qt] : cases)
        EXPECT_EQ(QtDateTimeFormat(picture).toStdString(), qt) << picture;
}

} // namespace
