// The objects-properties window of the banded designer: the shared property routines, the object
// editors hosted for the selection, the values-differ states and what Apply writes over several
// objects, the versions strip, and the band editor.
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

#include "auxreport/core/banded/image.h"
#include "auxreport/core/banded/memo.h"
#include "auxreport/core/banded/page.h"
#include "auxreport/core/banded/rich.h"
#include "auxreport/core/banded/shape.h"
#include "auxreport/core/barcode/barcode_obj.h"
#include "auxreport/core/generation/band_kinds.h"
#include "auxreport/core/generation/group.h"
#include "auxreport/designer/band_editor.h"
#include "auxreport/designer/designer_window.h"
#include "auxreport/designer/objects_props_form.h"
#include "auxreport/designer/props_form.h"
#include "auxreport/preview/designer_functions.h"
#include "auxreport/preview/vgr_buttons.h"
#include "designer_fixture.h"
#include "support/focus_keys.h"
#include "support/modal_answer.h"
#include "support/temp_dir.h"

using namespace auxreport;

namespace {

TprMemoObjRecVersion* MemoVersion(TprObj* memo, int index = 0)
{
    return static_cast<TprMemoObjRecVersion*>(memo->DRec()->Version(index));
}

class PropsWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        detail = host.Panel->InsertBand(bthDetail);
        a = host.AddMemo(detail, QRect(10, 5, 120, 22), "Nazwa");
        b = host.AddMemo(detail, QRect(200, 5, 120, 22), "Ilość");
        window = std::make_unique<TprObjectsPropsForm>(host.Panel);
        window->AfterCreate();
        host.Report.SetTemplateModified(false);
    }
    void Select(std::initializer_list<TprDesignComponent*> components)
    {
        host.Panel->ClearSelection();
        for (TprDesignComponent* c : components)
            host.Panel->AddToSelection(c);
        window->UpdateInfo();
    }
    template <class T>
    T* Control(const char* name)
    {
        T* control = window->findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    void ClickButton(const char* name)
    {
        QPushButton* button = Control<QPushButton>(name);
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }
    dsgtest::Host host;
    testsupport::TempDir dir;
    TprBand* detail = nullptr;
    TprObj* a = nullptr;
    TprObj* b = nullptr;
    std::unique_ptr<TprObjectsPropsForm> window;
};

} // namespace

TEST(PropRoutines, CommonValuesBorderControlsAndComboLists)
{
    dsgtest::InitDesignerTests();
    TprMemoObjRecVersion one, two;
    std::vector<QObject*> both{&one, &two};
    one.LBorder()->SetWidth(1);
    two.LBorder()->SetWidth(2);
    one.FillColor = two.FillColor = 0x00FF00;
    QVariant value;
    EXPECT_TRUE(prGetObjectsCommonPropValue(both, "FillColor", value));
    EXPECT_EQ(value.toInt(), 0x00FF00);
    EXPECT_FALSE(prGetObjectsCommonPropValue(both, "lBorder.Width", value));
    EXPECT_FALSE(prGetObjectsCommonPropValue({}, "FillColor", value));
    EXPECT_FALSE(value.isValid());
    // Objects without the property are skipped; none having it gives a grayed box.
    QObject plain;
    EXPECT_TRUE(prGetObjectsCommonPropValue({&plain, &one}, "FillColor", value));
    EXPECT_EQ(prGetObjectsBoolPropState({&plain}, "WordWrap"), Qt::PartiallyChecked);
    one.WordWrap = two.WordWrap = true;
    EXPECT_EQ(prGetObjectsBoolPropState(both, "WordWrap"), Qt::Checked);
    // Letter case counts.
    one.SetQFormula("abc");
    two.SetQFormula("ABC");
    EXPECT_FALSE(prGetObjectsCommonPropValue(both, "Formula", value));

    QCheckBox show;
    QComboBox style;
    style.addItems({"a", "b", "c", "d", "e"});
    QSpinBox width;
    width.setRange(0, 10);
    TvgrColorButton color;
    prLoadBorderControls(both, &show, &style, &width, &color, "l");
    EXPECT_EQ(width.value(), 0);
    prApplyBorderControls(both, &show, &style, &width, &color, "l");
    EXPECT_EQ(one.LBorder()->Width(), 1);
    EXPECT_EQ(two.LBorder()->Width(), 2);
    width.setValue(3);
    prApplyBorderControls(both, &show, &style, &width, &color, "l");
    EXPECT_EQ(one.LBorder()->Width(), 3);
    EXPECT_EQ(two.LBorder()->Width(), 3);

    QComboBox refs;
    refs.addItem("(none)");
    refs.addItem("abc", QVariant::fromValue<QObject*>(&plain));
    prSelectComboByObjectsProp(&refs, {&one}, "Formula");
    EXPECT_EQ(refs.currentIndex(), 1);
    EXPECT_EQ(prGetComboSelectedText(&refs), "abc");
    EXPECT_EQ(prGetComboSelectedObject(&refs), &plain);
    prSelectComboByObjectsProp(&refs, both, "Formula");
    EXPECT_EQ(refs.currentIndex(), -1);
    EXPECT_EQ(prGetComboSelectedObject(&refs), nullptr);
    two.SetQFormula("");
    prSelectComboByObjectsProp(&refs, {&two}, "Formula");
    EXPECT_EQ(refs.currentIndex(), 0);
    EXPECT_EQ(prGetComboSelectedText(&refs), "");
}

TEST_F(PropsWindow, HostsTheEditorOfOneClassOnly)
{
    Select({a, b});
    ASSERT_NE(window->PropsForm(), nullptr);
    EXPECT_EQ(window->PropsForm()->objectName(), "TprMemoEditorForm");
    EXPECT_EQ(window->windowTitle(), "2 objects selected");
    TprPropsForm* hosted = window->PropsForm();
    Select({a});
    EXPECT_EQ(window->PropsForm(), hosted);
    std::string desc;
    a->GetDesc(desc);
    EXPECT_EQ(window->windowTitle().toStdString(), desc);
    // With no editor for the selection, the caption is empty.
    Select({a, detail});
    EXPECT_EQ(window->PropsForm(), nullptr);
    EXPECT_EQ(window->windowTitle(), "");
    Select({detail});
    ASSERT_NE(window->PropsForm(), nullptr);
    EXPECT_EQ(window->PropsForm()->objectName(), "TprBandEditorForm");
    Select({});
    EXPECT_EQ(window->PropsForm(), nullptr);
    EXPECT_EQ(window->windowTitle(), "");
}

// What several memos show where their values differ, and Apply writing only the changed controls.
TEST_F(PropsWindow, MultiSelectionShowsDifferStatesAndAppliesOnlyChanges)
{
    MemoVersion(a)->FillColor = 0x0000FF;
    MemoVersion(b)->FillColor = 0x00FF00;
    MemoVersion(a)->hAlign = TprMemoObjRecVersion::prhCenter;
    MemoVersion(b)->hAlign = TprMemoObjRecVersion::prhRight;
    MemoVersion(a)->WordWrap = true;
    MemoVersion(b)->WordWrap = false;
    MemoVersion(a)->TBorder()->SetWidth(1);
    MemoVersion(b)->TBorder()->SetWidth(2);
    MemoVersion(a)->Rotate90 = MemoVersion(b)->Rotate90 = true;
    Select({a, b});
    struct Shown {
        const char* name;
        std::function<bool()> differs;
    };
    const Shown shown[] = {
        {"bFillColor", [this] { return Control<TvgrColorButton>("bFillColor")->SelectedColor() == kvgrValuesDiffer; }},
        {"RGHorizontal",
         [this] { return Control<QGroupBox>("RGHorizontal")->findChild<QButtonGroup*>()->checkedId() == -1; }},
        {"CBWordWrap", [this] { return Control<QCheckBox>("CBWordWrap")->checkState() == Qt::PartiallyChecked; }},
        {"UDtWidth", [this] { return Control<QSpinBox>("UDtWidth")->value() == 0; }},
        {"Memo", [this] { return !Control<QPlainTextEdit>("Memo")->isEnabled(); }},
    };
    for (const Shown& s : shown)
        EXPECT_TRUE(s.differs()) << s.name;
    EXPECT_EQ(Control<QCheckBox>("CBRotate90")->checkState(), Qt::Checked);
    // Change the vertical alignment and untick Rotate 90 only.
    Control<QRadioButton>("RGVertical2")->setChecked(true);
    Control<QCheckBox>("CBRotate90")->setCheckState(Qt::Unchecked);
    ClickButton("bApply");
    for (TprObj* o : {a, b}) {
        EXPECT_EQ(MemoVersion(o)->vAlign, TprMemoObjRecVersion::prvBottom);
        EXPECT_FALSE(MemoVersion(o)->Rotate90);
    }
    EXPECT_EQ(MemoVersion(a)->FillColor, 0x0000FF);
    EXPECT_EQ(MemoVersion(b)->FillColor, 0x00FF00);
    EXPECT_EQ(MemoVersion(a)->hAlign, TprMemoObjRecVersion::prhCenter);
    EXPECT_EQ(MemoVersion(b)->hAlign, TprMemoObjRecVersion::prhRight);
    EXPECT_TRUE(MemoVersion(a)->WordWrap);
    EXPECT_FALSE(MemoVersion(b)->WordWrap);
    EXPECT_EQ(MemoVersion(a)->TBorder()->Width(), 1);
    EXPECT_EQ(MemoVersion(b)->TBorder()->Width(), 2);
    EXPECT_EQ(MemoVersion(a)->Memo.Lines, std::vector<std::string>{"Nazwa"});
    EXPECT_TRUE(host.Report.TemplateModified());
}

TEST_F(PropsWindow, TextEditsHoldCharTwelveWhileTheyDiffer)
{
    auto* first = new TprImageObj(&host.Report);
    first->SetBand(detail);
    auto* second = new TprImageObj(&host.Report);
    second->SetBand(detail);
    auto version = [](TprObj* o) { return static_cast<TprImageObjRecVersion*>(o->DRec()->Version(0)); };
    version(first)->SetQFileName("a.png");
    version(second)->SetQFileName("b.png");
    version(first)->SetQDBFieldName("T.Foto");
    version(second)->SetQDBFieldName("T.Foto");
    Select({first, second});
    ASSERT_NE(window->PropsForm(), nullptr);
    EXPECT_EQ(Control<QLineEdit>("EDFileName")->text(), QString(QChar(12)));
    EXPECT_EQ(Control<QLineEdit>("EDDBFieldName")->text(), "T.Foto");
    Control<QLineEdit>("EDDBFieldName")->setText("T.Zdjecie");
    ClickButton("bApply");
    EXPECT_EQ(version(first)->QFileName(), "a.png");
    EXPECT_EQ(version(second)->QFileName(), "b.png");
    EXPECT_EQ(version(second)->QDBFieldName(), "T.Zdjecie");
}

TEST_F(PropsWindow, SwitchingVersionsKeepsTheEditsOfEach)
{
    Select({a});
    TprObjVersionsEditor* strip = window->findChild<TprObjVersionsEditor*>();
    ASSERT_NE(strip, nullptr);
    strip->AddVersion();
    ASSERT_EQ(a->DRec()->VersionCount(), 2);
    EXPECT_EQ(strip->List()->itemText(1), "   2.  Formula not defined");
    Control<QPlainTextEdit>("Memo")->setPlainText("druga");
    strip->List()->setCurrentIndex(0);
    emit strip->List()->activated(0);
    EXPECT_EQ(MemoVersion(a, 1)->Memo.Lines, std::vector<std::string>{"druga"});
    EXPECT_EQ(Control<QPlainTextEdit>("Memo")->toPlainText(), "Nazwa");
    EXPECT_TRUE(host.Report.TemplateModified());
}

// The default index follows its version, and every action marks the template changed.
TEST_F(PropsWindow, VersionsStripKeepsTheDefaultOnItsVersion)
{
    Select({a});
    TprObjVersionsEditor* strip = window->findChild<TprObjVersionsEditor*>();
    for (int i = 0; i < 3; ++i)
        strip->AddVersion();
    TprObjRec* rec = a->DRec();
    for (int i = 0; i < 4; ++i)
        rec->Version(i)->Formula = "v" + std::to_string(i);
    rec->DefVersion = 2;
    const TprObjRecVersion* def = rec->Version(2);
    struct Step {
        const char* what;
        int chosen;
        void (TprObjVersionsEditor::*run)();
    };
    const Step steps[] = {{"delete before the default", 0, &TprObjVersionsEditor::DeleteVersion},
                          {"move another into its place (down)", 0, &TprObjVersionsEditor::MoveVersionDown},
                          {"move another into its place (up)", 2, &TprObjVersionsEditor::MoveVersionUp},
                          {"move the default up", 1, &TprObjVersionsEditor::MoveVersionUp}};
    for (const Step& step : steps) {
        host.Report.SetTemplateModified(false);
        strip->List()->setCurrentIndex(step.chosen);
        (strip->*step.run)();
        EXPECT_EQ(rec->Version(rec->DefVersion), def) << step.what;
        EXPECT_TRUE(host.Report.TemplateModified()) << step.what;
        EXPECT_TRUE(strip->List()->itemData(rec->DefVersion, Qt::FontRole).value<QFont>().bold()) << step.what;
    }
    // Deleting the last version while it is the default: the new last one becomes the default.
    strip->List()->setCurrentIndex(rec->VersionCount() - 1);
    rec->DefVersion = rec->VersionCount() - 1;
    strip->DeleteVersion();
    EXPECT_EQ(rec->DefVersion, rec->VersionCount() - 1);
    host.Report.SetTemplateModified(false);
    strip->OptionsMenu()->actions()[0]->trigger();
    EXPECT_TRUE(host.Report.TemplateModified());
}

TEST_F(PropsWindow, OneVersionDisablesDeleteAndMoves)
{
    Select({a});
    for (const char* name : {"bDelVersion", "bUpVersion", "bDownVersion", "bDefVersion"})
        EXPECT_FALSE(window->findChild<QToolButton*>(name)->isEnabled()) << name;
    Select({a, b});
    for (const char* name : {"bNewVersion", "bFormula", "bOptions"})
        EXPECT_FALSE(window->findChild<QToolButton*>(name)->isEnabled()) << name;
}

// Values the bands share or the user edited are written; the rest stays as each band has it.
TEST_F(PropsWindow, BandEditorWritesOnlyCommonOrEditedValues)
{
    TprBand* second = host.Panel->InsertBand(bthDetail);
    auto* d1 = static_cast<TprCustomHDetailBand*>(detail);
    auto* d2 = static_cast<TprCustomHDetailBand*>(second);
    d1->SetQVisibleFormula("A>1");
    d2->SetQVisibleFormula("B>2");
    d1->SetQValid("X");
    d2->SetQValid("Y");
    d1->ColCount = 2;
    d2->ColCount = 3;
    d1->StartNewPage = true;
    d2->StartNewPage = false;
    Select({detail, second});
    ASSERT_NE(window->PropsForm(), nullptr);
    EXPECT_FALSE(Control<QLineEdit>("EDName")->isEnabled());
    EXPECT_FALSE(Control<QListWidget>("LBGroups")->isEnabled());
    EXPECT_EQ(Control<QCheckBox>("CBStartNewPage")->checkState(), Qt::PartiallyChecked);
    Control<QCheckBox>("CBCanSplit")->setCheckState(Qt::Checked);
    ClickButton("bApply");
    EXPECT_EQ(d1->QVisibleFormula(), "A>1");
    EXPECT_EQ(d2->QVisibleFormula(), "B>2");
    EXPECT_EQ(d1->QValid(), "X");
    EXPECT_EQ(d2->QValid(), "Y");
    EXPECT_EQ(d1->ColCount, 2);
    EXPECT_EQ(d2->ColCount, 3);
    EXPECT_TRUE(d1->StartNewPage);
    EXPECT_FALSE(d2->StartNewPage);
    EXPECT_TRUE(d1->CanSplit && d2->CanSplit);
    // An edited condition goes to both.
    Control<QLineEdit>("EDVisibleFormula")->setText("C");
    Control<QSpinBox>("UDColCount")->setValue(4);
    ClickButton("bApply");
    EXPECT_EQ(d1->QVisibleFormula(), "C");
    EXPECT_EQ(d2->QVisibleFormula(), "C");
    EXPECT_EQ(d1->ColCount, 4);
    EXPECT_EQ(d2->ColCount, 4);
}

TEST_F(PropsWindow, BandEditorEnablesByKindAndListsReferences)
{
    TprBand* summary = host.Panel->InsertBand(bthSummary);
    Select({summary});
    const std::map<std::string, bool> enabled = {
        {"EDName", true},          {"CBResizeMode", true},       {"CBVisible", true},
        {"EDSubReport", true},     {"CBCanSplit", true},         {"EDPrintWithBand", true},
        {"EDVisibleFormula", true}, {"EDDataSet", false},        {"EDGroup", false},
        {"UDColCount", false},     {"CBPrintOnFirstPage", false}, {"EDValid", false},
        {"edMinDataRecords", false}};
    for (const auto& [name, on] : enabled)
        EXPECT_EQ(window->findChild<QWidget*>(QString::fromStdString(name))->isEnabled(), on) << name;
    QComboBox* with = Control<QComboBox>("EDPrintWithBand");
    ASSERT_EQ(with->count(), 2);
    EXPECT_EQ(with->itemText(0), "(none)");
    EXPECT_EQ(with->itemText(1).toStdString(), detail->Name());
    with->setCurrentIndex(1);
    ClickButton("bApply");
    EXPECT_EQ(static_cast<TprCustomHSummaryBand*>(summary)->PrintWithBand(), detail);
    Select({summary});
    EXPECT_EQ(with->currentIndex(), 1);
    with->setCurrentIndex(0);
    ClickButton("bApply");
    EXPECT_EQ(static_cast<TprCustomHSummaryBand*>(summary)->PrintWithBand(), nullptr);
}

TEST_F(PropsWindow, ReorderingGroupsMarksTheTemplateChanged)
{
    auto* d = static_cast<TprCustomHDetailBand*>(detail);
    auto* g1 = new TprGroup(&host.Report);
    g1->SetName("G1");
    auto* g2 = new TprGroup(&host.Report);
    g2->SetName("G2");
    d->Lists.Groups = {g1, g2};
    Select({detail});
    QListWidget* groups = Control<QListWidget>("LBGroups");
    ASSERT_EQ(groups->count(), 2);
    EXPECT_FALSE(Control<QPushButton>("bGroupUp")->isEnabled());
    host.Report.SetTemplateModified(false);
    ClickButton("bGroupDown");
    EXPECT_EQ(d->Lists.Groups, (std::vector<TprGroup*>{g2, g1}));
    EXPECT_EQ(groups->currentItem()->text(), "G1");
    EXPECT_TRUE(host.Report.TemplateModified());
    // Cancel keeps the new order.
    ClickButton("bCancel");
    EXPECT_EQ(d->Lists.Groups, (std::vector<TprGroup*>{g2, g1}));
}

// The window driven by a user: keys it does not handle leave it shown and as it was; Ctrl+Enter
// applies, Esc closes.
TEST_F(PropsWindow, KeysThroughTheEventLoop)
{
    testsupport::SteadyCursor steady;
    Select({a});
    window->show();
    QApplication::setActiveWindow(window.get());
    window->ActivateFirstControl();
    QApplication::processEvents();
    const QImage before = testsupport::WindowShot(*window);
    EXPECT_TRUE(testsupport::SaveShot(before, "props_memo_editor.png"));
    for (auto [key, mods] : {std::pair{Qt::Key_F1, Qt::NoModifier}, std::pair{Qt::Key_C, Qt::ControlModifier}}) {
        testsupport::KeyToFocus(*window, key, mods);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(testsupport::WindowShot(*window), before) << key;
    }
    // Into the memo: a letter goes into the text, Ctrl+Enter applies it.
    auto* memo = Control<QPlainTextEdit>("Memo");
    QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, QPoint(60, 8));
    EXPECT_EQ(QApplication::focusWidget(), memo);
    testsupport::KeyToFocus(*window, Qt::Key_End, Qt::ControlModifier);
    testsupport::KeyToFocus(*window, Qt::Key_X);
    testsupport::KeyToFocus(*window, Qt::Key_A, Qt::ControlModifier);
    testsupport::KeyToFocus(*window, Qt::Key_Tab);
    EXPECT_TRUE(window->isVisible());
    testsupport::KeyToFocus(*window, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(MemoVersion(a)->Memo.Lines, std::vector<std::string>{"Nazwax"});
    EXPECT_EQ(memo->toPlainText(), "Nazwax");
    window->ActivateFirstControl();
    testsupport::KeyToFocus(*window, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

// Each editor hosted for one object of its kind, and the band editor: shown with its pages, alive
// after keys it does not handle, each page drawn differently.
TEST_F(PropsWindow, EachEditorIsHostedAndShown)
{
    std::vector<std::pair<TprDesignComponent*, QString>> kinds = {
        {a, "TprMemoEditorForm"}, {new TprRichObj(&host.Report), "TprRichEditorForm"},
        {new TprImageObj(&host.Report), "TprImageEditorForm"}, {new TprShapeObj(&host.Report), "TprShapeEditorForm"},
        {new TprBarCodeObj(&host.Report), "TprBarCodeEditorForm"}, {detail, "TprBandEditorForm"}};
    for (auto& [component, editor] : kinds)
        if (auto* object = qobject_cast<TprObj*>(component); object && !object->Band())
            object->SetBand(detail);
    window->show();
    QApplication::setActiveWindow(window.get());
    for (const auto& [component, editor] : kinds) {
        Select({component});
        ASSERT_NE(window->PropsForm(), nullptr) << editor.toStdString();
        EXPECT_EQ(window->PropsForm()->objectName(), editor);
        window->resize(560, 420);
        QTabWidget* pages = window->PropsForm()->PC();
        QImage previous;
        for (int i = 0; i < pages->count(); ++i) {
            pages->setCurrentIndex(i);
            const QImage shot = testsupport::WindowShot(*window);
            EXPECT_NE(shot, previous) << editor.toStdString() << " page " << i;
            previous = shot;
            if (i == 0) {
                EXPECT_TRUE(testsupport::SaveShot(shot, "props_" + editor + ".png"));
            }
        }
        window->ActivateFirstControl();
        for (auto [key, mods] : {std::pair{Qt::Key_F1, Qt::NoModifier}, std::pair{Qt::Key_A, Qt::ControlModifier},
                                 std::pair{Qt::Key_Tab, Qt::NoModifier}}) {
            testsupport::KeyToFocus(*window, key, mods);
            EXPECT_TRUE(window->isVisible()) << editor.toStdString() << " " << key;
        }
    }
}

// The designer window's commands open the editing windows: Alt+Enter the properties of the
// selection, Ctrl+F the find window, and the groups, aggregate-values and variables windows.
TEST(DesignerWindowEditing, CommandsOpenTheEditingWindows)
{
    dsgtest::WindowHost host;
    dsgtest::WindowHost::BuildTemplate(host.Report);
    host.Design();
    ASSERT_NE(host.Form, nullptr);
    TprDesignerPanel* panel = host.Panel();
    TprBand* band = host.Report.GetPage(0)->Bands().GetItem(1);
    panel->SelectOnly(band->Objects().GetItem(0));
    panel->DesignerBox()->setFocus();
    host.Key(Qt::Key_Return, Qt::AltModifier);
    TprObjectsPropsForm* props = panel->ObjectsPropsForm();
    EXPECT_TRUE(props->isVisible());
    ASSERT_NE(props->PropsForm(), nullptr);
    EXPECT_EQ(props->PropsForm()->objectName(), "TprMemoEditorForm");
    host.Form->UpdateActions();
    EXPECT_TRUE(host.Form->Action("aProperties")->isChecked());
    host.Form->Action("aFind")->trigger();
    EXPECT_TRUE(panel->FindFormVisible());
    host.Form->Action("aFind")->trigger();
    EXPECT_FALSE(panel->FindFormVisible());
    for (const char* command : {"aGroups", "aFunc", "aVariables"}) {
        bool shown = false;
        testsupport::AnswerNextModal([&shown](QWidget& dialog) {
            shown = true;
            dialog.close();
        });
        host.Form->Action(command)->trigger();
        EXPECT_TRUE(shown) << command;
    }
}
