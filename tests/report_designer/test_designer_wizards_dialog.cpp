// The report wizards driven the way a user drives them: New... in the designer window, the
// wizard chosen in the new-item dialog, each step answered with clicks and keys, Finish; the
// report saved, opened again and prepared with the table's values.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "report/core/model/objects/dmp_objects.h"
#include "report/core/model/registries.h"
#include "report/core/model/pages/dmp_page.h"
#include "report/core/model/pages/report_page.h"
#include "platform/rtl/strings.h"
#include "report/designer/wizards/std_wizard_form.h"
#include "report_designer/designer_dialogs_fixture.h"
#include "report_designer/designer_window_fixture.h"
#include "report_designer/designer_wizards_fixture.h"
#include "support/focus_keys.h"
#include "support/key_sweep.h"

using namespace report;
using namespace wizardtest;

namespace {

QListWidgetItem* ItemTitled(QListWidget* list, const QString& text)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == text)
            return list->item(i);
    ADD_FAILURE() << "no item " << text.toStdString() << " in " << list->objectName().toStdString();
    return nullptr;
}

void ClickItem(QListWidget* list, const QString& text, bool twice = false)
{
    QListWidgetItem* item = ItemTitled(list, text);
    if (!item)
        return;
    list->scrollToItem(item);
    const QPoint at = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    if (twice)
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
}

QStringList Texts(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Keys the wizard does not handle leave the step and its picture as they were.
void SweepWizardKeys(QWidget& dialog, const QString& shotName)
{
    testsupport::SteadyCursor steady;
    auto* form = qobject_cast<TfrxStdWizardForm*>(&dialog);
    const int page = form->Pages->currentIndex();
    const QImage before = testsupport::WindowShot(dialog);
    testsupport::SaveShot(before, shotName);
    for (const testsupport::SweepKey& k : testsupport::HarmlessDialogKeys()) {
        testsupport::KeyToFocus(dialog, k.key, k.modifiers);
        ASSERT_TRUE(dialog.isVisible());
        EXPECT_EQ(form->Pages->currentIndex(), page);
    }
    EXPECT_EQ(testsupport::WindowShot(dialog), before) << shotName.toStdString();
}

// New... and the wizard of that caption double-clicked in the new-item dialog.
void ChooseNewItem(designertest::TDesignerWindowFixture& f, const QString& caption, const QString& shotName = {})
{
    dialogtest::AnswerNextModal("frxNewItemForm", [caption, shotName](QWidget& dialog) {
        auto* items = dialog.findChild<QListWidget*>("ItemsLV");
        if (!shotName.isEmpty())
            testsupport::SaveShot(testsupport::WindowShot(dialog), shotName);
        ClickItem(items, caption, true);
    });
    f.Window().Action("NewItemCmd")->trigger();
    QApplication::processEvents();
}

// The designer window over an empty report that offers the table "Sprzet".
struct TWizardWindow {
    TWizardWindow()
    {
        data.OfferTo(f.Report());
        f.Open();
    }
    designertest::TDesignerWindowFixture f;
    TWizardData data;
};

} // namespace

TEST(DesignerWizardsDialog, StandardWizardStepByStepBuildsAReportThatPrintsTheTable)
{
    TWizardWindow t;
    designertest::TDesignerWindowFixture& f = t.f;
    TfrxDesignerForm& w = f.Window();
    bool finished = false;
    dialogtest::AnswerNextModal("frxStdWizardForm", [&](QWidget& dialog) {
        auto* form = qobject_cast<TfrxStdWizardForm*>(&dialog);
        ASSERT_TRUE(form);
        // Step 1: the data set.
        EXPECT_EQ(form->windowTitle(), "Report Wizard");
        EXPECT_EQ(form->Pages->count(), 5);
        EXPECT_EQ(form->DatasetsCB->currentText(), "Sprzet");
        EXPECT_EQ(form->FieldsLB->count(), 12);
        EXPECT_FALSE(form->BackB->isEnabled());
        SweepWizardKeys(dialog, "wizard_1_data.png");
        dialogtest::ClickControl(form->NextB);

        // Step 2: every field, then Numer moved down one place.
        EXPECT_EQ(form->Pages->currentWidget()->objectName(), "FieldsTab");
        EXPECT_TRUE(form->BackB->isEnabled());
        dialogtest::ClickControl(form->AddAllFieldsB);
        EXPECT_EQ(form->SelectedFieldsLB->count(), 12);
        EXPECT_EQ(form->FieldsLB->count(), 0);
        ClickItem(form->SelectedFieldsLB, "Numer");
        dialogtest::ClickControl(form->FieldDownB);
        EXPECT_EQ(Texts(form->SelectedFieldsLB).mid(0, 2), QStringList({"Nazwa", "Numer"}));
        EXPECT_EQ(form->SelectedFieldsLB->currentRow(), 1) << "the selection follows the entry down";
        dialogtest::ClickControl(form->FieldUpB);
        EXPECT_EQ(Texts(form->SelectedFieldsLB).mid(0, 2), QStringList({"Numer", "Nazwa"}));
        EXPECT_EQ(form->SelectedFieldsLB->currentRow(), 1) << "up keeps the selection on the row";
        dialogtest::ClickControl(form->FieldUpB);
        EXPECT_EQ(Texts(form->SelectedFieldsLB).mid(0, 2), QStringList({"Nazwa", "Numer"}));
        // Uwagi back to the available fields, and in again by a double click.
        ClickItem(form->SelectedFieldsLB, "Uwagi");
        dialogtest::ClickControl(form->RemoveFieldB);
        EXPECT_EQ(Texts(form->FieldsLB), QStringList({"Uwagi"}));
        ClickItem(form->FieldsLB, "Uwagi", true);
        EXPECT_EQ(form->SelectedFieldsLB->count(), 12);
        SweepWizardKeys(dialog, "wizard_2_fields.png");
        dialogtest::ClickControl(form->NextB);

        // Step 3: Grupa becomes the group.
        EXPECT_EQ(form->Pages->currentWidget()->objectName(), "GroupsTab");
        EXPECT_EQ(form->AvailableFieldsLB->currentRow(), 0);
        ClickItem(form->AvailableFieldsLB, "Grupa");
        dialogtest::ClickControl(form->AddGroupB);
        EXPECT_EQ(Texts(form->GroupsLB), QStringList({"Grupa"}));
        EXPECT_EQ(form->AvailableFieldsLB->count(), 11);
        SweepWizardKeys(dialog, "wizard_3_groups.png");
        // The Tab key moves on to the next control; Enter presses Next.
        testsupport::KeyToFocus(dialog, Qt::Key_Tab);
        form->NextB->setFocus();
        testsupport::KeyToFocus(dialog, Qt::Key_Return);

        // Step 4: portrait, tabular, fitted (the defaults).
        EXPECT_EQ(form->Pages->currentWidget()->objectName(), "LayoutTab");
        EXPECT_TRUE(form->PortraitRB->isChecked());
        EXPECT_TRUE(form->TabularRB->isChecked());
        EXPECT_TRUE(form->FitWidthCB->isChecked());
        dialogtest::ClickControl(form->ColumnarRB);
        testsupport::SaveShot(testsupport::WindowShot(dialog), "wizard_4_layout_columnar.png");
        dialogtest::ClickControl(form->TabularRB);
        SweepWizardKeys(dialog, "wizard_4_layout.png");
        dialogtest::ClickControl(form->NextB);

        // Step 5: the style "Soft gray".
        EXPECT_EQ(form->Pages->currentWidget()->objectName(), "StyleTab");
        EXPECT_FALSE(form->NextB->isEnabled());
        EXPECT_EQ(Texts(form->StyleLB), QStringList({"DovaVavudo", "Standard", "Soft gray", "Corporate"}));
        const QImage firstStyle = testsupport::WindowShot(*form->StylePB);
        ClickItem(form->StyleLB, "Soft gray");
        EXPECT_NE(testsupport::WindowShot(*form->StylePB), firstStyle) << "the preview shows the chosen style";
        SweepWizardKeys(dialog, "wizard_5_style.png");
        finished = true;
        dialogtest::ClickControl(form->FinishB);
    });
    ChooseNewItem(f, "Standard Report Wizard", "new_item_items.png");
    ASSERT_TRUE(finished);

    TfrxReport& report = f.Report();
    EXPECT_TRUE(w.Modified());
    EXPECT_TRUE(report.FileName().empty());
    EXPECT_EQ(report.Styles().Name(), "Soft gray");
    const auto groups = BandsOf<TfrxGroupHeader>(report);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0]->Condition(), "Sprzet.\"Grupa\"");
    const auto masters = BandsOf<TfrxMasterData>(report);
    ASSERT_EQ(masters.size(), 1u);
    std::vector<std::string> fields;
    double total = 0;
    for (TfrxCustomMemoView* memo : MemosOf(masters[0])) {
        fields.push_back(memo->DataField());
        total += memo->Width();
    }
    EXPECT_EQ(fields, (std::vector<std::string>{"Nazwa", "Numer", "Jednostka", "Ilosc", "Cena", "Wartosc", "Miejsce",
                                                "Uzytkownik", "NrInwentarzowy", "Dostawca", "Uwagi"}));
    auto* page = qobject_cast<TfrxReportPage*>(report.GetPage(1));
    EXPECT_NEAR(total, (page->PaperWidth() - page->LeftMargin() - page->RightMargin()) * 96 / 25.4, 1e-6);
    testsupport::SaveShot(f.Shot(), "designer_after_wizard.png");

    // Saved, opened again and prepared by the report core.
    const std::string file = f.Temp.file("kreator.zu3");
    f.Files.push_back(file);
    w.Action("SaveAsCmd")->trigger();
    EXPECT_FALSE(w.Modified());
    TfrxReport check;
    ASSERT_TRUE(check.LoadFromFile(file));
    ASSERT_TRUE(check.BuildPreparedReport());
    std::u16string printed;
    for (int i = 0; i < check.PreviewPages()->GetCount(); ++i)
        for (TfrxComponent* c : check.PreviewPages()->GetPage(i)->GetAllObjects())
            if (auto* memo = qobject_cast<TfrxCustomMemoView*>(c))
                printed += memo->Text() + u"|";
    for (const char16_t* value : {u"Biurko dębowe", u"Monitor 24 cale", u"WY-0003", u"Meble", u"Sprzęt", u"Nazwa"})
        EXPECT_NE(printed.find(value), std::u16string::npos) << plat::Utf16ToUtf8(value);
}

TEST(DesignerWizardsDialog, DotMatrixWizardBuildsADotMatrixPageWithoutStyleStep)
{
    TWizardWindow t;
    designertest::TDesignerWindowFixture& f = t.f;
    TfrxDesignerForm& w = f.Window();
    bool finished = false;
    dialogtest::AnswerNextModal("frxStdWizardForm", [&](QWidget& dialog) {
        auto* form = qobject_cast<TfrxStdWizardForm*>(&dialog);
        ASSERT_TRUE(form);
        EXPECT_EQ(form->Pages->count(), 4) << "no Style page";
        EXPECT_FALSE(form->findChild<QWidget*>("StyleTab")->isVisible());
        dialogtest::ClickControl(form->NextB);
        for (const char* field : {"Numer", "Nazwa", "Ilosc"}) {
            ClickItem(form->FieldsLB, field);
            dialogtest::ClickControl(form->AddFieldB);
        }
        dialogtest::ClickControl(form->NextB);
        dialogtest::ClickControl(form->NextB);
        EXPECT_EQ(form->Pages->currentWidget()->objectName(), "LayoutTab");
        EXPECT_FALSE(form->NextB->isEnabled()) << "Layout is the last step";
        dialogtest::ClickControl(form->LandscapeRB);
        testsupport::SaveShot(testsupport::WindowShot(dialog), "wizard_dmp_layout.png");
        finished = true;
        dialogtest::ClickControl(form->FinishB);
    });
    ChooseNewItem(f, "Dot-Matrix Report Wizard");
    ASSERT_TRUE(finished);

    TfrxReport& report = f.Report();
    EXPECT_TRUE(report.DotMatrixReport());
    auto* page = qobject_cast<TfrxDMPPage*>(report.GetPage(1));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->Orientation(), TfrxReportPage::poLandscape);
    EXPECT_EQ(report.Styles().Count(), 0);
    const auto heads = MemosOf(BandsOf<TfrxPageHeader>(report).at(0));
    ASSERT_EQ(heads.size(), 3u) << "no header line";
    for (TfrxComponent* c : report.GetAllObjects())
        if (qobject_cast<TfrxCustomMemoView*>(c)) {
            EXPECT_TRUE(qobject_cast<TfrxDMPMemoView*>(c)) << c->Name();
        }
    EXPECT_EQ(w.Units(), TfrxDesignerForm::duChars) << "a dot-matrix page is laid out in characters";
    EXPECT_TRUE(w.Modified());
}

namespace {

// Stands in for a database table wizard: adds a data set over the second table to the report.
class TWizardsTableWizard : public TfrxCustomWizard {
public:
    using TfrxCustomWizard::TfrxCustomWizard;
    static inline TfrxDBDataset* Made = nullptr;
    bool Execute() override
    {
        Report()->EnabledDataSets().AddDataSet(Made);
        Report()->DataSets().AddDataSet(Made);
        return true;
    }
};

} // namespace

TEST(DesignerWizardsDialog, NewTableRunsTheTableWizardAndChoosesItsDataSet)
{
    designertest::TDesignerWindowFixture f;
    TWizardData data, second;
    second.dataSet->SetName("Magazyn");
    second.dataSet->SetUserName("Magazyn");
    TWizardsTableWizard::Made = second.dataSet.get();
    data.OfferTo(f.Report());
    frxGetWizardRegistry().Register(
        {"TfrxDBTableWizard", [](plat::TComponent* owner) { return std::make_unique<TWizardsTableWizard>(owner); }}, 2);
    f.Open();
    QStringList listed;
    std::string chosen;
    int reportDataSets = -1;
    dialogtest::AnswerNextModal("frxStdWizardForm", [&](QWidget& dialog) {
        auto* form = qobject_cast<TfrxStdWizardForm*>(&dialog);
        dialogtest::ClickControl(form->NewQueryB);
        EXPECT_EQ(form->DatasetsCB->count(), 1) << "no query wizard, nothing happens";
        dialogtest::ClickControl(form->NewTableB);
        for (int i = 0; i < form->DatasetsCB->count(); ++i)
            listed << form->DatasetsCB->itemText(i);
        chosen = form->DatasetsCB->currentText().toStdString();
        EXPECT_EQ(form->FieldsLB->count(), 12);
        reportDataSets = form->Report()->DataSets().Count();
        testsupport::KeyToFocus(dialog, Qt::Key_Escape);
    });
    ChooseNewItem(f, "Standard Report Wizard");
    frxGetWizardRegistry().Unregister("TfrxDBTableWizard");
    EXPECT_EQ(listed, QStringList({"Magazyn", "Sprzet"}));
    EXPECT_EQ(chosen, "Magazyn");
    EXPECT_EQ(reportDataSets, 0);
}
