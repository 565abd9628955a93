// The new-item dialog in the designer window: its lists, templates opened as untitled copies or
// inherited, and the user's report kept: asked about before it is replaced, and put back as it
// was when a wizard is cancelled.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "platform/graphics/bitmap.h"
#include "platform/rtl/inifiles.h"
#include "platform/rtl/streams.h"
#include "report/core/model/registries.h"
#include "report/core/resources/frx_res.h"
#include "report/core/util/image_list.h"
#include "report/core/model/pages/dmp_page.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/resources/message_boxes.h"
#include "report/designer/undo/undo_buffer.h"
#include "report/designer/wizards/new_item_form.h"
#include "report/designer/wizards/std_wizard_form.h"
#include "report_designer/designer_dialogs_fixture.h"
#include "report_designer/designer_window_fixture.h"
#include "report_designer/designer_wizards_fixture.h"
#include "support/focus_keys.h"
#include "support/key_sweep.h"

using namespace report;
using namespace wizardtest;

namespace {

std::string ReportBytes(TfrxReport& report)
{
    plat::TStringStream bytes;
    report.SaveToStream(bytes);
    return bytes.DataString();
}

QByteArray NewItemFileBytes(const std::string& file)
{
    QFile f(QString::fromStdString(file));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList NewItemTexts(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Double-clicks the entry of that text, on the Templates page when asked.
void DoubleClickEntry(QWidget& dialog, const QString& text, bool templatesPage)
{
    if (templatesPage) {
        QTabBar* tabs = dialog.findChild<QTabWidget*>("Pages")->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        QApplication::processEvents();
    }
    auto* list = dialog.findChild<QListWidget*>(templatesPage ? "TemplatesLV" : "ItemsLV");
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    const QPoint at = list->visualItemRect(found.front()).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
}

// A designer window over a report file, with a template folder of two reports and a note.
struct TNewItemWindow {
    TNewItemWindow()
    {
        folder = f.Temp.file("wzorce");
        QDir().mkpath(QString::fromStdString(folder));
        templateA = f.WriteTemplate("wzorce/a_karta.zu3", u"Karta A");
        templateB = f.WriteTemplate("wzorce/b_lista.zu3", u"Lista B");
        QFile note(QString::fromStdString(f.Temp.file("wzorce/notatka.txt")));
        note.open(QIODevice::WriteOnly);
        component.SetTemplateDir(folder);
        start = f.WriteTemplate("start.zu3", u"Mój raport");
        f.Report().LoadFromFile(start);
        f.Open();
    }

    void NewItem(std::function<void(QWidget&)> answer)
    {
        dialogtest::AnswerNextModal("frxNewItemForm", std::move(answer));
        f.Window().Action("NewItemCmd")->trigger();
        QApplication::processEvents();
    }

    designertest::TDesignerWindowFixture f;
    TfrxDesigner component;
    std::string folder, templateA, templateB, start;
};

} // namespace

TEST(DesignerWizardsNewItem, ListsTheWizardsAndSortedTemplatesAndCancelChangesNothing)
{
    TNewItemWindow t;
    TfrxDesignerForm& w = t.f.Window();
    const std::string before = ReportBytes(t.f.Report());
    bool answered = false;
    t.NewItem([&](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "New Item");
        auto* items = dialog.findChild<QListWidget*>("ItemsLV");
        EXPECT_EQ(NewItemTexts(items), QStringList({"Standard Report Wizard", "Standard Report", "Dot-Matrix Report Wizard",
                                                    "Dot-Matrix Report"}));
        for (int i = 0; i < items->count(); ++i)
            EXPECT_FALSE(items->item(i)->icon().isNull()) << i;
        QTabBar* tabs = dialog.findChild<QTabWidget*>("Pages")->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        auto* templates = dialog.findChild<QListWidget*>("TemplatesLV");
        EXPECT_EQ(NewItemTexts(templates), QStringList({"a_karta.zu3", "b_lista.zu3"}));
        EXPECT_EQ(dialog.findChild<QCheckBox*>("InheritCB")->text(), "Inherit the report");
        testsupport::SteadyCursor steady;
        const QImage shown = testsupport::WindowShot(dialog);
        testsupport::SaveShot(shown, "new_item_templates.png");
        for (const testsupport::SweepKey& k : {testsupport::SweepKey{Qt::Key_X}, testsupport::SweepKey{Qt::Key_5},
                                               testsupport::SweepKey{Qt::Key_C, Qt::ControlModifier},
                                               testsupport::SweepKey{Qt::Key_F1}}) {
            testsupport::KeyToFocus(dialog, k.key, k.modifiers);
            ASSERT_TRUE(dialog.isVisible());
        }
        EXPECT_EQ(NewItemTexts(templates), QStringList({"a_karta.zu3", "b_lista.zu3"}));
        answered = true;
        testsupport::KeyToFocus(dialog, Qt::Key_Escape);
    });
    ASSERT_TRUE(answered);
    EXPECT_EQ(ReportBytes(t.f.Report()), before);
    EXPECT_EQ(t.f.Report().FileName(), t.start);
    EXPECT_FALSE(w.Modified());
}

TEST(DesignerWizardsNewItem, TheDialogComesBackWhereItWasClosed)
{
    TNewItemWindow t;
    // Moved, then closed; opened again it stands there at the same size (it does not grow by its
    // frame at each opening).
    QRect closedAt;
    t.NewItem([&](QWidget& dialog) {
        auto& form = static_cast<TfrxNewItemForm&>(dialog);
        form.SetLeft(form.Left() + 37);
        form.SetTop(form.Top() + 23);
        closedAt = QRect(form.Left(), form.Top(), form.ClientWidth(), form.ClientHeight());
        testsupport::KeyToFocus(dialog, Qt::Key_Escape);
    });
    std::unique_ptr<plat::TCustomIniFile> ini = t.f.Report().GetIniFile();
    EXPECT_EQ(ini->ReadInteger("Form4.TfrxNewItemForm", "Left", -1), closedAt.x());
    EXPECT_EQ(ini->ReadInteger("Form4.TfrxNewItemForm", "Top", -1), closedAt.y());
    for (int opening = 0; opening < 2; ++opening) {
        QRect reopenedAt;
        t.NewItem([&](QWidget& dialog) {
            auto& form = static_cast<TfrxNewItemForm&>(dialog);
            reopenedAt = QRect(form.Left(), form.Top(), form.ClientWidth(), form.ClientHeight());
            testsupport::KeyToFocus(dialog, Qt::Key_Escape);
        });
        EXPECT_EQ(reopenedAt, closedAt) << "opening " << opening;
    }
}

TEST(DesignerWizardsNewItem, ATemplateOpensAsAnUntitledCopyOrAsTheAncestor)
{
    TNewItemWindow t;
    TfrxDesignerForm& w = t.f.Window();
    const QByteArray templateBytes = NewItemFileBytes(t.templateA);
    t.NewItem([](QWidget& dialog) { DoubleClickEntry(dialog, "a_karta.zu3", true); });
    TfrxReport& report = t.f.Report();
    auto* memo = qobject_cast<TfrxCustomMemoView*>(designertest::FindNamed(&report, "Memo1"));
    ASSERT_TRUE(memo);
    EXPECT_EQ(MemoText(memo), u"Karta A");
    EXPECT_TRUE(report.FileName().empty());
    EXPECT_TRUE(w.windowTitle().contains("Untitled")) << w.windowTitle().toStdString();
    EXPECT_TRUE(report.ParentReport().empty());
    EXPECT_FALSE(w.Modified());
    EXPECT_EQ(NewItemFileBytes(t.templateA), templateBytes) << "the template itself is untouched";

    t.NewItem([](QWidget& dialog) {
        dialogtest::ClickControl(dialog.findChild<QCheckBox*>("InheritCB"));
        DoubleClickEntry(dialog, "b_lista.zu3", true);
    });
    EXPECT_TRUE(QString::fromStdString(report.ParentReport()).endsWith("b_lista.zu3")) << report.ParentReport();
    memo = qobject_cast<TfrxCustomMemoView*>(designertest::FindNamed(&report, "Memo1"));
    ASSERT_TRUE(memo);
    EXPECT_EQ(MemoText(memo), u"Lista B");
    EXPECT_TRUE(memo->IsAncestor()) << "the base report's objects are ancestors";
    EXPECT_TRUE(report.FileName().empty());
}

TEST(DesignerWizardsNewItem, AModifiedReportIsOfferedForSavingBeforeAWizardReplacesIt)
{
    TNewItemWindow t;
    TfrxDesignerForm& w = t.f.Window();
    w.SetModified(true);
    const std::string before = ReportBytes(t.f.Report());

    // Cancel at the question: nothing happens.
    t.f.Answers = {IDCANCEL};
    t.NewItem([](QWidget& dialog) { DoubleClickEntry(dialog, "Standard Report", false); });
    ASSERT_EQ(t.f.Boxes.size(), 1u);
    EXPECT_NE(t.f.Boxes[0].Text.find("start.zu3"), std::string::npos) << t.f.Boxes[0].Text;
    EXPECT_EQ(ReportBytes(t.f.Report()), before);
    EXPECT_TRUE(w.Modified());
    EXPECT_TRUE(designertest::FindNamed(&t.f.Report(), "Memo1"));

    // No: the empty dot-matrix report takes its place.
    t.f.Answers = {IDNO};
    t.NewItem([](QWidget& dialog) { DoubleClickEntry(dialog, "Dot-Matrix Report", false); });
    EXPECT_EQ(t.f.Boxes.size(), 2u);
    TfrxReport& report = t.f.Report();
    EXPECT_FALSE(designertest::FindNamed(&report, "Memo1"));
    ASSERT_EQ(report.GetPageCount(), 2);
    EXPECT_EQ(report.GetPage(0)->Name(), "Data");
    EXPECT_EQ(report.GetPage(1)->Name(), "Page1");
    EXPECT_TRUE(qobject_cast<TfrxDMPPage*>(report.GetPage(1)));
    EXPECT_TRUE(report.DotMatrixReport());
    EXPECT_TRUE(report.FileName().empty());
    EXPECT_TRUE(w.Modified()) << "a wizard that made a report leaves it modified";
}

TEST(DesignerWizardsNewItem, ACancelledWizardPutsTheReportBackAsItWas)
{
    TNewItemWindow t;
    TfrxDesignerForm& w = t.f.Window();
    TfrxReport& report = t.f.Report();
    auto* memo = qobject_cast<TfrxCustomMemoView*>(designertest::FindNamed(&report, "Memo1"));
    memo->SetText(u"Poprawiony");
    w.SetModified(true);
    const std::string before = ReportBytes(report);
    const int undoCount = w.UndoBuffer().UndoCount();
    ASSERT_GE(undoCount, 2);

    t.f.Answers = {IDNO};
    bool emptied = false;
    dialogtest::AnswerNextModal("frxStdWizardForm", [&](QWidget& dialog) {
        emptied = designertest::FindNamed(&report, "Memo1") == nullptr;
        testsupport::KeyToFocus(dialog, Qt::Key_Escape);
    });
    t.NewItem([](QWidget& dialog) { DoubleClickEntry(dialog, "Standard Report Wizard", false); });
    EXPECT_TRUE(emptied) << "the wizard works on an empty report";
    EXPECT_EQ(ReportBytes(report), before);
    EXPECT_EQ(report.FileName(), t.start);
    EXPECT_TRUE(w.Modified());
    EXPECT_EQ(w.UndoBuffer().UndoCount(), undoCount);
    ASSERT_EQ(w.Page(), report.GetPage(1));
    testsupport::SaveShot(t.f.Shot(), "designer_after_cancelled_wizard.png");

    // The history is the one before: Undo brings back the text of the file.
    w.Action("UndoCmd")->trigger();
    memo = qobject_cast<TfrxCustomMemoView*>(designertest::FindNamed(&report, "Memo1"));
    ASSERT_TRUE(memo);
    EXPECT_EQ(MemoText(memo), u"Mój raport");
}

TEST(DesignerWizardsNewItem, AMalformedTemplateIsToldByNameAndTheReportStays)
{
    TNewItemWindow t;
    TfrxDesignerForm& w = t.f.Window();
    const std::string broken = t.f.Temp.file("wzorce/c_zepsuty.zu3");
    QFile file(QString::fromStdString(broken));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TfrxReport><TfrxReportPage Name=\"P\"");
    file.close();
    const std::string before = ReportBytes(t.f.Report());
    t.NewItem([](QWidget& dialog) { DoubleClickEntry(dialog, "c_zepsuty.zu3", true); });
    ASSERT_EQ(t.f.Boxes.size(), 1u);
    EXPECT_NE(t.f.Boxes[0].Text.find("c_zepsuty.zu3"), std::string::npos) << t.f.Boxes[0].Text;
    EXPECT_EQ(ReportBytes(t.f.Report()), before);
    EXPECT_EQ(t.f.Report().FileName(), t.start);
    EXPECT_FALSE(w.Modified());
    EXPECT_TRUE(w.isVisible());
}

namespace {

class TNewItemOwnWizard : public TfrxCustomWizard {
public:
    using TfrxCustomWizard::TfrxCustomWizard;
    static inline int Runs = 0;
    std::string GetDescription() override { return "Kreator własny"; }
    bool Execute() override
    {
        ++Runs;
        return false;
    }
};

} // namespace

TEST(DesignerWizardsNewItem, AWizardWithItsOwnPictureGetsItAddedOnceAndRuns)
{
    TNewItemWindow t;
    plat::TBitmap picture(32, 32);
    picture.Image().fill(QColor(200, 0, 0));
    frxGetWizardRegistry().Register(
        {"TNewItemOwnWizard", [](plat::TComponent* owner) { return std::make_unique<TNewItemOwnWizard>(owner); }}, -1,
        &picture);
    TfrxImageList& images = frxGetResources().GetWizardImages();
    const int imagesBefore = images.Count();
    QImage icon;
    t.NewItem([&](QWidget& dialog) {
        auto* items = dialog.findChild<QListWidget*>("ItemsLV");
        ASSERT_EQ(items->count(), 5);
        EXPECT_EQ(items->item(4)->text(), "Kreator własny");
        icon = items->item(4)->icon().pixmap(32, 32).toImage();
        DoubleClickEntry(dialog, "Kreator własny", false);
    });
    EXPECT_EQ(TNewItemOwnWizard::Runs, 1);
    EXPECT_FALSE(t.f.Window().Modified()) << "a wizard that made nothing leaves the report as it was";
    EXPECT_EQ(images.Count(), imagesBefore + 1);
    EXPECT_EQ(icon.pixelColor(16, 16), QColor(200, 0, 0));
    const TfrxWizardCollection& registry = frxGetWizardRegistry();
    EXPECT_EQ(registry.GetItem(registry.Count() - 1).ButtonImageIndex, images.Count() - 1);
    t.NewItem([](QWidget& dialog) { testsupport::KeyToFocus(dialog, Qt::Key_Escape); });
    EXPECT_EQ(images.Count(), imagesBefore + 1) << "added the first time only";
    frxGetWizardRegistry().Unregister("TNewItemOwnWizard");
}

TEST(DesignerWizardsNewItem, TheCreateReportRestrictionTakesNewAway)
{
    TNewItemWindow t;
    TfrxDesignerForm& w = t.f.Window();
    EXPECT_TRUE(w.Action("NewItemCmd")->isEnabled());
    t.component.SetRestrictions(TfrxDesigner::drDontCreateReport);
    w.SetModified(false);
    EXPECT_FALSE(w.Action("NewItemCmd")->isEnabled());
    const std::string before = ReportBytes(t.f.Report());
    frxShowNewItemForm(w);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(ReportBytes(t.f.Report()), before);
}
