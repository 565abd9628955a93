// Preview from the designer window closed by Escape at once, before its report has started: the
// window gets the template back as it was before the preview, and nothing made afterwards changes
// it under the window; the objects stay where they were, a click picks one and keys move it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <string>

#include "report/core/model/bands/band.h"
#include "report/core/model/datasets/dataset.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/designer/workspace/designer_workspace.h"
#include "report_designer/designer_author_fixture.h"
#include "report_designer/designer_window_fixture.h"
#include "support/focus_keys.h"
#include "support/screens.h"

using namespace report;
using designertest::FindNamed;
using designertest::TDesignerWindowFixture;

namespace {

// "Page1" with "MasterData1" over a data set of two records, holding "Memo1".."Memo12" in two
// rows of six.
struct TEscapeTemplate {
    explicit TEscapeTemplate(TfrxReport& report) : report_(report)
    {
        auto* page = new TfrxReportPage(&report);
        page->SetName("Page1");
        page->SetPaperSize(9);
        auto* master = new TfrxMasterData(page);
        master->SetName("MasterData1");
        master->SetBounds(0, 60, 718, 120);
        for (int i = 0; i < 12; ++i) {
            auto* memo = new TfrxMemoView(master);
            memo->SetName("Memo" + std::to_string(i + 1));
            memo->SetBounds((i % 6) * 110, (i / 6) * 40 + 10, 100, 20);
            const std::string text = "Poz. " + std::to_string(i + 1);
            memo->SetText(std::u16string(text.begin(), text.end()));
        }
        dataSet.SetName("PozycjeDS");
        dataSet.SetUserName("Pozycje");
        dataSet.SetRangeEnd(TfrxDataSet::reCount);
        dataSet.SetRangeEndCount(2);
        report.DataSets().AddDataSet(&dataSet);
        master->SetDataSet(&dataSet);
    }
    ~TEscapeTemplate() { report_.DataSets().Clear(); }
    TfrxUserDataSet dataSet{nullptr};

private:
    TfrxReport& report_;
};

void EscapeKey(TfrxDesignerForm& w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    testsupport::KeyToFocus(w, key, modifiers);
    QApplication::processEvents();
}

// Ctrl+P runs the real preview; Escape goes to its focused widget as soon as it shows, while its
// report waits to start. Returns false when the run started before the preview was seen (a busy
// machine): the preview was closed after its run then.
bool PreviewAndEscapeAtOnce(TDesignerWindowFixture& f, TfrxDesignerForm& w)
{
    f.OnPreview = [](TfrxReport& report) { report.ShowReport(); };
    bool atOnce = false, sent = false;
    QTimer user;
    user.setInterval(1);
    QObject::connect(&user, &QTimer::timeout, [&] {
        QWidget* preview = f.Report().PreviewForm();
        QWidget* focus = QApplication::focusWidget();
        if (sent || !preview || !preview->isVisible() || !focus || focus->window() != preview)
            return;
        const bool waiting = f.Report().PreparationTimer().isActive() && !f.Report().Preparing();
        if (!waiting && f.Report().Preparing())
            return;
        atOnce = waiting;
        sent = true;
        QTest::keyClick(focus, Qt::Key_Escape);
    });
    user.start();
    EscapeKey(w, Qt::Key_P, Qt::ControlModifier);
    user.stop();
    f.OnPreview = {};
    EXPECT_TRUE(sent);
    // The window system gives the designer back its activation once the preview is closed.
    w.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w, 10000));
    return atOnce;
}

} // namespace

TEST(DesignerPreviewEscape, EscapeAtOnceLeavesTheTemplateAsItWas)
{
    TDesignerWindowFixture f;
    TEscapeTemplate layout(f.Report());
    TfrxDesignerForm& w = f.Open();
    const std::string before = designertest::ObjectPlaces(f.Report());
    bool atOnce = false;
    for (int attempt = 0; attempt < 20 && !atOnce && !::testing::Test::HasFailure(); ++attempt)
        atOnce = PreviewAndEscapeAtOnce(f, w);
    ASSERT_TRUE(atOnce) << "the preview was never seen before its run";
    // Whatever waits in the event loop runs now: no run of the report comes after its preview.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !f.Report().PreparationTimer().isActive() && !f.Report().Preparing(); }, 10000));
    QApplication::processEvents();
    EXPECT_EQ(designertest::ObjectPlaces(f.Report()), before);

    TfrxComponent* memo = FindNamed(&f.Report(), "Memo8");
    ASSERT_TRUE(memo);
    designertest::ClickObject(w, memo);
    ASSERT_EQ(w.SelectedObjects().size(), 1U);
    EXPECT_EQ(w.SelectedObjects()[0], memo);
    const double left = memo->Left();
    const QImage picked = testsupport::WindowShot(*w.Workspace());
    for (int i = 0; i < 3; ++i)
        EscapeKey(w, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(memo->Left(), left + 3);
    const QImage moved = testsupport::WindowShot(*w.Workspace());
    EXPECT_TRUE(testsupport::SaveShot(moved, "moved_after_escape.png"));
    EXPECT_NE(moved, picked);
    for (auto [key, modifiers] : {std::pair{Qt::Key_F1, Qt::NoModifier}, std::pair{Qt::Key_Q, Qt::NoModifier},
                                  std::pair{Qt::Key_C, Qt::ControlModifier}, std::pair{Qt::Key_A, Qt::ControlModifier},
                                  std::pair{Qt::Key_Tab, Qt::NoModifier}})
        EscapeKey(w, key, modifiers);
    EXPECT_TRUE(w.isVisible());
}
