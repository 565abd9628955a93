#include "designer_dialogs_fixture.h"

#include "designer_trees_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "platform/printing/paper.h"
#include "report/core/model/pages/dialog_page.h"
#include "report/core/util/messages.h"
#include "report/designer/startup.h"
#include "support/focus_keys.h"

using namespace report;

namespace dialogtest {

TDialogsReport::TDialogsReport()
{
    frxStartUpDesigner();
    report = std::make_unique<TfrxReport>();
    report->SetName("Report");
    report->SetIniFile(settings.file("designer.ini"));
    auto* dataPage = new TfrxDataPage(report.get());
    dataPage->SetName("Data");
    orders = designertest::AddDataSet(*report, dataPage, "Orders", "Number\nAmount");
    customers = designertest::AddDataSet(*report, dataPage, "Customers", "Name\nCountry");
    page = new TfrxReportPage(report.get());
    page->SetName("Page1");
    page->SetPaperSizeWidthHeight(plat::kPaperA4, 210, 297);
    page->SetLeftMargin(10);
    page->SetRightMargin(10);
    page->SetTopMargin(10);
    page->SetBottomMargin(10);
    masterData = new TfrxMasterData(page);
    masterData->SetName("MasterData1");
    masterData->SetBounds(0, 40, 718, 20);
    masterData->SetDataSet(orders);
    memo = new TfrxMemoView(masterData);
    memo->SetName("Memo1");
    memo->SetBounds(0, 0, 300, 20);
    designer = std::make_unique<TDialogsDesigner>(report.get());
    designer->SetCurrentPage(page);
}

TDialogsReport::~TDialogsReport()
{
    designer.reset();
}

TDialogMessages::TDialogMessages()
{
    frxSetMessageBoxHook([this](const std::string& text, const std::string&, int flags) {
        texts.push_back(text);
        return (flags & 0x0F) == MB_YESNO ? IDYES : IDOK;
    });
}

TDialogMessages::~TDialogMessages()
{
    frxSetMessageBoxHook(nullptr);
}

QImage DialogShot(QWidget& window, const QString& name)
{
    const QImage shot = testsupport::WindowShot(window);
    EXPECT_TRUE(testsupport::SaveShot(shot, name));
    return shot;
}

void TypeInto(QWidget& dialog, QWidget* box, const QString& text)
{
    QWidget* target = box;
    if (auto* combo = qobject_cast<QComboBox*>(box))
        target = combo->lineEdit();
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(5, target->height() / 2));
    testsupport::KeyToFocus(dialog, Qt::Key_A, Qt::ControlModifier);
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            testsupport::TypeToFocus(dialog, QString(c));
        else
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void ClickControl(QWidget* widget)
{
    // Check boxes and radio buttons take clicks on their box and caption only.
    const bool boxed = qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget);
    const QPoint at = boxed ? QPoint(6, widget->height() / 2) : widget->rect().center();
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    QApplication::processEvents();
}

} // namespace dialogtest
