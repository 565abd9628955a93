// The designer window's page popup: Edit..., "Add child band", the component editor's items of
// the first selected object (made afresh at every popup), the clipboard and z-order commands and
// "Tab Order..." on dialog pages.
#include <QMenu>

#include "report/core/model/bands/band.h"
#include "report/core/model/pages/dialog_page.h"
#include "report/core/model/registries.h"
#include "report/core/forms/form_texts.h"
#include "report/core/resources/frx_res.h"
#include "report/core/resources/message_boxes.h"
#include "report/designer/dialogs/tab_order_editor.h"
#include "report/designer/window/designer_form.h"

namespace report {

void TfrxDesignerForm::BuildPagePopup()
{
    pagePopup_ = new QMenu(this);
    pagePopup_->setObjectName("PagePopup");
    pagePopup_->addAction(Action("EditCmd"));
    addChildBandItem_ = pagePopup_->addAction(QString::fromStdString(frxGetResText(2478)));
    addChildBandItem_->setObjectName("AddChildBandMI");
    connect(addChildBandItem_, &QAction::triggered, this, [this] { AddChildBand(); });
    pagePopup_->addSeparator();
    editorSeparator_ = pagePopup_->addSeparator();
    for (const char* name : {"CutCmd", "CopyCmd", "PasteCmd", "DeleteCmd", "SelectAllCmd"})
        pagePopup_->addAction(Action(name));
    pagePopup_->addSeparator();
    pagePopup_->addAction(Action("BringToFrontCmd"));
    pagePopup_->addAction(Action("SendToBackCmd"));
    tabOrderItem_ = pagePopup_->addAction(QString::fromStdString(frxGetResText(2404)));
    tabOrderItem_->setObjectName("TabOrderMI");
    connect(tabOrderItem_, &QAction::triggered, this, [this] { EditTabOrder(); });
    connect(pagePopup_, &QMenu::aboutToShow, this, [this] { FillPagePopup(); });
}

void TfrxDesignerForm::FillPagePopup()
{
    // The items of the last popup go.
    for (QAction* item : editorItems_)
        delete item;
    editorItems_.clear();
    TfrxComponent* first = SelectedObjects().empty() ? nullptr : SelectedObjects().front();
    auto* band = qobject_cast<TfrxBand*>(first);
    addChildBandItem_->setVisible(band && !qobject_cast<TfrxColumnFooter*>(band) && !qobject_cast<TfrxOverlay*>(band));
    tabOrderItem_->setVisible(qobject_cast<TfrxDialogPage*>(Page()) != nullptr);
    QMenu items;
    const std::unique_ptr<TfrxComponentEditor> editor =
        first ? frxGetComponentEditorRegistry().CreateEditor(first, this, &items) : nullptr;
    QAction* edit = Action("EditCmd");
    edit->setEnabled(editor && editor->HasEditor() && SelectedObjects().size() == 1);
    pagePopup_->setDefaultAction(edit->isEnabled() ? edit : nullptr);
    if (editor)
        editor->GetMenuItems();
    QAction* firstSeparator = pagePopup_->actions().at(2);
    firstSeparator->setVisible(!items.actions().isEmpty());
    for (QAction* item : items.actions()) {
        auto* copy = new QAction(item->text(), pagePopup_);
        copy->setSeparator(item->isSeparator());
        copy->setData(item->data());
        copy->setCheckable(item->isCheckable());
        copy->setChecked(item->isChecked());
        copy->setIcon(item->icon());
        copy->setObjectName("EditorItem");
        const int tag = item->data().toInt();
        const bool newState = !item->isChecked();
        connect(copy, &QAction::triggered, this, [this, tag, newState] { RunEditorItem(tag, newState); });
        pagePopup_->insertAction(editorSeparator_, copy);
        editorItems_.push_back(copy);
    }
}

void TfrxDesignerForm::RunEditorItem(int tag, bool checked)
{
    if (SelectedObjects().empty())
        return;
    const std::unique_ptr<TfrxComponentEditor> editor =
        frxGetComponentEditorRegistry().CreateEditor(SelectedObjects().front(), this, nullptr);
    if (editor && editor->Execute(tag, checked))
        SetModified(true);
}

void TfrxDesignerForm::AddChildBand()
{
    auto* band = SelectedObjects().empty() ? nullptr : qobject_cast<TfrxBand*>(SelectedObjects().front());
    if (!band || !Page())
        return;
    TfrxChild* oldChild = band->Child();
    InsertBand(14);
    auto* child = qobject_cast<TfrxChild*>(SelectedObjects().front());
    if (!child)
        return;
    band->SetChild(child);
    child->SetChild(oldChild);
    SetModified(true);
}

void TfrxDesignerForm::EditTabOrder()
{
    if (!qobject_cast<TfrxDialogPage*>(Page()))
        return;
    // No control of the page has a window to order: the dialog would list nothing.
    if (const TfrxComponent* parent = frxTabOrderParent(*this); !parent || !frxHasWindowedControls(*parent)) {
        frxShowInfoMessage(ResText("dsNoDialogControls"));
        return;
    }
    TfrxTabOrderEditorForm editor(this);
    if (editor.Execute())
        SetModified(true);
    ReloadObjects();
}

} // namespace report
