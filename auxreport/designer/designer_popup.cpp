// The popup menu of a designer panel, built anew each time it opens, and the "&File" and
// "&Page" submenus that designer windows add to their menus too.
#include <QMenu>

#include "auxreport/core/forms/menu_routines.h"
#include "auxreport/core/forms/pr_form.h"
#include "auxreport/core/generation/custom_page.h"
#include "auxreport/core/generation/custom_report.h"
#include "auxreport/core/model/registries.h"
#include "auxreport/core/util/ui_texts.h"
#include "auxreport/designer/custom_designer_panel.h"
#include "auxreport/designer/links_form.h"
#include "auxreport/preview/custom_preview.h"
#include "auxreport/preview/designer_functions.h"

namespace auxreport {

QAction* TprCustomDesignerPanel::AddMenuCommand(QMenu* popup, QMenu* menu, int id, const char* bitmap,
                                               const char* shortCut, bool enabled, bool checked,
                                               std::function<void()> run)
{
    // An error the command raises is shown.
    return prAddPopupMenuItemByStrID(
        popup, menu, id, bitmap, [run = std::move(run)](QAction*) { prRunCommand(run); }, shortCut, 0, enabled,
        checked);
}

void TprCustomDesignerPanel::PopupMenuAt(const QPoint& globalPos)
{
    // A fresh menu each time: the items and submenus of the last opening go with the old one.
    if (popupMenu_)
        popupMenu_->deleteLater();
    popupMenu_ = new QMenu(this);
    popupMenu_->setObjectName("PopupMenu");
    AddEditMenuItems(popupMenu_);
    popupMenu_->popup(globalPos);
}

void TprCustomDesignerPanel::AddEditMenuItems(QMenu* popup)
{
    prClearPopupMenu(popup);
    if (GetSelectedCount() == 1) {
        GetSelectedObject(0)->DsgnDefinePopupMenu(popup);
        if (!popup->actions().isEmpty())
            popup->addSeparator();
    }
    auto item = [this, popup](int id, const char* bitmap, const char* shortCut, bool enabled, bool checked,
                              std::function<void()> run) {
        return AddMenuCommand(popup, nullptr, id, bitmap, shortCut, enabled, checked, std::move(run));
    };
    item(70, "CUT", "Ctrl+X", CanCut(), false, [this] { CutToClipboard(); });
    item(68, "COPY", "Ctrl+C", CanCopy(), false, [this] { CopyToClipboard(); });
    item(69, "PASTE", "Ctrl+V", CanPaste(), false, [this] { PasteFromClipboard(); });
    popup->addSeparator();
    item(16, "DELETE", "Ctrl+Del", CanDelete(), false, [this] { DeleteSelectedObjects(); });
    popup->addSeparator();
    item(76, "OBJLINKS", "", true, ObjLinksFormVisible(), [this] { SetObjLinksFormVisible(!ObjLinksFormVisible()); });
    item(278, "POSSIZE", "", true, PosSizeFormVisible(), [this] { SetPosSizeFormVisible(!PosSizeFormVisible()); });
    item(80, "PROPERTIES", "Alt+Enter", true, PropsFormVisible(), [this] { SetPropsFormVisible(true); });
    item(81, "INPLACEEDIT", "Ctrl+Enter", CanInplaceEdit(), false, [this] {
        if (GetSelectedCount() > 0)
            if (auto* object = qobject_cast<TprObj*>(GetSelectedObject(0)))
                InplaceEditObject(object);
    });
    popup->addSeparator();
    item(-442, "FIND", "Ctrl+F", true, FindFormVisible(), [this] { SetFindFormVisible(!FindFormVisible()); });

    TprCustomReport* report = GetReport();
    if (report && ActivePageIndex() != -1 && (PopupInsertObjectMenu || PopupInsertBandMenu)) {
        popup->addSeparator();
        if (PopupInsertObjectMenu) {
            QMenu* insert = popup->addMenu(QString::fromStdString(prLoadStr(257)));
            insert->setObjectName("InsertObjectMenu");
            prFillInsertObjectMenu(insert, report, InsertingObjClass, [this](int tag) {
                InsertingObjClass = tag == 1 ? std::string() : prObjRegInfos().at(static_cast<size_t>(tag - 2)).ClassName;
                if (OnInsertingObjectChanged)
                    OnInsertingObjectChanged(this);
            });
        }
        if (PopupInsertBandMenu) {
            QMenu* insert = popup->addMenu(QString::fromStdString(prLoadStr(21)));
            insert->setObjectName("InsertBandMenu");
            for (int type = 0; type < 18; ++type)
                prAddPopupMenuItemByStrID(
                    popup, insert, -200 - type, "",
                    [this, type](QAction*) { prRunCommand([this, type] { InsertBand(static_cast<TprBandType>(type)); }); },
                    "", type, true, false);
        }
    }
    if (PopupMainMenu) {
        popup->addSeparator();
        QMenu* mainMenu = popup->addMenu(QString::fromStdString(prLoadStr(-436)));
        mainMenu->setObjectName("MainMenuItems");
        AddMainMenuItems(popup, mainMenu);
    }
}

QAction* TprCustomDesignerPanel::AddMainMenuItems(QMenu* popup, QMenu* parent)
{
    TprCustomReport* report = GetReport();
    const bool hasReport = report != nullptr;
    const int pages = report ? report->GetPagesCount() : 0;
    const bool validPage = activePageIndex_ >= 0 && activePageIndex_ < pages;
    QMenu* under = parent ? parent : popup;
    QMenu* file = under->addMenu(QString::fromStdString(prLoadStr(248)));
    file->setObjectName("FileMenu");
    QMenu* page = under->addMenu(QString::fromStdString(prLoadStr(251)));
    page->setObjectName("PageMenu");
    auto item = [this, popup](QMenu* menu, int id, const char* bitmap, const char* shortCut, bool enabled,
                              std::function<void()> run) {
        return AddMenuCommand(popup, menu, id, bitmap, shortCut, enabled, false, std::move(run));
    };
    item(file, 48, "NEW", "Ctrl+N", hasReport, [this] { NewTemplate(); });
    item(file, 50, "OPEN", "Ctrl+O", hasReport, [this] { OpenTemplate(); });
    item(file, 52, "SAVE", "Ctrl+S", hasReport, [this] { SaveTemplate(); });
    item(file, 54, "SAVEAS", "", hasReport, [this] { SaveTemplateAs(); });
    file->addSeparator();
    item(file, 67, "", "", hasReport, [this] { EditReportParams(); });
    item(file, 66, "PAGEPARAMS", "", validPage, [this] { EditPageParams(ActivePageIndex()); });
    file->addSeparator();
    item(file, 64, "PREVIEW", "", hasReport, [this] { PreviewReport(); });
    item(file, 65, "PRINT", "", hasReport, [this] { PrintReport(); });
    item(page, 71, "NEWPAGE", "", hasReport, [this] { InsertPage(ActivePageIndex()); });
    item(page, 72, "DELPAGE", "", pages > 1, [this] { DeletePage(ActivePageIndex()); });
    item(page, 66, "PAGEPARAMS", "", validPage, [this] { EditPageParams(ActivePageIndex()); });
    page->addSeparator();
    item(page, 73, "NEXTPAGE", "", pages > 0, [this] { NextPage(); });
    return item(page, 74, "PRIORPAGE", "", pages > 0, [this] { PriorPage(); });
}

QMenu* TprCustomDesignerPanel::AddEditMainMenu(QMenu* popup, QMenu* parent,
                                               const std::function<void(QMenu* edit)>& addMiddle)
{
    QMenu* edit = parent->addMenu(QString::fromStdString(prLoadStr(249)));
    edit->setObjectName("EditMenu");
    const bool selected = GetSelectedCount() > 0, hasReport = GetReport() != nullptr;
    AddMenuCommand(popup, edit, 79, "BRINGTOFRONT", "", selected, false, [this] { BringSelectedToFront(); });
    AddMenuCommand(popup, edit, 78, "SENDTOBACK", "", selected, false, [this] { SendSelectedToBack(); });
    edit->addSeparator();
    addMiddle(edit);
    AddMenuCommand(popup, edit, 57, "GROUPS", "", hasReport, false, [this] { EditGroups(); });
    AddMenuCommand(popup, edit, 59, "FUNC", "", hasReport, false, [this] { EditValues(); });
    AddMenuCommand(popup, edit, 470, "VARIABLES", "", hasReport, false, [this] { EditVariables(); });
    return edit;
}

// ---- Tool windows ----

TprToolWindowForm* TprCustomDesignerPanel::CreateObjLinksForm()
{
    auto* form = new TprObjLinksForm(this);
    form->AfterCreate();
    form->SetOpacity(OpacityObjectLinksForm());
    return form;
}

TprToolWindowForm* TprCustomDesignerPanel::ObjLinksForm()
{
    if (!objLinksForm_)
        objLinksForm_ = CreateObjLinksForm();
    return objLinksForm_;
}

TprToolWindowForm* TprCustomDesignerPanel::PosSizeForm()
{
    if (!posSizeForm_)
        posSizeForm_ = CreatePosSizeForm();
    return posSizeForm_;
}

bool TprCustomDesignerPanel::ObjLinksFormVisible() const
{
    return objLinksForm_ && objLinksForm_->isVisible();
}

bool TprCustomDesignerPanel::PosSizeFormVisible() const
{
    return posSizeForm_ && posSizeForm_->isVisible();
}

void TprCustomDesignerPanel::SetObjLinksFormVisible(bool visible)
{
    ShowToolForm(visible ? ObjLinksForm() : objLinksForm_.data(), visible);
}

void TprCustomDesignerPanel::SetPosSizeFormVisible(bool visible)
{
    ShowToolForm(visible ? PosSizeForm() : posSizeForm_.data(), visible);
}

void TprCustomDesignerPanel::UpdateToolForms()
{
    for (TprToolWindowForm* form : {objLinksForm_.data(), posSizeForm_.data(), propsForm_.data(), findForm_.data()})
        if (form && form->isVisible())
            form->UpdateInfo();
}

} // namespace auxreport
