// The editor dialogs opened from the designer window follow the window's settings: its unit in
// the page options, its text-box font in the memo editor. Before, the dialogs asked a second
// interface the window did not offer and showed centimetres and "Arial" 10 whatever was chosen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "designer_dialogs_fixture.h"
#include "platform/graphics/graphics_objects.h"
#include "platform/rtl/inifiles.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/designer/dialogs/editor_form.h"
#include "report/designer/dialogs/memo_editor.h"
#include "report/designer/dialogs/page_editor.h"
#include "report_designer/designer_window_fixture.h"
#include "support/focus_keys.h"

using namespace report;
using designertest::TDesignerWindowFixture;

namespace {

const std::string kHostSettingsForm = "Form4.TfrxDesignerForm";
using THostSettings = std::vector<std::pair<std::string, std::string>>;

// The window over a report of one A4 page holding a text object, opened with these settings.
struct THostWindow {
    explicit THostWindow(const THostSettings& settings)
    {
        {
            plat::TIniFile ini(f.Temp.file("designer.ini"));
            for (const auto& [key, value] : settings)
                ini.WriteString(kHostSettingsForm, key, value);
            ini.WriteString(kHostSettingsForm, "ShowStartup", "0");
            // A store without the scale holds no designer settings.
            ini.WriteString(kHostSettingsForm, "Scale", "1");
        }
        page = new TfrxReportPage(&f.Report());
        page->SetName("Page1");
        page->SetPaperWidth(297);
        page->SetPaperHeight(210);
        memo = new TfrxMemoView(page);
        memo->SetName("Memo1");
        memo->SetText(u"Zażółć gęślą jaźń");
        f.Open().SetCurrentPage(page);
    }

    TDesignerWindowFixture f;
    TfrxReportPage* page = nullptr;
    TfrxMemoView* memo = nullptr;
};

} // namespace

TEST(DesignerInspectorHost, PageOptionsOpenedFromTheWindowShowItsUnit)
{
    const struct {
        const char* units;
        const char* width;
        const char* height;
    } cases[] = {{"1", "8,27", "11,69"}, {"0", "21", "29,70"}};
    for (const auto& c : cases) {
        THostWindow t(THostSettings{{"Units", c.units}});
        ASSERT_EQ(t.f.Window().GetUnits(), std::atoi(c.units));
        const double paperWidth = t.page->PaperWidth();
        TfrxPageEditorForm form(&t.f.Window());
        QString width, height;
        QStringList labels;
        dialogtest::AnswerNextModal("frxPageEditorForm", [&](QWidget& window) {
            width = dialogtest::Child<QLineEdit>(window, "WidthE")->text();
            height = dialogtest::Child<QLineEdit>(window, "HeightE")->text();
            for (const QLabel* label : window.findChildren<QLabel*>())
                labels << label->text();
            testsupport::SaveShot(window.grab().toImage(), QString("host_page_units%1.png").arg(c.units));
            dialogtest::ClickControl(dialogtest::Child<QPushButton>(window, "CancelB"));
        });
        EXPECT_FALSE(form.Execute());
        EXPECT_EQ(width, c.width) << "unit " << c.units;
        EXPECT_EQ(height, c.height) << "unit " << c.units;
        const QString unitText = frxDesignerText(c.units[0] == '1' ? "uInch" : "uCm");
        EXPECT_TRUE(labels.contains(unitText)) << labels.join('|').toStdString();
        EXPECT_DOUBLE_EQ(t.page->PaperWidth(), paperWidth);
    }
}

TEST(DesignerInspectorHost, TheMemoEditorTakesTheWindowsTextBoxFont)
{
    THostWindow t(THostSettings{{"MemoFontName", "DejaVu Sans Mono"}, {"MemoFontSize", "14"}, {"UseObjectFont", "0"}});
    EXPECT_FALSE(t.f.Window().UseObjectFont());
    TfrxMemoEditorForm form(&t.f.Window(), t.memo);
    QFont shown;
    QString text;
    dialogtest::AnswerNextModal("frxMemoEditorForm", [&](QWidget& window) {
        auto* box = window.findChild<QPlainTextEdit*>();
        ASSERT_TRUE(box);
        shown = box->font();
        text = box->toPlainText();
        testsupport::SaveShot(window.grab().toImage(), "host_memo_font.png");
        dialogtest::ClickControl(dialogtest::Child<QPushButton>(window, "CancelB"));
    });
    EXPECT_FALSE(form.Execute());
    plat::TFont expected;
    expected.SetName("DejaVu Sans Mono");
    expected.SetSize(14);
    EXPECT_EQ(shown.family(), "DejaVu Sans Mono");
    EXPECT_EQ(shown.pixelSize(), expected.ToQFont().pixelSize());
    EXPECT_EQ(text.trimmed(), QString::fromUtf8("Zażółć gęślą jaźń"));
}
