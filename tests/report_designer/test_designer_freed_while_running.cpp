// The designer's Preview (Ctrl+P, the real modal preview) of a report whose script, in any
// language, frees an object it made while the band holding it is printed: the run ends without
// a signal and without an error, the preview shows the band's rows and not the freed object, and
// the designer goes on showing its page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "platform/rtl/sysutils.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/datasets/dataset.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/widestrings/wide_conversions.h"
#include "report_designer/designer_window_fixture.h"
#include "support/focus_keys.h"
#include "support/freeing_scripts.h"
#include "support/screens.h"

using namespace report;
using namespace designertest;

namespace {

// The texts of the text objects of every prepared page, in the order placed, separated by ",".
std::string PrintedTexts(TfrxCustomPreviewPages& pages)
{
    std::string texts;
    for (int i = 0; i < pages.GetCount(); ++i)
        for (TfrxComponent* band : pages.GetPage(i)->Objects())
            for (TfrxComponent* object : band->Objects())
                if (auto* memo = qobject_cast<TfrxCustomMemoView*>(object))
                    texts += (texts.empty() ? "" : ",") + plat::TrimRight(frxWideToUTF8(memo->Text()));
    return texts;
}

} // namespace

TEST(DesignerFreedWhileRunning, ThePreviewShowsTheRowsWithoutTheFreedObject)
{
    TDesignerWindowFixture f;
    for (const testsupport::TFreeingScript& s : testsupport::FreeingScripts())
        for (const char* language : testsupport::kScriptLanguages) {
            SCOPED_TRACE(std::string(s.what) + ", " + language);
            TfrxReport& report = f.Report();
            report.Clear();
            TfrxMemoView* memo = AddListPage(report);
            auto* rows = new TfrxUserDataSet(&report); // two rows
            rows->SetName("Rows");
            rows->SetUserName("Rows");
            rows->SetRangeEnd(TfrxDataSet::reCount);
            rows->SetRangeEndCount(2);
            qobject_cast<TfrxMasterData*>(memo->Parent())->SetDataSet(rows);
            memo->SetText(u"[Line]");
            memo->SetOnBeforePrint("Memo1OnBeforePrint");
            report.SetScriptLanguage(language);
            report.ScriptText()->Lines().SetText(s.In(language));
            f.OnPreview = [](TfrxReport& r) { r.ShowReport(); };
            f.Boxes.clear();
            TfrxDesignerForm& w = f.Open();

            // The user closes the modal preview once its run has ended, having read its pages.
            std::string printed;
            QTimer closer;
            closer.setInterval(20);
            QObject::connect(&closer, &QTimer::timeout, [&] {
                const bool ended = !report.Preparing() && (report.PreviewPages()->GetCount() > 0 || !f.Boxes.empty());
                if (QWidget* form = report.PreviewForm(); ended && form && form->isVisible()) {
                    printed = PrintedTexts(*report.PreviewPages());
                    testsupport::SaveShot(testsupport::WindowShot(*form),
                                          QString("preview_%1_%2.png").arg(&s - testsupport::FreeingScripts().data()).arg(language).replace('+', 'p'));
                    form->close();
                }
            });
            closer.start();
            testsupport::KeyToFocus(w, Qt::Key_P, Qt::ControlModifier);
            closer.stop();
            EXPECT_EQ(f.PreviewRuns, 1);
            f.PreviewRuns = 0;
            EXPECT_TRUE(f.Boxes.empty()) << f.Boxes.front().Text;
            EXPECT_EQ(printed, s.pages);
            // The designer is alive and shows its page.
            EXPECT_TRUE(w.isVisible());
            const QImage shot = f.Shot();
            EXPECT_GT(testsupport::DistinctColours(shot), 3);
            testsupport::SaveShot(shot, QString("designer_%1_%2.png").arg(&s - testsupport::FreeingScripts().data()).arg(language).replace('+', 'p'));
            f.CloseWindow();
        }
}
