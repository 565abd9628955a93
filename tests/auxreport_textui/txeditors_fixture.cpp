#include "txeditors_fixture.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "auxreport/core/util/messages.h"
#include "auxreport/core/util/settings_store.h"
#include "auxreport/textui/tx_designer_dialogs.h"
#include "support/focus_keys.h"
#include "textui_fixture.h"

using namespace auxreport;

namespace txedtest {

namespace {

class TxTestBox : public TprCustomDesignerBox {
public:
    explicit TxTestBox(TxTestPanel* panel) : TprCustomDesignerBox(panel), panel_(panel) {}

protected:
    int GetPageDesignWidth() const override { return PageSize().Right; }
    int GetPageDesignHeight() const override { return PageSize().Bottom; }

private:
    plat::TRect PageSize() const
    {
        const TprCustomPage* page = panel_->GetActivePage();
        return page ? page->GetDsgnBandsRect() : plat::TRect{0, 0, 0, 0};
    }
    TxTestPanel* panel_;
};

} // namespace

TxTestPanel::TxTestPanel(QWidget* parent) : TprCustomDesignerPanel(parent)
{
    setObjectName("TxTestPanel");
    CreateParts();
}

TxTestPanel::~TxTestPanel()
{
    if (report_)
        report_->RemoveTemplateLink(&NotifyLink);
}

void TxTestPanel::SetReport(TprTxReport* report)
{
    report_ = report;
    report_->AddTemplateLink(&NotifyLink);
    ReportChanged();
}

TprCustomDesignerBox* TxTestPanel::CreateDesignerBox()
{
    return new TxTestBox(this);
}

void TxTestPanel::CreateRulers(QWidget*& horRuler, QWidget*& verRuler)
{
    horRuler = new QWidget(this);
    verRuler = new QWidget(this);
}

TprToolWindowForm* TxTestPanel::CreatePosSizeForm()
{
    auto* form = new TprTxObjectPosSizeForm(this);
    form->AfterCreate();
    return form;
}

MessageLog::MessageLog()
{
    prSetMessageBoxHook([this](const std::string& text, const std::string&, int) {
        Texts.push_back(text);
        return 1;
    });
}

MessageLog::~MessageLog()
{
    prSetMessageBoxHook(nullptr);
}

EditorHost::EditorHost()
{
    testsupport::InitTextUiTests();
    prSetIniFileName(Dir.file("pr.ini"));
    Page = static_cast<TprTxPage*>(Report.InsertPage(0));
    Page->SetColNum(40);
    Page->SetLineNum(20);
    auto* band = new TprTxHDetailBand(&Report);
    band->SetName("Detail");
    band->SetPage(Page);
    band->Height = 8;
    Band = band;
    Window = std::make_unique<QWidget>();
    Window->setObjectName("Host");
    Window->resize(500, 300);
    Panel = new TxTestPanel(Window.get());
    Panel->setGeometry(0, 0, 500, 300);
    Panel->SetReport(&Report);
    Window->show();
    QApplication::processEvents();
}

EditorHost::~EditorHost()
{
    Panel->SetPropsFormVisible(false);
    Window.reset();
    QApplication::processEvents();
}

TprTxMemoObj* EditorHost::AddMemo(const std::string& text, int left, int top, int width, int height)
{
    auto* memo = new TprTxMemoObj(&Report);
    memo->SetName("Memo" + std::to_string(Band->Objects().Count() + 1));
    memo->SetBand(Band);
    memo->DRec()->SetRect(left, top, left + width, top + height);
    memo->DefaultMemoVersion()->Memo.SetText(text);
    return memo;
}

TprTxHLineObj* EditorHost::AddHLine(int left, int top, int width)
{
    auto* line = new TprTxHLineObj(&Report);
    line->SetName("Line" + std::to_string(Band->Objects().Count() + 1));
    line->SetBand(Band);
    line->DRec()->SetRect(left, top, left + width, top + 1);
    return line;
}

TprTxCommandObj* EditorHost::AddCommand(int left, int top)
{
    auto* command = new TprTxCommandObj(&Report);
    command->SetName("Command" + std::to_string(Band->Objects().Count() + 1));
    command->SetBand(Band);
    command->DRec()->SetRect(left, top, left + 1, top + 1);
    return command;
}

void EditorHost::Select(const std::vector<TprDesignComponent*>& components)
{
    Panel->ClearSelection();
    for (TprDesignComponent* c : components)
        Panel->AddToSelection(c);
    Panel->SelectionChanged();
    QApplication::processEvents();
}

TprObjectsPropsForm* EditorHost::ShowProps()
{
    Panel->SetPropsFormVisible(true);
    TprObjectsPropsForm* form = Panel->ObjectsPropsForm();
    form->UpdateInfo();
    QApplication::processEvents();
    return form;
}

void EditorHost::PropsButton(const char* name)
{
    auto* button = Panel->ObjectsPropsForm()->findChild<QPushButton*>(name);
    ASSERT_NE(button, nullptr) << name;
    ClickOn(button);
}

QImage EditorHost::Shot(QWidget* widget, const QString& name) const
{
    QApplication::processEvents();
    const QImage shot = widget->window()->grab().toImage();
    testsupport::SaveShot(shot, name);
    return shot;
}

const TprTxCommand* Command(const char* name)
{
    const TprTxCommand* command = prTxReportOptions().FindTxCommand(name);
    EXPECT_NE(command, nullptr) << name;
    return command;
}

void ClickOn(QWidget* widget)
{
    // A check or radio box is hit on its mark, at its left.
    const bool box = qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {}, box ? QPoint(6, widget->height() / 2) : widget->rect().center());
    QApplication::processEvents();
}

void TypeText(const QString& text, QWidget* to)
{
    for (const QChar ch : text) {
        QWidget* target = to ? to : QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
        QApplication::processEvents();
    }
}

void SweepUnhandledKeys(QWidget* window)
{
    const testsupport::SteadyCursor steady;
    QWidget* focused = QApplication::focusWidget();
    const QImage before = testsupport::WindowShot(*window);
    for (auto [key, mods] : {std::pair{Qt::Key_F1, Qt::NoModifier}, std::pair{Qt::Key_C, Qt::ControlModifier},
                             std::pair{Qt::Key_A, Qt::ControlModifier}, std::pair{Qt::Key_Q, Qt::NoModifier}}) {
        testsupport::KeyToFocus(*window, key, mods);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(testsupport::WindowShot(*window), before) << key;
    }
    testsupport::KeyToFocus(*window, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), focused);
    testsupport::KeyToFocus(*window, Qt::Key_Q);
    EXPECT_TRUE(window->isVisible());
}

void ClickTab(TprBoundControlsForm* form, const QString& caption)
{
    QTabWidget* tabs = form->PC();
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == caption) {
            QTabBar* bar = tabs->tabBar();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
            QApplication::processEvents();
            EXPECT_EQ(tabs->currentIndex(), i) << caption.toStdString();
            return;
        }
    ADD_FAILURE() << "no tab " << caption.toStdString();
}

bool WaitActive(QWidget* widget)
{
    QApplication::setActiveWindow(widget->window());
    return QTest::qWaitFor([widget] { return QApplication::activeWindow() == widget->window(); }, 5000);
}

} // namespace txedtest
