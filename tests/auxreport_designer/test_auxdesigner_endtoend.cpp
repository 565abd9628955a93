// A template built through the designer panel alone (new template, bands, memos inserted by a
// click, their text typed in place, key moves, an alignment, page parameters), saved, loaded,
// saved again to the same bytes, generated and printed to the program's PDF printer.
#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>

#include "auxreport/core/banded/end_page.h"
#include "auxreport/core/banded/memo.h"
#include "auxreport/core/generation/custom_page.h"
#include "designer_fixture.h"
#include "platform/printing/printers.h"
#include "platform/rtl/streams.h"
#include "support/cups_server.h"
#include "support/key_sweep.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"

using namespace auxreport;

namespace {

std::string Save(TprCustomReport& report)
{
    plat::TMemoryStream stream;
    report.SaveTemplateToStream(stream, false);
    return std::string(reinterpret_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
}

// Inserts a memo by a click into the band and types its text in place.
TprObj* ClickMemo(dsgtest::Host& host, TprBand* band, QPoint offset, const QString& text)
{
    host.Panel->InsertingObjClass = "TprMemoObj";
    const int before = band->Objects().Count();
    host.Click(host.RectOf(band).topLeft() + offset);
    host.Panel->InsertingObjClass.clear();
    EXPECT_EQ(band->Objects().Count(), before + 1);
    if (band->Objects().Count() != before + 1)
        return nullptr;
    host.Key(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(host.Panel->IsInplaceEditing());
    QTest::keyClicks(QApplication::focusWidget(), text);
    host.Key(Qt::Key_Return, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_FALSE(host.Panel->IsInplaceEditing());
    return band->Objects().GetItem(before);
}

TEST(DesignerEndToEnd, ATemplateBuiltInThePanelSavesLoadsGeneratesAndPrints)
{
    VUSKAN_NEEDS_TOOLS("qpdf", "pdftotext");
    dsgtest::Host host;
    {
        // The page the panel made is a change: New asks first, and "No" drops it.
        dsgtest::Messages messages;
        messages.Answers = {7};
        host.Key(Qt::Key_N, Qt::ControlModifier);
        EXPECT_EQ(messages.Texts, std::vector<std::string>{"Report template changed, save?"});
    }
    ASSERT_EQ(host.Report.GetPagesCount(), 1);
    TprBand* title = host.Panel->InsertBand(bthTitle);
    TprBand* summary = host.Panel->InsertBand(bthSummary);
    ASSERT_TRUE(title && summary);
    TprObj* heading = ClickMemo(host, title, QPoint(40, 4), "Karta wyposazenia");
    TprObj* total = ClickMemo(host, summary, QPoint(240, 12), "Razem pozycji");
    ASSERT_TRUE(heading && total);
    host.Panel->SelectOnly(heading);
    for (int i = 0; i < 3; ++i)
        host.Key(Qt::Key_Right, Qt::ControlModifier);
    host.Panel->AddToSelection(total);
    host.Panel->AlignSelectedObjects(TprSelectionEnums::aacHToLeft);
    EXPECT_EQ(host.RectOf(total).left(), host.RectOf(heading).left());
    EXPECT_EQ(heading->DRec()->Left, 43);
    auto sweep = testsupport::SweepNextModal({}, {Qt::Key_Return});
    host.Key(Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(sweep->done);

    const std::string first = Save(host.Report);
    EXPECT_NE(first.find("Karta wyposazenia"), std::string::npos);
    TprReport loaded;
    loaded.SetScreenPixelsPerInch(96, 96);
    {
        plat::TMemoryStream stream;
        stream.WriteBytes(first);
        stream.Seek(0, plat::soFromBeginning);
        loaded.LoadTemplateFromStream(stream, false);
    }
    EXPECT_EQ(Save(loaded), first);

    ASSERT_TRUE(loaded.PrepareReport());
    ASSERT_EQ(loaded.GetEndPagesCount(), 1);
    auto* page = static_cast<TprEndPage*>(loaded.GetEndPage(0));
    std::map<std::string, plat::TRect> placed;
    for (const TprPageObject& object : page->Objects)
        if (auto* memo = dynamic_cast<TprMemoObjRecVersion*>(object.get()); memo && !memo->Memo.Lines.empty())
            placed[memo->Memo.Lines[0]] = memo->DrawRect;
    ASSERT_EQ(placed.count("Karta wyposazenia"), 1u);
    ASSERT_EQ(placed.count("Razem pozycji"), 1u);
    EXPECT_EQ(placed["Karta wyposazenia"].Left, placed["Razem pozycji"].Left);
    EXPECT_LT(placed["Karta wyposazenia"].Top, placed["Razem pozycji"].Top);

    static testsupport::CupsServer cups; // no printer of the machine takes part
    testsupport::TempDir dir;
    plat::SetVirtualPrinterDir(dir.path());
    loaded.SetPrinterName(plat::kVirtualPrinterName);
    const bool printed = loaded.PrintPreparedReport();
    plat::SetVirtualPrinterDir("");
    ASSERT_TRUE(printed);
    const QStringList files = QDir(QString::fromStdString(dir.path())).entryList({"*.pdf"}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    const QString pdf = QDir(QString::fromStdString(dir.path())).filePath(files[0]);
    int code = -1;
    dsgtest::RunTool("qpdf", {"--check", pdf}, &code);
    EXPECT_EQ(code, 0);
    const std::string text = dsgtest::RunTool("pdftotext", {"-layout", pdf, "-"});
    EXPECT_NE(text.find("Karta wyposazenia"), std::string::npos) << text;
    EXPECT_NE(text.find("Razem pozycji"), std::string::npos) << text;
}

} // namespace
