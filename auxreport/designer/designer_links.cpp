// The object-links button of the design box, its menu, and the removal of links.
#include <QMenu>

#include "auxreport/core/forms/menu_routines.h"
#include "auxreport/core/generation/band.h"
#include "auxreport/core/generation/report_obj.h"
#include "auxreport/core/util/ui_texts.h"
#include "auxreport/designer/band_strips.h"
#include "auxreport/designer/custom_designer_box.h"
#include "auxreport/designer/custom_designer_panel.h"
#include "platform/component/classes.h"

namespace auxreport {

namespace {

std::string LinkedObjectCaption(const TprObj* obj)
{
    std::string text;
    obj->GetDesc(text);
    const QString q = QString::fromStdString(text);
    return q.size() > 40 ? (q.left(40) + "...").toStdString() : text;
}

} // namespace

void TprCustomDesignerPanel::UpdateLinksButton(TprObj* object)
{
    if (!object) {
        if (linksButton_)
            linksButton_->hide();
        linksButtonObject_ = nullptr;
        return;
    }
    if (!linksButton_) {
        linksButton_ = new TprObjectLinksButton(box_->viewport());
        connect(linksButton_, &QPushButton::clicked, this, [this] {
            if (linksButtonObject_)
                PopupObjectLinksMenu(linksButtonObject_,
                                     linksButton_->mapToGlobal(QPoint(0, linksButton_->height())));
        });
    }
    linksButtonObject_ = object;
    const plat::TRect r = GetComponentRect(object);
    linksButton_->move(std::max(r.Left, 0), std::max(r.Top, 0));
    linksButton_->show();
    linksButton_->raise();
}

void TprCustomDesignerPanel::PopupObjectLinksMenu(TprObj* object, const QPoint& globalPos)
{
    setFocus(Qt::OtherFocusReason);
    if (!linksMenu_) {
        linksMenu_ = new QMenu(this);
        linksMenu_->setObjectName("LinksPopup");
    }
    prClearPopupMenu(linksMenu_);
    for (QMenu* sub : linksMenu_->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        sub->deleteLater();
    object->DsgnDefinePopupMenu(linksMenu_);
    if (!linksMenu_->actions().isEmpty())
        linksMenu_->addSeparator();
    QPointer<TprObj> source(object);
    for (int kind = 0; kind < 4; ++kind)
        prAddPopupMenuItemByStrID(
            linksMenu_, nullptr, -425 - kind, "",
            [this, source, kind](QAction*) {
                if (source)
                    box_->StartLink(source, kind);
            },
            "", kind, true, false);
    const bool linked = !object->LeftObjs.Empty() || !object->TopObjs.Empty() || !object->WidthObjs.Empty() ||
                        !object->HeightObjs.Empty();
    if (linked) {
        QMenu* remove = linksMenu_->addMenu(QString::fromStdString(prLoadStr(17)));
        remove->setObjectName("DeleteLinkMenu");
        for (int kind : {TprObj::ltLeft, TprObj::ltTop, TprObj::ltWidth, TprObj::ltHeight}) {
            const TprObjs& list = object->LinkList(kind);
            if (!list.Empty() && !remove->actions().isEmpty() && !remove->actions().last()->isSeparator())
                remove->addSeparator();
            for (TprObj* other : list) {
                QPointer<TprObj> target(other);
                prAddPopupMenuItem(
                    linksMenu_, remove, LinkedObjectCaption(other), plat::RegisteredClassName(other),
                    [this, source, target](QAction*) {
                        if (!source || !target)
                            return;
                        for (int k : {TprObj::ltLeft, TprObj::ltTop, TprObj::ltWidth, TprObj::ltHeight})
                            if (source->LinkList(k).Contains(target)) {
                                RemoveObjectLink(source, k, target);
                                return;
                            }
                    },
                    "", 0, true, false);
            }
        }
    }
    linksMenu_->popup(globalPos);
}

void TprCustomDesignerPanel::RemoveObjectLink(TprObj* object, int linkKind, TprObj* linked)
{
    if (!object || !linked || !object->LinkList(linkKind).Contains(linked))
        return;
    box_->HideSelection();
    object->LinkList(linkKind).Remove(linked);
    box_->ShowSelection();
    box_->RepaintAll();
    UpdateToolForms();
    NotifyTemplateChanged(true);
}

void TprCustomDesignerPanel::RemoveBandLink(TprBand* band, TprObj* linked)
{
    if (!band || !linked || !band->ResizeObjs.Contains(linked))
        return;
    box_->HideSelection();
    band->ResizeObjs.Remove(linked);
    box_->ShowSelection();
    box_->RepaintAll();
    UpdateToolForms();
    NotifyTemplateChanged(true);
}

} // namespace auxreport
