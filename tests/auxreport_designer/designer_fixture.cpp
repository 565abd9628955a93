#include "designer_fixture.h"

#include "support/focus_keys.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "auxreport/core/banded/memo.h"
#include "auxreport/core/forms/menu_routines.h"
#include "auxreport/core/generation/viewer_forms.h"
#include "auxreport/core/startup.h"
#include "auxreport/core/util/messages.h"
#include "auxreport/core/util/settings_store.h"
#include "platform/component/classes.h"
#include "auxreport/core/generation/custom_page.h"
#include "auxreport/designer/designer_window.h"
#include "auxreport/preview/preview_form.h"
#include "support/banded_template.h"
#include "support/tool_run.h"

namespace dsgtest {

using namespace auxreport;

void InitDesignerTests()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    prInitReportCore();
    prInitDesigner();
}

Host::Host()
{
    InitDesignerTests();
    Report.SetScreenPixelsPerInch(96, 96);
    Window = std::make_unique<QWidget>();
    Window->setObjectName("Host");
    Window->resize(600, 500);
    Panel = new TprDesignerPanel(Window.get());
    Panel->setGeometry(0, 0, 600, 500);
    Panel->DesignerBox()->TickCount = [this] { return Now; };
    Window->show();
    QApplication::setActiveWindow(Window.get());
    Panel->SetReport(&Report);
    if (Report.GetPagesCount() == 0)
        Panel->InsertPage(-1);
    Panel->DesignerBox()->setFocus();
    QApplication::processEvents();
}

Host::~Host()
{
    Window.reset();
}

QRect Host::RectOf(const TprDesignComponent* c) const
{
    return plat::ToQRect(Panel->GetComponentRect(c));
}

TprObj* Host::AddMemo(TprBand* band, const QRect& r, const std::string& text)
{
    auto* memo = new TprMemoObj(&Report);
    memo->SetName(prMakeUniqueComponentName(memo));
    memo->SetBand(band);
    memo->DRec()->SetRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
    memo->DefaultMemoVersion()->Memo.Lines = {text};
    Panel->UpdateDesigner();
    return memo;
}

Host::LinkPair Host::AddLinkPair()
{
    LinkPair pair{};
    pair.Detail = Panel->InsertBand(bthDetail);
    pair.A = AddMemo(pair.Detail, QRect(100, 5, 60, 20), "A");
    pair.B = AddMemo(pair.Detail, QRect(250, 5, 60, 20), "B");
    Panel->SelectOnly(pair.B);
    pair.Zone = QPoint(RectOf(pair.B).left(), RectOf(pair.B).top() + 5);
    return pair;
}

void Host::Click(QPoint p, Qt::KeyboardModifiers mods, Qt::MouseButton button)
{
    QTest::mouseClick(Surface(), button, mods, p);
    QApplication::processEvents();
}

void Host::Drag(QPoint from, QPoint to, Qt::KeyboardModifiers mods, int steps)
{
    QTest::mousePress(Surface(), Qt::LeftButton, mods, from);
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(Surface(), from + (to - from) * i / steps);
    QTest::mouseRelease(Surface(), Qt::LeftButton, mods, to);
    QApplication::processEvents();
}

void Host::Key(Qt::Key key, Qt::KeyboardModifiers mods)
{
    QApplication::processEvents();
    QWidget* target = QApplication::focusWidget();
    if (!target)
        target = Box();
    QTest::keyClick(target, key, mods);
    QApplication::processEvents();
}

QImage Host::Shot() const
{
    QApplication::processEvents();
    return Surface()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

WindowHost::WindowHost()
{
    InitDesignerTests();
    prSetIniFileName(Dir.file("pr.ini"));
    Report.SetScreenPixelsPerInch(96, 96);
}

WindowHost::~WindowHost()
{
    delete Form.data();
    prSetIniFileName({});
}

TprDesignerPanel* WindowHost::Panel() const
{
    return Form ? Form->DesignerPanel() : nullptr;
}

void WindowHost::Design()
{
    Report.DesignReport(false);
    Form = qobject_cast<TprDesignerForm*>(Report.DesignerForm());
    ASSERT_NE(Form, nullptr);
    QApplication::setActiveWindow(Form);
    Panel()->DesignerBox()->setFocus();
    QApplication::processEvents();
}

bool WindowHost::CloseWindow()
{
    if (!Form)
        return true;
    Form->Close();
    for (int i = 0; i < 20 && Form; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return Form.isNull();
}

void WindowHost::BuildTemplate(TprReport& report)
{
    testsupport::BuildBandedTemplate(report);
}

void WindowHost::Key(int key, Qt::KeyboardModifiers mods)
{
    QApplication::processEvents();
    QWidget* target = QApplication::focusWidget();
    if (!target)
        target = Form;
    QTest::keyClick(target, static_cast<Qt::Key>(key), mods);
    QApplication::processEvents();
}

QImage WindowHost::Shot(const std::string& name) const
{
    QApplication::processEvents();
    const QImage image = Form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    testsupport::SaveShot(image, QString::fromStdString(name + ".png"));
    return image;
}

TprCustomHBand* AddPageBand(TprReport& report, TprCustomPage* page, TprBandType type, int height)
{
    auto* b = qobject_cast<TprCustomHBand*>(plat::CreateComponent(TprReport::GetBandClass(type), &report));
    b->SetName(prMakeUniqueComponentName(b));
    b->Height = height;
    b->SetPage(page);
    return b;
}

TprMemoObjRecVersion* AddPageMemo(TprReport& report, TprBand* band, const QRect& r, const std::string& text)
{
    auto* m = new TprMemoObj(&report);
    m->SetName(prMakeUniqueComponentName(m));
    m->SetBand(band);
    m->DRec()->SetRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
    m->DefaultMemoVersion()->Memo.Lines = {text};
    return m->DefaultMemoVersion();
}

std::string RunTool(const std::string& program, const QStringList& args, int* exitCode)
{
    std::vector<std::string> list;
    for (const QString& a : args)
        list.push_back(a.toStdString());
    const testsupport::ToolResult run = testsupport::RunTool(program, list);
    if (exitCode)
        *exitCode = run.exitCode;
    return run.exitCode == -1 ? std::string() : run.out;
}

std::string Hex(const std::string& bytes)
{
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

} // namespace dsgtest
