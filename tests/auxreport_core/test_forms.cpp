// Window bases, the progress window, data-source links and menu routines (offscreen).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <string>
#include <vector>

#include "auxreport/core/forms/menu_routines.h"
#include "auxreport/core/forms/options.h"
#include "auxreport/core/forms/pr_form.h"
#include "auxreport/core/forms/progress_form.h"
#include "auxreport/core/forms/scroll_box.h"
#include "auxreport/core/forms/text_edits.h"
#include "auxreport/core/util/datasets.h"
#include "auxreport/core/util/mlres.h"
#include "auxreport/core/util/settings_store.h"
#include "platform/data/client_dataset.h"
#include "support/screens.h"
#include "support/temp_dir.h"

using namespace auxreport;

namespace {

class PlacedWindow : public TprForm {
    Q_OBJECT
public:
    PlacedWindow() { SetBounds(100, 80, 300, 200); }
};

class CaptionedWindow : public TprForm {
    Q_OBJECT
public:
    QLabel* label = new QLabel("designed", this);
    CaptionedWindow()
    {
        auto* texts = new TprMLRes(&Component());
        texts->AddLink(label, "Caption", -53);
    }
};

class FixedDialog : public TprForm {
    Q_OBJECT
public:
    FixedDialog()
    {
        SetBounds(50, 40, 220, 120);
        SetBorderStyle(plat::bsDialog);
    }
};

class ToolWindow : public TprToolWindowForm {
    Q_OBJECT
public:
    QWidget* owner = nullptr;
    QWidget* GetOwnerControl() override { return owner; }
    void UpdateInfo() override {}
};

class MenuWindow : public TprDesignerAndPreviewBaseForm {
    Q_OBJECT
public:
    QAction* save;
    MenuWindow()
    {
        auto* bar = new QMenuBar(this);
        QMenu* file = bar->addMenu("&File");
        save = file->addAction("Save");
        save->setShortcut(QKeySequence("Ctrl+S"));
        file->addMenu("More")->addAction("Close")->setShortcut(QKeySequence("Ctrl+W"));
        file->addAction("No shortcut");
    }
};

class FormsTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    void SetUp() override { prSetIniFileName(dir.file("pr.ini")); }
    plat::TIniFile Ini() { return plat::TIniFile(dir.file("pr.ini")); }
};

} // namespace

TEST_F(FormsTest, AWindowClosedMaximisedReopensMaximised)
{
    {
        auto w = prCreateForm<PlacedWindow>();
        w->Show();
        w->SetWindowState(plat::wsMaximized);
    }
    EXPECT_EQ(Ini().ReadInteger("PlacedWindow", "WindowState", -1), 2);
    auto again = prCreateForm<PlacedWindow>();
    EXPECT_EQ(again->WindowState(), plat::wsMaximized);
    again->Show();
    EXPECT_EQ(again->WindowState(), plat::wsMaximized);
}

TEST_F(FormsTest, NormalPlacementComesBack)
{
    {
        auto w = prCreateForm<PlacedWindow>();
        w->SetBounds(120, 90, 333, 222);
    }
    auto again = prCreateForm<PlacedWindow>();
    EXPECT_EQ(again->Left(), 120);
    EXPECT_EQ(again->Top(), 90);
    EXPECT_EQ(again->Width(), 333);
    EXPECT_EQ(again->Height(), 222);

    // A window closed minimised opens where it was designed.
    plat::TIniFile ini = Ini();
    ini.WriteInteger("PlacedWindow", "WindowState", 1);
    auto minimised = prCreateForm<PlacedWindow>();
    EXPECT_EQ(minimised->Left(), 100);
    EXPECT_EQ(minimised->Width(), 300);
    EXPECT_EQ(minimised->WindowState(), plat::wsNormal);
}

TEST_F(FormsTest, AFixedBorderDialogGetsNoStoredSize)
{
    plat::TIniFile ini = Ini();
    ini.WriteInteger("FixedDialog", "Left", 10);
    ini.WriteInteger("FixedDialog", "Top", 20);
    ini.WriteInteger("FixedDialog", "Width", 999);
    ini.WriteInteger("FixedDialog", "Height", 888);
    {
        auto d = prCreateForm<FixedDialog>();
        EXPECT_EQ(d->Left(), 10);
        EXPECT_EQ(d->Top(), 20);
        EXPECT_EQ(d->Width(), 220);
        EXPECT_EQ(d->Height(), 120);
        ini.EraseSection("FixedDialog");
    }
    EXPECT_TRUE(ini.ValueExists("FixedDialog", "Left"));
    EXPECT_FALSE(ini.ValueExists("FixedDialog", "Width"));
    EXPECT_FALSE(ini.ValueExists("FixedDialog", "Height"));
}

TEST_F(FormsTest, PlacementIsKeptWhenDeletedLater)
{
    auto* w = new PlacedWindow;
    w->Show(); // the first show applies the stored placement
    w->SetLeft(140);
    w->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Ini().ReadInteger("PlacedWindow", "Left", -1), 140);
}

TEST_F(FormsTest, CreationAppliesTheFormsTexts)
{
    auto w = prCreateForm<CaptionedWindow>();
    EXPECT_EQ(w->label->text(), "Please wait...");
}

TEST_F(FormsTest, AToolWindowOfAModalWindowIsOwnedByIt)
{
    QWidget modal;
    modal.setWindowModality(Qt::ApplicationModal);
    auto* control = new QWidget(&modal);
    modal.show();
    ToolWindow tool;
    tool.owner = control;
    tool.Show();
    EXPECT_EQ(tool.parentWidget(), &modal);
    EXPECT_TRUE(tool.isWindow());
    tool.Hide();
    tool.setParent(nullptr);
}

TEST_F(FormsTest, ToolWindowOpacity)
{
    ToolWindow w;
    EXPECT_EQ(w.Opacity(), 255);
    EXPECT_EQ(w.GetOpacity(), 100);
    w.SetOpacity(50);
    EXPECT_EQ(w.Opacity(), 128); // halves away from zero
    EXPECT_EQ(w.GetOpacity(), 50);
    w.Show();
    EXPECT_NEAR(w.windowOpacity(), 128 / 255.0, 0.01);
    w.SetOpacity(100);
    EXPECT_EQ(w.Opacity(), 255);
    EXPECT_DOUBLE_EQ(w.windowOpacity(), 1.0);
}

TEST_F(FormsTest, OnlyTheActiveDesignerAnswersMenuShortcuts)
{
    auto a = prCreateForm<MenuWindow>();
    auto b = prCreateForm<MenuWindow>();
    ASSERT_EQ(a->ShortCuts().size(), 2u); // the whole menu tree, items with a shortcut only
    a->Show();
    b->Show();
    a->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(a.get()));
    EXPECT_EQ(a->save->shortcut(), QKeySequence("Ctrl+S"));
    EXPECT_TRUE(b->save->shortcut().isEmpty());
    b->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(b.get()));
    EXPECT_TRUE(a->save->shortcut().isEmpty());
    EXPECT_EQ(b->save->shortcut(), QKeySequence("Ctrl+S"));
}

TEST_F(FormsTest, ProgressWindow)
{
    TprProgressForm form;
    form.Start("", 3);
    EXPECT_EQ(form.Caption(), "Please wait...");
    EXPECT_EQ(form.ClientWidth(), 411);
    EXPECT_EQ(form.ClientHeight(), 78);
    EXPECT_EQ(form.bCancel()->text(), "Cancel");
    EXPECT_TRUE(form.STDesc()->font().bold());
    form.Step("Page 1 of 3");
    EXPECT_EQ(form.ProgressBar1()->value(), 2);
    form.Step("Pages 2 to 3", 5);
    EXPECT_EQ(form.ProgressBar1()->value(), 3);

    const QImage shot = form.grab().toImage();
    EXPECT_EQ(shot.width(), 411);
    EXPECT_EQ(shot.height(), 78);
    EXPECT_TRUE(testsupport::SaveShot(shot, "progress_window.png"));
    int differing = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            differing += shot.pixel(x, y) != shot.pixel(0, 0);
    EXPECT_GT(differing, 500); // text, bar and button were drawn

    QTest::mouseClick(form.bCancel(), Qt::LeftButton);
    try {
        form.Step("Printing page 3");
        ADD_FAILURE() << "a step after Cancel goes on";
    } catch (const EActionCanceled& e) {
        EXPECT_STREQ(e.what(), "Action terminated");
        EXPECT_TRUE(e.InheritsFrom("Exception"));
    }
    EXPECT_EQ(form.STDesc()->text(), "Printing page 3"); // shown first
    EXPECT_THROW(form.Step("again"), EActionCanceled);   // never reset within one window
}

TEST_F(FormsTest, ProgressWindowWithoutBar)
{
    TprProgressForm form;
    form.Start("Export", 0);
    EXPECT_EQ(form.Caption(), "Export");
    EXPECT_FALSE(form.ProgressBar1()->isVisible());
    form.Step("one");
    form.Step("two");
    EXPECT_EQ(form.STDesc()->text(), "two");
}

TEST_F(FormsTest, DatasetLinks)
{
    TprDatasetLink link;
    EXPECT_FALSE(link.GetActive());
    EXPECT_FALSE(link.GetEof());
    link.Open();
    link.Next();

    plat::TClientDataSet ds;
    ds.AddField("A", plat::TFieldType::ftInteger);
    link.SetDataset(&ds);
    EXPECT_EQ(link.DatasetKind(), TprDatasetLink::Kind::DataSet);
    link.Open();
    EXPECT_TRUE(link.GetActive());
    EXPECT_TRUE(link.GetEof()); // empty

    plat::TComponent other;
    try {
        link.SetDataset(&other);
        ADD_FAILURE();
    } catch (const plat::Exception& e) {
        EXPECT_STREQ(e.what(), "For class TprDatasetLink invalid value for property Dataset");
    }
    EXPECT_EQ(link.Dataset(), &ds);
    {
        plat::TClientDataSet gone;
        link.SetDataset(&gone);
    }
    EXPECT_EQ(link.DatasetKind(), TprDatasetLink::Kind::None);
    EXPECT_FALSE(link.GetActive());
    link.SetDataset(nullptr);
    EXPECT_EQ(link.Dataset(), nullptr);
}

TEST_F(FormsTest, MenuItemsAndNames)
{
    QMenu menu;
    int clicked = -1;
    QAction* item = prAddPopupMenuItem(&menu, nullptr, std::string(41, 'x'), "NOSUCH",
                                       [&](QAction* a) { clicked = a->data().toInt(); }, "Ctrl+D", 7, false, true);
    EXPECT_EQ(item->text().toStdString(), std::string(40, 'x') + "...");
    EXPECT_EQ(item->shortcut(), QKeySequence("Ctrl+D"));
    EXPECT_FALSE(item->isEnabled());
    EXPECT_TRUE(item->isChecked());
    item->setEnabled(true);
    item->trigger();
    EXPECT_EQ(clicked, 7);
    QMenu* sub = menu.addMenu("Sub");
    EXPECT_TRUE(prAddPopupMenuItem(&menu, sub, "-", "", nullptr, "", 0, true, false)->isSeparator());
    EXPECT_EQ(prAddPopupMenuItemByStrID(&menu, sub, 114, "", nullptr, "", 0, true, false)->text(), "Cancel");
    EXPECT_TRUE(prAddPopupMenuItemByStrID(&menu, nullptr, 0, "", nullptr, "", 0, true, false)->isSeparator());
    EXPECT_EQ(sub->actions().size(), 2);
    prClearPopupMenu(&menu);
    EXPECT_TRUE(menu.actions().isEmpty());

    QPixmap bitmap(2, 2);
    EXPECT_FALSE(prLoadResBitmap(bitmap, "NOSUCH"));
    EXPECT_EQ(bitmap.width(), 2);

    QWidget form;
    auto* action = new QAction("Print", &form);
    action->setObjectName("aPrint");
    prLoadFormButtonImages(&form); // no such bitmap: the action keeps its look
    EXPECT_TRUE(action->icon().isNull());

    plat::TComponent owner;
    auto* first = new plat::TClientDataSet(&owner);
    EXPECT_EQ(prMakeUniqueComponentName(first), "ClientDataSet1");
    first->SetName("ClientDataSet1");
    auto* second = new plat::TClientDataSet(&owner);
    EXPECT_EQ(prMakeUniqueComponentName(second), "ClientDataSet2");
    plat::TClientDataSet orphan;
    EXPECT_EQ(prMakeUniqueComponentName(&orphan), "");
    try {
        prCreateObjectByClassName("TNoSuchClass");
        ADD_FAILURE();
    } catch (const plat::Exception& e) {
        EXPECT_STREQ(e.what(), "Error get class by name [TNoSuchClass], possibly not registered");
    }
}

TEST_F(FormsTest, ScrollBoxAndOptions)
{
    TprScrollBox box;
    box.resize(100, 100);
    auto* inner = new QWidget;
    inner->resize(400, 400);
    box.setWidget(inner);
    box.show();
    int action = -1;
    box.OnVScroll = [&](TprScrollBox&, int a) { action = a; };
    box.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QCoreApplication::processEvents();
    EXPECT_EQ(action, QAbstractSlider::SliderPageStepAdd);
    EXPECT_GT(box.verticalScrollBar()->value(), 0);
    EXPECT_GT(box.GetVScrollPage(), 0);

    struct Grid : TprOptions {
        int step = 8;
        void SetStep(int s)
        {
            step = s;
            DoChange();
        }
    } grid;
    int changes = 0;
    grid.OnChange = [&](TprOptions& sender) { changes += &sender == &grid; };
    grid.SetStep(4);
    EXPECT_EQ(changes, 1);
}

// Names given one after another as a paste gives them, after deletes and renames: the lowest free
// number each time; a component keeps its own name when it is the lowest.
TEST(UniqueNames, TheLowestFreeNumberAfterInsertsDeletesAndRenames)
{
    plat::TComponent owner;
    std::vector<plat::TClientDataSet*> made;
    auto paste = [&] {
        auto* c = new plat::TClientDataSet(&owner);
        c->SetName(prMakeUniqueComponentName(c));
        made.push_back(c);
        return c->Name();
    };
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(paste(), "ClientDataSet" + std::to_string(i));
    delete made[3];
    delete made[1];
    EXPECT_EQ(paste(), "ClientDataSet2");
    EXPECT_EQ(paste(), "ClientDataSet4");
    EXPECT_EQ(paste(), "ClientDataSet6");
    made[0]->SetName("Klienci");
    EXPECT_EQ(prMakeUniqueComponentName(made[2]), "ClientDataSet1");
    EXPECT_EQ(paste(), "ClientDataSet1");
    EXPECT_EQ(prMakeUniqueComponentName(made[4]), "ClientDataSet5") << "its own name";
    made[4]->SetName("clientdataset9");
    EXPECT_EQ(paste(), "ClientDataSet5");
    EXPECT_EQ(paste(), "ClientDataSet7");
}

#include "test_forms.moc"

// The generator's text boxes paste nothing from data without any format (what an X11
// clipboard gives once its owner has exited), where Qt's own crash; text still pastes.
TEST_F(FormsTest, TextBoxesPasteNothingFromDataWithoutAFormat)
{
    TprPlainTextEdit plain;
    TprTextEdit rich;
    for (QWidget* box : {static_cast<QWidget*>(&plain), static_cast<QWidget*>(&rich)}) {
        auto text = [box] {
            auto* p = qobject_cast<QPlainTextEdit*>(box);
            return p ? p->toPlainText() : static_cast<QTextEdit*>(box)->toPlainText();
        };
        box->show();
        QApplication::setActiveWindow(box);
        box->setFocus();
        QGuiApplication::clipboard()->setMimeData(new QMimeData);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
        QApplication::processEvents();
        EXPECT_EQ(text(), "") << box->metaObject()->className();
        QGuiApplication::clipboard()->setText("Biurko");
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(text(), "Biurko") << box->metaObject()->className();
        box->hide();
    }
}
