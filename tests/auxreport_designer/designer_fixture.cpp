#include "designer_fixture.h"

#include <QApplication>
#include <QVBoxLayout>

#include "auxreport/core/banded/memo.h"
#include "auxreport/core/forms/menu_routines.h"
#include "auxreport/core/generation/viewer_forms.h"
#include "auxreport/core/startup.h"
#include "auxreport/core/util/messages.h"
#include "auxreport/preview/preview_form.h"

namespace dsgtest {

using namespace auxreport;

namespace {

// The designer window until the window of its own comes: the panel in a plain widget.
class TestDesignerForm : public TprDesigner {
public:
    TestDesignerForm()
    {
        setObjectName("TprDesignerForm");
        auto* layout = new QVBoxLayout(this);
        Panel = new TprDesignerPanel(this);
        layout->addWidget(Panel);
        resize(600, 500);
    }
    void UpdateDesignerView() override { Panel->UpdateDesigner(); }
    TprDesignerPanel* Panel;
};

} // namespace

void InitDesignerTests()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    prInitReportCore();
    prInitPreview();
    prRegisterViewerForm<TestDesignerForm>("TprDesignerForm");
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

Messages::Messages()
{
    prSetMessageBoxHook([this](const std::string& text, const std::string&, int) {
        Texts.push_back(text);
        return 1;
    });
}

Messages::~Messages()
{
    prSetMessageBoxHook(nullptr);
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
