// The export dialogs as a user meets them: their groups carry the export's own captions (not
// the print dialog's), the hint under the page numbers shows its three lines whole with nothing
// over it, and keys the dialogs do not handle leave them showing what they showed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest/QTest>
#include <functional>
#include <memory>

#include "export_pages.h"
#include "report/core/resources/frx_res.h"
#include "report/export/dialogs/export_dialog.h"
#include "report/export/pdf/pdf_export.h"
#include "report/export/rtf/rtf_export.h"
#include "report/export/text/simple_text_export.h"
#include "report/export/txt/txt_export.h"
#include "report/export/xls/xls_export.h"
#include "report/export/xml/xml_export.h"
#include "support/modal_answer.h"
#include "support/screens.h"
#include "support/temp_dir.h"

using namespace report;
using namespace exportfixture;

namespace {

struct DialogCase {
    const char* name;
    std::function<std::unique_ptr<TfrxCustomExportFilter>()> make;
    // The names of the settings group, its caption, the page-breaks box and the hint label.
    const char* settingsGroup;
    const char* settingsCaption;
    const char* pageBreaks;
    const char* hint;
};

template <class Filter>
std::function<std::unique_ptr<TfrxCustomExportFilter>()> Maker()
{
    return [] { return std::unique_ptr<TfrxCustomExportFilter>(std::make_unique<Filter>(nullptr)); };
}

const DialogCase kDialogs[] = {
    {"pdf", Maker<TfrxPDFExport>(), "GroupQuality", "Export settings", nullptr, "DescrL"},
    {"text", Maker<TfrxSimpleTextExport>(), "GroupQuality", " Export properties  ", "PageBreaksCB", "DescrL"},
    {"dot_matrix", Maker<TfrxTXTExport>(), "GroupCellProp", " Export properties  ", "CB_PageBreaks", "Descr"},
    {"rtf", Maker<TfrxRTFExport>(), "GroupQuality", "Export settings", "PageBreaksCB", "DescrL"},
    {"excel_xml", Maker<TfrxXMLExport>(), "GroupQuality", "Export settings", "PageBreaksCB", "DescrL"},
    {"excel_ole", Maker<TfrxXLSExport>(), "GroupQuality", "Export settings", "PageBreaksCB", "DescrL"},
};

// The widget's rectangle in the coordinates of the dialog.
QRect InDialog(const QWidget& widget, const QWidget& dialog)
{
    return QRect(widget.mapTo(&dialog, QPoint(0, 0)), widget.size());
}

void CheckLayout(QWidget& dialog, const DialogCase& c)
{
    auto* range = dialog.findChild<QGroupBox*>("GroupPageRange");
    auto* settings = dialog.findChild<QGroupBox*>(c.settingsGroup);
    auto* hint = dialog.findChild<QLabel*>(c.hint);
    ASSERT_TRUE(range && settings && hint) << c.name;
    EXPECT_EQ(range->title(), "Page range") << c.name;
    EXPECT_EQ(settings->title(), c.settingsCaption) << c.name;
    if (c.pageBreaks) {
        EXPECT_EQ(dialog.findChild<QCheckBox*>(c.pageBreaks)->text(), "Page breaks") << c.name;
    }
    EXPECT_EQ(hint->text().toStdString(), frxGetResources().Get("9")) << c.name;

    // The hint has the height its lines need, lies inside its group, and the group overlaps no
    // other control; every control lies inside the dialog.
    EXPECT_GE(hint->height(), hint->heightForWidth(hint->width())) << c.name;
    EXPECT_GE(hint->heightForWidth(hint->width()), 3 * hint->fontMetrics().lineSpacing()) << c.name;
    EXPECT_TRUE(range->rect().contains(hint->geometry())) << c.name;
    const QRect group = InDialog(*range, dialog);
    for (QWidget* other : range->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other != range && other->isVisible()) {
            EXPECT_FALSE(group.intersects(InDialog(*other, dialog)))
                << c.name << ": " << other->objectName().toStdString();
        }
    }
    for (QWidget* child : dialog.findChildren<QWidget*>()) {
        if (child->isVisible()) {
            EXPECT_TRUE(dialog.rect().contains(InDialog(*child, dialog)))
                << c.name << ": " << child->objectName().toStdString();
        }
    }
}

} // namespace

TEST(ExportDialogs, CaptionsOfTheExportAndTheWholeHintAndKeysLeaveThemAsTheyWere)
{
    TfrxReport report;
    TTestPages pages(&report);
    BuildSampleReport(pages);
    for (const DialogCase& c : kDialogs) {
        std::unique_ptr<TfrxCustomExportFilter> filter = c.make();
        filter->SetReport(&report);
        filter->SetShowDialog(true);
        bool checked = false;
        testsupport::AnswerModalsOf<TfrxExportDialog>([&](TfrxExportDialog& dialog) {
            CheckLayout(dialog, c);
            QLabel* hint = dialog.findChild<QLabel*>(c.hint);
            const QImage before = hint->grab().toImage();
            EXPECT_TRUE(testsupport::SaveShot(dialog.grab().toImage(), QString(c.name) + ".png"));
            // Keys the dialog does not handle, sent where the focus is.
            const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
                {Qt::Key_A, Qt::NoModifier}, {Qt::Key_C, Qt::ControlModifier}, {Qt::Key_A, Qt::ControlModifier},
                {Qt::Key_F1, Qt::NoModifier}, {Qt::Key_Tab, Qt::NoModifier},   {Qt::Key_Z, Qt::NoModifier}};
            for (const auto& [key, modifiers] : keys) {
                QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : &dialog;
                QTest::keyClick(focus, key, modifiers);
                EXPECT_TRUE(dialog.isVisible()) << c.name << " " << key;
                EXPECT_EQ(hint->grab().toImage(), before) << c.name << " " << key;
            }
            CheckLayout(dialog, c);
            QPushButton* cancel = dialog.findChild<QPushButton*>("CancelB");
            if (!cancel)
                cancel = dialog.findChild<QPushButton*>("Cancel");
            QTest::mouseClick(cancel, Qt::LeftButton, {}, cancel->rect().center());
            checked = true;
            return true;
        });
        EXPECT_EQ(filter->ShowModal(), plat::mrCancel) << c.name;
        EXPECT_TRUE(checked) << c.name;
    }
}
