#include "report_designer/designer_workspace_fixture.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>

#include "report/core/startup.h"
#include "support/focus_keys.h"

using namespace report;

namespace designertest {

void TStandInWindow::InsertionFinished(QObject*)
{
    const TfrxInsertion& f = workspace->Insertion();
    TfrxComponent* c = nullptr;
    if (f.ComponentClass == &TfrxLineView::staticMetaObject) {
        auto* line = new TfrxLineView(page);
        line->SetDiagonal(f.Flags != 0);
        c = line;
    } else {
        c = new TfrxMemoView(page);
    }
    c->SetIsDesigning(true);
    c->MakeUniqueName();
    c->SetBounds(f.Left, f.Top, f.Width, f.Height);
    objects.push_back(c);
    selected.clear();
    selected.push_back(c);
    inserted.push_back(c);
}

void TStandInWindow::SetScale(double scale)
{
    workspace->SetZoom(scale);
}

TFixturePage::TFixturePage()
{
    frxStartUp();
    page = new TfrxReportPage(&report);
    page->SetName("Page1");
    page->SetPaperSize(9);
    page->SetLeftMargin(10);
    page->SetTopMargin(10);
    page->SetRightMargin(10);
    page->SetBottomMargin(10);
    auto band = [this](auto* b, const char* name, double top, double height) {
        b->SetName(name);
        b->SetBounds(0, top, 718, height);
        return b;
    };
    title = band(new TfrxReportTitle(page), "ReportTitle1", 20, 60);
    master = band(new TfrxMasterData(page), "MasterData1", 120, 40);
    footer = band(new TfrxPageFooter(page), "PageFooter1", 400, 30);
    auto memo = [](TfrxComponent* parent, const char* name, double left, double top, const char16_t* text) {
        auto* m = new TfrxMemoView(parent);
        m->SetName(name);
        m->SetBounds(left, top, 100, 20);
        m->SetText(text);
        return m;
    };
    memo1 = memo(master, "Memo1", 10, 10, u"Pierwszy");
    memo2 = memo(master, "Memo2", 200, 10, u"Drugi");
    memo3 = memo(title, "Memo3", 300, 10, u"Tytuł zestawienia");
    line = new TfrxLineView(title);
    line->SetName("Line1");
    line->SetDiagonal(true);
    line->SetBounds(20, 10, 100, 40);
}

TFixturePage::~TFixturePage() = default;

TWorkspaceWindow::TWorkspaceWindow(TFixturePage& fixture, double scale) : fixture_(fixture)
{
    host_.page = fixture.page;
    window_ = std::make_unique<QWidget>();
    window_->setObjectName("frxDesignerForm");
    auto* layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    box_ = new TfrxScrollBox(window_.get());
    box_->setObjectName("ScrollBox");
    layout->addWidget(box_);
    auto* content = new QWidget;
    content->setObjectName("ScrollBoxContent");
    content->setAutoFillBackground(true);
    QPalette palette = content->palette();
    palette.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    content->setPalette(palette);
    workspace_ = new TDesignerWorkspace(host_, content);
    host_.workspace = workspace_;
    ReloadLists();
    const int mm = 38; // 10 mm in pixels, rounded
    workspace_->SetPaperOrigin(QPoint(10, 10));
    workspace_->SetZoom(scale);
    workspace_->SetPageArea(static_cast<int>(fixture.page->Width()), static_cast<int>(fixture.page->Height()), mm, mm,
                            mm, mm);
    content->resize(workspace_->Paper()->width() + 20, workspace_->Paper()->height() + 20);
    box_->setWidget(content);
    window_->resize(900, 700);
    window_->show();
    QApplication::setActiveWindow(window_.get());
    box_->setFocus();
    QApplication::processEvents();
}

TWorkspaceWindow::~TWorkspaceWindow() = default;

void TWorkspaceWindow::ReloadLists()
{
    host_.objects.clear();
    host_.objects.push_back(fixture_.page);
    for (TfrxComponent* c : fixture_.page->GetAllObjects())
        host_.objects.push_back(c);
    host_.selected.clear();
    host_.selected.push_back(fixture_.page);
    workspace_->Unfreeze();
}

QPoint TWorkspaceWindow::At(double x, double y) const
{
    const double s = workspace_->Scale();
    return QPoint(qRound(x * s), qRound(y * s));
}

namespace {

void SendMouse(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers mods)
{
    QMouseEvent event(type, QPointF(p), QPointF(w->mapToGlobal(p)), button, buttons, mods);
    QApplication::sendEvent(w, &event);
    QApplication::processEvents();
}

} // namespace

void TWorkspaceWindow::Press(QPoint p, Qt::KeyboardModifiers mods, Qt::MouseButton button)
{
    SendMouse(workspace_, QEvent::MouseButtonPress, p, button, button, mods);
}

void TWorkspaceWindow::MoveTo(QPoint p, Qt::KeyboardModifiers mods, bool down)
{
    SendMouse(workspace_, QEvent::MouseMove, p, Qt::NoButton, down ? Qt::LeftButton : Qt::NoButton, mods);
}

void TWorkspaceWindow::Release(QPoint p, Qt::KeyboardModifiers mods, Qt::MouseButton button)
{
    SendMouse(workspace_, QEvent::MouseButtonRelease, p, button, Qt::NoButton, mods);
}

void TWorkspaceWindow::Click(QPoint p, Qt::KeyboardModifiers mods)
{
    MoveTo(p, mods, false);
    Press(p, mods);
    Release(p, mods);
}

void TWorkspaceWindow::Drag(QPoint from, QPoint to, Qt::KeyboardModifiers mods, int steps)
{
    MoveTo(from, mods, false);
    Press(from, mods);
    for (int i = 1; i <= steps; ++i)
        MoveTo(from + (to - from) * i / steps, mods);
    Release(to, mods);
}

QImage TWorkspaceWindow::Shot()
{
    QApplication::processEvents();
    return workspace_->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace designertest
