// A session in the designer window as a clerk works: a template file is opened, a band resized
// by its caption strip, a memo linked to another through the links button, a memo's font and
// border set from the tool bars, a width typed in centimetres; then Save, reopen, save again to
// the same bytes, preview and print to the program's PDF printer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QWindow>
#include <QTest>
#include <QToolButton>

#include "auxreport/core/banded/page.h"
#include "auxreport/core/banded/end_page.h"
#include "auxreport/core/banded/memo.h"
#include "auxreport/core/banded/pos_size_units.h"
#include "auxreport/core/banded/print_dialog.h"
#include "auxreport/core/generation/custom_page.h"
#include "auxreport/designer/band_strips.h"
#include "auxreport/designer/pos_size_form.h"
#include "designer_fixture.h"
#include "platform/gui/file_dialog.h"
#include "platform/printing/printers.h"
#include "support/cups_server.h"
#include "support/screens.h"
#include "support/tool_run.h"

using namespace auxreport;

namespace {

std::string SessionFileBytes(const std::string& name)
{
    QFile file(QString::fromStdString(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

TEST(DesignerSession, OpenEditSaveReopenPreviewAndPrint)
{
    VUSKAN_NEEDS_TOOLS("qpdf", "pdftotext");
    dsgtest::WindowHost host;
    const std::string fixture = host.Dir.file("karta.prt");
    {
        TprReport source;
        source.SetScreenPixelsPerInch(96, 96);
        dsgtest::WindowHost::BuildTemplate(source);
        source.SaveTemplateToFile(fixture, false);
    }
    host.Design();
    // A report without pages is given one empty, active page.
    ASSERT_EQ(host.Report.GetPagesCount(), 1);
    EXPECT_EQ(host.Panel()->ActivePageIndex(), 0);
    EXPECT_EQ(host.Panel()->GetPageTabCaption(0), "1 (" + host.Report.GetPage(0)->Name() + ")");
    std::vector<plat::TFileDialogKind> dialogs;
    plat::SetFileDialogHook([&](const plat::TFileDialogRequest& request) {
        dialogs.push_back(request.kind);
        return plat::TFileChoice{true, QString::fromStdString(fixture), {}};
    });
    dsgtest::Messages messages;
    messages.Answers = {7}; // the empty page the window made is not saved
    TprDesignerForm* f = host.Form;
    TprDesignerPanel* panel = host.Panel();
    f->Action("aOpen")->trigger();
    ASSERT_EQ(dialogs.size(), 1U);
    ASSERT_EQ(f->GetFileName(), fixture);
    ASSERT_EQ(messages.Texts, std::vector<std::string>{"Report template changed, save?"});
    messages.Texts.clear();
    EXPECT_EQ(f->Caption(), "Designer - [" + fixture + "]");
    TprCustomPage* page = host.Report.GetPage(0);
    TprBand* detail = page->Bands().GetItem(1);
    TprObj* name = detail->Objects().GetItem(0);
    TprObj* count = detail->Objects().GetItem(1);

    // The summary band 20 pixels higher by its caption strip.
    TprBandCaptions* strip = panel->HorBandCaptions();
    const QRect d = plat::ToQRect(panel->GetComponentRect(detail));
    const QPoint from(8, d.bottom() + 1), to(8, d.bottom() + 21);
    QTest::mousePress(strip, Qt::LeftButton, {}, from);
    QTest::mouseMove(strip, to);
    QTest::mouseRelease(strip, Qt::LeftButton, {}, to);
    QApplication::processEvents();
    EXPECT_EQ(static_cast<TprCustomHBand*>(detail)->Height, 80);

    // "Ilość" gets a left link to "Nazwa" through the links button.
    QWidget* surface = panel->DesignerBox()->viewport();
    QTest::mouseMove(surface, plat::ToQRect(panel->GetComponentRect(count)).center());
    QApplication::processEvents();
    ASSERT_TRUE(panel->ObjectLinksButton() && panel->ObjectLinksButton()->isVisible());
    QTest::mouseClick(panel->ObjectLinksButton(), Qt::LeftButton);
    QApplication::processEvents();
    for (QAction* a : panel->ObjectLinksMenu()->actions())
        if (a->text() == "Define left link")
            a->trigger();
    panel->ObjectLinksMenu()->hide();
    QTest::mouseClick(surface, Qt::LeftButton, {}, plat::ToQRect(panel->GetComponentRect(name)).center());
    QApplication::processEvents();
    EXPECT_TRUE(count->LeftObjs.Contains(name));

    // "Nazwa": 14 points, bold, a bottom border, from the tool bars.
    panel->SelectOnly(name);
    QComboBox* size = f->findChild<QComboBox*>("CBFontSize");
    size->setEditText("14");
    QTest::keyClick(size->lineEdit(), Qt::Key_Return);
    QTest::mouseClick(f->Button("bBold"), Qt::LeftButton);
    auto* version = static_cast<TprMemoObj*>(name)->DefaultMemoVersion();
    const bool bottom = version->bBorder.Show;
    QTest::mouseClick(f->Button("bbBottom"), Qt::LeftButton);
    EXPECT_EQ(version->Font().Size(), 14);
    EXPECT_TRUE(version->Font().Style() & plat::gfx::fsBold);
    EXPECT_NE(version->bBorder.Show, bottom);

    // Its width typed in centimetres in the position/size window.
    f->Action("aPosSize")->trigger();
    auto* posSize = qobject_cast<TprObjectPosSizeForm*>(panel->PosSizeForm());
    ASSERT_TRUE(posSize && posSize->isVisible());
    posSize->UnitsBox()->setCurrentIndex(prpsuSm);
    posSize->Edit(prpsvWidth)->setFocus();
    posSize->Edit(prpsvWidth)->setText(QString::fromStdString(prPixelsToPosSizeUnitsText(
        prPosSizeUnitsToPixels(prpsuSm, true, 4.0), prpsuSm, true)));
    QTest::keyClick(posSize->Edit(prpsvWidth), Qt::Key_Return);
    EXPECT_EQ(name->DRec()->Right - name->DRec()->Left, prPosSizeUnitsToPixels(prpsuSm, true, 4.0));
    testsupport::SaveShot(posSize->grab().toImage(), "session_possize.png");
    host.Shot("session_window");

    // Save, reopen, save again: the same bytes.
    f->Action("aSave")->trigger();
    EXPECT_EQ(dialogs.size(), 1U) << "a named template saves without a dialog";
    const std::string first = SessionFileBytes(fixture);
    EXPECT_NE(first.find("Ilo"), std::string::npos);
    EXPECT_FALSE(host.Report.TemplateModified());
    f->Action("aOpen")->trigger();
    ASSERT_EQ(host.Report.GetPagesCount(), 1);
    ASSERT_EQ(host.Report.GetPage(0)->Bands().Count(), 2);
    host.Report.NotifyTemplateChanged(nullptr, true);
    f->Action("aSave")->trigger();
    EXPECT_EQ(SessionFileBytes(fixture), first);
    EXPECT_TRUE(messages.Texts.empty()) << messages.Texts.front();

    // Preview shows the change: the prepared memo has the new font.
    f->Action("aPreview")->trigger();
    ASSERT_GT(host.Report.GetEndPagesCount(), 0);
    bool bigName = false;
    for (const TprPageObject& object : static_cast<TprEndPage*>(host.Report.GetEndPage(0))->Objects)
        if (auto* memo = dynamic_cast<TprMemoObjRecVersion*>(object.get());
            memo && !memo->Memo.Lines.empty() && memo->Memo.Lines[0] == "Nazwa")
            bigName = memo->Font().Size() == 14;
    EXPECT_TRUE(bigName);
    if (QWidget* preview = host.Report.PreviewForm()) {
        QApplication::processEvents();
        testsupport::SaveShot(preview->grab().toImage(), "session_preview.png");
        delete preview;
    }

    // Print to the program's PDF printer through the print dialog.
    static testsupport::CupsServer cups;
    testsupport::TempDir out;
    plat::SetVirtualPrinterDir(out.path());
    prSetPrintDialogHook([](TprPrintDialog& dialog) {
        dialog.Printer->setCurrentIndex(dialog.Printer->findText(QString::fromStdString(plat::kVirtualPrinterName)));
        dialog.accept();
        return dialog.result();
    });
    f->Action("aPrint")->trigger();
    prSetPrintDialogHook(nullptr);
    plat::SetVirtualPrinterDir("");
    plat::SetFileDialogHook(nullptr);
    const QStringList files = QDir(QString::fromStdString(out.path())).entryList({"*.pdf"}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    const QString pdf = QDir(QString::fromStdString(out.path())).filePath(files[0]);
    int code = -1;
    dsgtest::RunTool("qpdf", {"--check", pdf}, &code);
    EXPECT_EQ(code, 0);
    const std::string text = dsgtest::RunTool("pdftotext", {"-layout", pdf, "-"});
    EXPECT_NE(text.find("Nazwa"), std::string::npos) << text;
    EXPECT_NE(text.find("Ilość"), std::string::npos) << text;
    EXPECT_TRUE(messages.Texts.empty()) << messages.Texts.front();
}

} // namespace
