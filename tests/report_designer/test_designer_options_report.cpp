// The report options dialog over the designer window: each page's fields are written on OK
// only, bad numbers are named and nothing is written, the first printer entry stores "Default",
// inheritance from a base report of the template folder and detaching it, and the picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTabWidget>
#include <QTest>

#include "platform/printing/printers.h"
#include "report/core/model/objects/picture.h"
#include "report/core/printing/printers.h"
#include "report/designer/dialogs/picture_editor.h"
#include "report/designer/window/report_editor.h"
#include "report_designer/designer_dialogs_fixture.h"
#include "report_designer/designer_window_fixture.h"
#include "support/focus_keys.h"
#include "support/temp_dir.h"

using namespace report;
using designertest::FindNamed;
using designertest::TDesignerWindowFixture;
using dialogtest::AnswerNextModal;
using dialogtest::ClickControl;

namespace {

void ClickListRow(QListWidget* list, int row)
{
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

// The virtual printer heads the printer list while it lives.
struct ReportVirtualPrinter {
    ReportVirtualPrinter()
    {
        plat::SetVirtualPrinterDir(dir.path());
        frxResetPrinterList();
    }
    ~ReportVirtualPrinter()
    {
        plat::SetVirtualPrinterDir("");
        frxResetPrinterList();
    }
    testsupport::TempDir dir;
};

std::string ReportWritePicture(testsupport::TempDir& dir, const std::string& name, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0x20, 0x80, 0x20));
    const std::string file = dir.file(name);
    image.save(QString::fromStdString(file));
    return file;
}

// The designer's report after the dialog's fields were filled: what each field writes.
struct ReportField {
    const char* control;
    const char* text; // typed; none: the box is clicked
    std::function<bool(TfrxReport&)> written;
};

std::vector<ReportField> ReportFields()
{
    return {
        {"CopiesE", "3", [](TfrxReport& r) { return r.PrintOptions()->Copies() == 3; }},
        {"CollateCB", nullptr, [](TfrxReport& r) { return !r.PrintOptions()->Collate(); }},
        {"DoublePassCB", nullptr, [](TfrxReport& r) { return r.EngineOptions()->DoublePass(); }},
        {"PrintIfEmptyCB", nullptr, [](TfrxReport& r) { return !r.EngineOptions()->PrintIfEmpty(); }},
        {"PasswordE", "tajne", [](TfrxReport& r) { return r.ReportOptions()->Password() == "tajne"; }},
        {"NameE", "Karta środka trwałego", [](TfrxReport& r) { return r.ReportOptions()->Name() == "Karta środka trwałego"; }},
        {"AuthorE", "Referent", [](TfrxReport& r) { return r.ReportOptions()->Author() == "Referent"; }},
        {"MajorE", "2", [](TfrxReport& r) { return r.ReportOptions()->VersionMajor() == "2"; }},
        {"MinorE", "7", [](TfrxReport& r) { return r.ReportOptions()->VersionMinor() == "7"; }},
        {"ReleaseE", "1", [](TfrxReport& r) { return r.ReportOptions()->VersionRelease() == "1"; }},
        {"BuildE", "140", [](TfrxReport& r) { return r.ReportOptions()->VersionBuild() == "140"; }},
    };
}

// Fills every field of the table on its page.
void ReportFillFields(TfrxReportEditorForm& form)
{
    for (const ReportField& field : ReportFields()) {
        auto* control = form.findChild<QWidget*>(field.control);
        ASSERT_NE(control, nullptr) << field.control;
        for (int page = 0; page < form.PageControl->count(); ++page)
            if (form.PageControl->widget(page)->isAncestorOf(control))
                form.PageControl->setCurrentIndex(page);
        if (field.text)
            dialogtest::TypeInto(form, qobject_cast<QLineEdit*>(control), QString::fromUtf8(field.text));
        else
            ClickControl(control);
    }
    QTest::mouseClick(form.DescriptionE->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    testsupport::TypeToFocus(form, "Pierwszy wiersz");
    testsupport::KeyToFocus(form, Qt::Key_Return);
    testsupport::TypeToFocus(form, "Drugi");
}

} // namespace

TEST(DesignerOptionsReport, FieldsAreWrittenOnOkOnly)
{
    TDesignerWindowFixture f;
    TfrxDesignerForm& w = f.Open();
    TfrxReport& report = f.Report();

    TfrxReportEditorForm cancelled(&w);
    AnswerNextModal("frxReportEditorForm", [&](QWidget&) {
        EXPECT_EQ(cancelled.CopiesE->text(), "1");
        EXPECT_TRUE(cancelled.CollateCB->isChecked());
        ReportFillFields(cancelled);
        ClickControl(cancelled.CancelB);
    });
    EXPECT_FALSE(cancelled.Execute());
    for (const ReportField& field : ReportFields())
        EXPECT_FALSE(field.written(report)) << field.control;
    EXPECT_EQ(report.ReportOptions()->Description()->Lines().Count(), 0);

    TfrxReportEditorForm dialog(&w);
    AnswerNextModal("frxReportEditorForm", [&](QWidget&) {
        ReportFillFields(dialog);
        ClickControl(dialog.OkB);
    });
    ASSERT_TRUE(dialog.Execute());
    for (const ReportField& field : ReportFields())
        EXPECT_TRUE(field.written(report)) << field.control;
    EXPECT_EQ(report.ReportOptions()->Description()->Lines().Text(), "Pierwszy wiersz\r\nDrugi\r\n");

    // Shown again as written.
    TfrxReportEditorForm again(&w);
    AnswerNextModal("frxReportEditorForm", [&](QWidget&) {
        EXPECT_EQ(again.CopiesE->text(), "3");
        EXPECT_EQ(again.NameE->text(), QString::fromUtf8("Karta środka trwałego"));
        EXPECT_EQ(again.DescriptionE->toPlainText(), "Pierwszy wiersz\nDrugi");
        EXPECT_FALSE(again.CreatedL->text().isEmpty());
        ClickControl(again.CancelB);
    });
    EXPECT_FALSE(again.Execute());
}

// A copy count or a version that is no whole number is named; the dialog stays open and the
// report keeps everything, also the fields before the bad one.
TEST(DesignerOptionsReport, BadNumbersAreNamedAndNothingIsWritten)
{
    TDesignerWindowFixture f;
    dialogtest::TDialogMessages messages;
    TfrxDesignerForm& w = f.Open();
    TfrxReport& report = f.Report();
    TfrxReportEditorForm dialog(&w);
    std::vector<bool> stayedOpen;
    AnswerNextModal("frxReportEditorForm", [&](QWidget&) {
        ClickControl(dialog.DoublePassCB);
        dialogtest::TypeInto(dialog, dialog.CopiesE, "dwa");
        ClickControl(dialog.OkB);
        stayedOpen.push_back(dialog.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), dialog.CopiesE);
        dialogtest::TypeInto(dialog, dialog.CopiesE, "2");
        dialog.PageControl->setCurrentIndex(2);
        dialogtest::TypeInto(dialog, dialog.NameE, "Nowa nazwa");
        dialogtest::TypeInto(dialog, dialog.MinorE, "1.5");
        ClickControl(dialog.OkB);
        stayedOpen.push_back(dialog.isVisible());
        dialogtest::DialogShot(dialog, "report_options_bad_number.png");
        ClickControl(dialog.CancelB);
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(stayedOpen, std::vector<bool>({true, true}));
    ASSERT_EQ(messages.texts.size(), 2u);
    EXPECT_NE(messages.texts[0].find("\"Copies\""), std::string::npos) << messages.texts[0];
    EXPECT_NE(messages.texts[1].find("\"Minor\""), std::string::npos) << messages.texts[1];
    EXPECT_FALSE(report.EngineOptions()->DoublePass());
    EXPECT_EQ(report.PrintOptions()->Copies(), 1);
    EXPECT_EQ(report.ReportOptions()->Name(), "");
}

// The list begins with "Default"; the report's printer is selected; the first entry stores the
// "Default" text. A password set by the host program is neither shown nor changed.
TEST(DesignerOptionsReport, PrintersAndTheHostPassword)
{
    ReportVirtualPrinter printer;
    TDesignerWindowFixture f;
    TfrxDesignerForm& w = f.Open();
    TfrxReport& report = f.Report();
    report.PrintOptions()->SetPrinter(plat::kVirtualPrinterName);
    report.ReportOptions()->SetPresetPassword("klucz");
    report.ReportOptions()->SetPassword("klucz");

    TfrxReportEditorForm dialog(&w);
    AnswerNextModal("frxReportEditorForm", [&](QWidget&) {
        ASSERT_GE(dialog.PrintersLB->count(), 2);
        EXPECT_EQ(dialog.PrintersLB->item(0)->text(), "Default");
        EXPECT_EQ(dialog.PrintersLB->item(1)->data(Qt::UserRole).toString(), plat::kVirtualPrinterName);
        EXPECT_EQ(dialog.PrintersLB->currentRow(), 1);
        EXPECT_FALSE(dialog.PasswordE->isEnabled());
        EXPECT_TRUE(dialog.PasswordE->text().isEmpty());
        dialogtest::DialogShot(dialog, "report_options_general.png");
        ClickListRow(dialog.PrintersLB, 0);
        ClickControl(dialog.OkB);
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(report.PrintOptions()->Printer(), "Default");
    EXPECT_EQ(report.ReportOptions()->Password(), "klucz");
}

// Inheriting from a base report of the template folder makes the base's objects ancestors;
// detaching forgets them; a report without a base cannot be detached; Inherit without a chosen
// template changes nothing.
TEST(DesignerOptionsReport, InheritanceFromTheTemplateFolderAndDetaching)
{
    TDesignerWindowFixture f;
    QDir().mkpath(QString::fromStdString(f.Temp.file("templates")));
    f.WriteTemplate("templates/base.zu3");
    f.WriteTemplate("templates/another.zu3");
    TfrxDesignerForm& w = f.Open();
    TfrxReport& report = f.Report();
    w.SetTemplateDir(f.Temp.file("templates"));

    TfrxReportEditorForm none(&w);
    AnswerNextModal("frxReportEditorForm", [&](QWidget&) {
        none.PageControl->setCurrentIndex(1);
        EXPECT_EQ(none.InheritStateL->text(), "This report is not inherited.");
        EXPECT_FALSE(none.DetachRB->isEnabled());
        EXPECT_TRUE(none.DontChangeRB->isChecked());
        EXPECT_FALSE(none.OkB->isDefault());
        ASSERT_EQ(none.TemplatesLV->count(), 2);
        EXPECT_EQ(none.TemplatesLV->item(0)->text(), "another.zu3");
        EXPECT_EQ(none.TemplatesLV->item(1)->text(), "base.zu3");
        ClickControl(none.InheritRB);
        ClickControl(none.OkB);
    });
    ASSERT_TRUE(none.Execute());
    EXPECT_EQ(report.ParentReport(), "");
    EXPECT_EQ(FindNamed(&report, "Memo1"), nullptr);

    TfrxReportEditorForm inherit(&w);
    AnswerNextModal("frxReportEditorForm", [&](QWidget&) {
        inherit.PageControl->setCurrentIndex(1);
        ClickControl(inherit.InheritRB);
        ClickListRow(inherit.TemplatesLV, 1);
        dialogtest::DialogShot(inherit, "report_options_inheritance.png");
        ClickControl(inherit.OkB);
    });
    ASSERT_TRUE(inherit.Execute());
    EXPECT_NE(report.ParentReport().find("base.zu3"), std::string::npos) << report.ParentReport();
    TfrxComponent* memo = FindNamed(&report, "Memo1");
    ASSERT_NE(memo, nullptr);
    EXPECT_TRUE(memo->IsAncestor());
    EXPECT_TRUE(FindNamed(&report, "MasterData1")->IsAncestor());

    TfrxReportEditorForm detach(&w);
    AnswerNextModal("frxReportEditorForm", [&](QWidget&) {
        detach.PageControl->setCurrentIndex(1);
        EXPECT_TRUE(detach.InheritStateL->text().startsWith("This report is inherited from base report: "));
        EXPECT_TRUE(detach.InheritStateL->text().endsWith("base.zu3"));
        ASSERT_TRUE(detach.DetachRB->isEnabled());
        ClickControl(detach.DetachRB);
        ClickControl(detach.OkB);
    });
    ASSERT_TRUE(detach.Execute());
    EXPECT_EQ(report.ParentReport(), "");
    memo = FindNamed(&report, "Memo1");
    ASSERT_NE(memo, nullptr);
    EXPECT_FALSE(memo->IsAncestor());
}

// A picture smaller than the box is shown at its size, a larger one stretched to the box; the
// picture chosen is written on OK and kept by the saved template.
TEST(DesignerOptionsReport, PictureIsShownByTheBoxRuleAndKeptInTheTemplate)
{
    TDesignerWindowFixture f;
    TfrxDesignerForm& w = f.Open();
    TfrxReport& report = f.Report();
    f.Files = {ReportWritePicture(f.Temp, "small.png", 40, 20), ReportWritePicture(f.Temp, "large.png", 400, 300)};

    TfrxReportEditorForm dialog(&w);
    QSize small, large;
    auto loadNext = [&] {
        AnswerNextModal("frxPictureEditorForm", [&](QWidget& window) {
            auto& editor = static_cast<TfrxPictureEditorForm&>(window);
            editor.LoadPicture();
            ClickControl(editor.OkToolB);
        });
        ClickControl(dialog.PictureB);
    };
    AnswerNextModal("frxReportEditorForm", [&](QWidget&) {
        dialog.PageControl->setCurrentIndex(2);
        loadNext();
        small = dialog.PictureImg->pixmap().size();
        loadNext();
        large = dialog.PictureImg->pixmap().size();
        dialogtest::DialogShot(dialog, "report_options_description.png");
        ClickControl(dialog.OkB);
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(small, QSize(40, 20));
    EXPECT_EQ(large, dialog.PictureImg->size());
    EXPECT_EQ(report.ReportOptions()->Picture()->Width(), 400);

    const std::string file = f.Temp.file("with_picture.zu3");
    report.SaveToFile(file);
    TfrxReport loaded;
    loaded.LoadFromFile(file);
    EXPECT_EQ(loaded.ReportOptions()->Picture()->Width(), 400);
    EXPECT_EQ(loaded.ReportOptions()->Picture()->Height(), 300);
}

// The templates folder is chosen by the browse button or typed with Enter (which does not close
// the dialog); a typed folder that does not exist changes nothing.
TEST(DesignerOptionsReport, TemplateFolderByBrowseOrEnter)
{
    TDesignerWindowFixture f;
    QDir().mkpath(QString::fromStdString(f.Temp.file("first")));
    QDir().mkpath(QString::fromStdString(f.Temp.file("second")));
    f.WriteTemplate("first/one.zu3");
    f.WriteTemplate("second/two.zu3");
    f.WriteTemplate("second/three.zu3");
    TfrxDesignerForm& w = f.Open();
    w.SetTemplateDir(f.Temp.file("first"));
    f.Files = {f.Temp.file("second")};

    TfrxReportEditorForm dialog(&w);
    std::vector<int> counts;
    AnswerNextModal("frxReportEditorForm", [&](QWidget&) {
        QTest::mouseClick(dialog.PageControl->tabBar(), Qt::LeftButton, {}, dialog.PageControl->tabBar()->tabRect(1).center());
        counts.push_back(dialog.TemplatesLV->count());
        ClickControl(dialog.PathB);
        counts.push_back(dialog.TemplatesLV->count());
        EXPECT_EQ(dialog.PathE->text().toStdString(), f.Temp.file("second"));
        dialogtest::TypeInto(dialog, dialog.PathE, QString::fromStdString(f.Temp.file("missing")));
        testsupport::KeyToFocus(dialog, Qt::Key_Return);
        counts.push_back(dialog.TemplatesLV->count());
        dialogtest::TypeInto(dialog, dialog.PathE, QString::fromStdString(f.Temp.file("first")));
        testsupport::KeyToFocus(dialog, Qt::Key_Return);
        counts.push_back(dialog.TemplatesLV->count());
        EXPECT_TRUE(dialog.isVisible());
        ClickControl(dialog.CancelB);
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(counts, std::vector<int>({1, 2, 2, 1}));
    EXPECT_EQ(f.FileDialogs, 1);
    EXPECT_EQ(w.TemplateDir(), f.Temp.file("first"));
}
