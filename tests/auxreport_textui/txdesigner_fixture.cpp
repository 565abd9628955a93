#include "txdesigner_fixture.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QTimer>
#include <QTest>
#include <QWindow>

#include "auxreport/core/util/messages.h"
#include "auxreport/core/util/settings_store.h"
#include "auxreport/designer/custom_designer_box.h"
#include "auxreport/text/tx_bands.h"
#include "auxreport/text/tx_command.h"
#include "auxreport/text/tx_line.h"
#include "auxreport/text/tx_memo.h"
#include "auxreport/text/tx_options.h"
#include "support/focus_keys.h"
#include "textui_fixture.h"

namespace testsupport {

using namespace auxreport;

void ClickPopupItem(std::function<QAction*(QMenu*)> pick)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, pick] {
        // The menu as the user sees it: shown on the screen, so the window system has also told
        // the program that it is up (a click before that, on a busy machine, would close the menu
        // before its activation arrives, which then takes the keyboard from the window).
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->windowHandle() || !menu->windowHandle()->isExposed())
            return;
        timer->stop();
        timer->deleteLater();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(pick(menu)).center());
    });
    timer->start(10);
}

void BuildPolishTemplate(TprTxReport& report)
{
    report.ClearTemplate();
    auto* page = static_cast<TprTxPage*>(report.InsertPage(0));
    page->SetName("Page1");
    page->SetColNum(40);
    page->SetLineNum(20);
    auto band = [&](TprBand* b, const char* name, int height) {
        b->SetName(name);
        b->SetPage(page);
        static_cast<TprCustomHBand*>(b)->Height = height;
        return b;
    };
    TprBand* title = band(new TprTxHTitleBand(&report), "Title", 6);
    TprBand* detail = band(new TprTxHDetailBand(&report), "Detail", 4);
    auto memo = [&](TprBand* b, const char* name, const std::string& text, int l, int t, int r, int bottom) {
        auto* m = new TprTxMemoObj(&report);
        m->SetName(name);
        m->SetBand(b);
        m->DRec()->SetRect(l, t, r, bottom);
        m->DefaultMemoVersion()->Memo.SetText(text);
        return m;
    };
    TprTxMemoObj* head = memo(title, "Naglowek", "Zestawienie wyposażenia", 1, 1, 31, 4);
    head->DefaultMemoVersion()->Borders = {186, 201, 205, 187, 186, 188, 205, 200};
    head->DefaultMemoVersion()->hAlign = TprMemoObjRecVersion::prhCenter;
    head->DefaultMemoVersion()->vAlign = TprMemoObjRecVersion::prvCenter;
    memo(detail, "Nazwa", "Biurko dębowe", 1, 0, 20, 1);
    memo(detail, "Miasto", "Łódź", 21, 0, 30, 1);
    auto* command = new TprTxCommandObj(&report);
    command->SetName("Polecenie");
    command->SetBand(title);
    command->DRec()->SetRect(34, 1, 35, 2);
    static_cast<TprTxCommandObjRecVersion*>(command->GetDefaultVersion())
        ->AddCommand(&prTxReportOptions().TxCommands(0));
    auto* line = new TprTxHLineObj(&report);
    line->SetName("Kreska");
    line->SetBand(detail);
    line->DRec()->SetRect(1, 2, 31, 3);
    report.SetTemplateModified(false);
}

TxDesignerHost::TxDesignerHost()
{
    InitTextUiTests();
    prSetIniFileName(Ini());
}

TxDesignerHost::~TxDesignerHost()
{
    delete Form.data();
    prSetIniFileName({});
}

void TxDesignerHost::Design()
{
    Report.DesignReport(false);
    Form = qobject_cast<TprTxDesignerForm*>(Report.DesignerForm());
    ASSERT_NE(Form, nullptr);
    QApplication::setActiveWindow(Form);
    for (int i = 0; i < 100 && QApplication::activeWindow() != Form; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    Panel()->DesignerBox()->setFocus();
    QApplication::processEvents();
}

bool TxDesignerHost::CloseWindow()
{
    if (!Form)
        return true;
    Form->Close();
    for (int i = 0; i < 20 && Form; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return Form.isNull();
}

QPoint TxDesignerHost::Middle(const TprDesignComponent* component) const
{
    return plat::ToQRect(Panel()->GetComponentRect(component)).center();
}

void TxDesignerHost::Click(QPoint boxPoint, Qt::KeyboardModifiers mods)
{
    QWidget* surface = Panel()->DesignerBox()->viewport();
    QTest::mouseClick(surface, Qt::LeftButton, mods, boxPoint);
    QApplication::processEvents();
}

QImage TxDesignerHost::Shot(const std::string& name) const
{
    const QImage shot = WindowShot(*Form);
    SaveShot(shot, QString::fromStdString(name));
    return shot;
}

} // namespace testsupport
