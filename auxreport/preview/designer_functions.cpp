#include "auxreport/preview/designer_functions.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QToolBar>

#include "auxreport/core/forms/menu_routines.h"
#include "auxreport/core/generation/band.h"
#include "auxreport/core/generation/custom_report.h"
#include "auxreport/core/model/registries.h"
#include "auxreport/core/text/findreplace.h"
#include "auxreport/core/util/ui_texts.h"
#include "auxreport/preview/preview_icons.h"
#include "platform/component/properties.h"

namespace auxreport {

QVariant prGetObjectsPropValueDef(const std::vector<QObject*>& objects, const std::string& path, const QVariant& def)
{
    QVariant common;
    bool any = false;
    for (QObject* object : objects) {
        const std::optional<TprFoundProp> found = prFindPropByPath(object, path);
        if (!found)
            continue;
        const QVariant value = plat::GetPropValue(found->Holder, found->Prop.Name);
        if (any && value != common)
            return def;
        common = value;
        any = true;
    }
    return any ? common : def;
}

void prSetObjectsPropValue(const std::vector<QObject*>& objects, const std::string& path, const QVariant& value,
                           bool skip)
{
    if (skip)
        return;
    for (QObject* object : objects)
        if (const std::optional<TprFoundProp> found = prFindPropByPath(object, path))
            plat::SetPropValue(found->Holder, found->Prop, value);
}

void prFillInsertObjectMenu(QMenu* menu, const TprCustomReport* report, const std::string& currentClass,
                            const std::function<void(int tag)>& onClick)
{
    auto click = [onClick](QAction* action) { onClick(action->data().toInt()); };
    prAddPopupMenuItemByStrID(menu, nullptr, -437, "OBJARROW", click, "", 1, true, currentClass.empty());
    if (!report)
        return;
    prAddPopupMenuItemByStrID(menu, nullptr, 0, "", nullptr, "", 0, true, false);
    const auto& infos = prObjRegInfos();
    for (int index : prObjRegIndexes(report)) {
        const TprObjRegInfo& info = infos[static_cast<size_t>(index)];
        prAddPopupMenuItemByStrID(menu, nullptr, info.CaptionResID, info.ClassName, click, "", index + 2, true,
                                  info.ClassName == currentClass);
    }
}

void prFillInsertObjectToolBar(const TprCustomReport* report, QToolBar* toolBar,
                               const std::function<void(int index)>& onClick)
{
    if (!report)
        return;
    const auto& infos = prObjRegInfos();
    for (int index : prObjRegIndexes(report)) {
        const TprObjRegInfo& info = infos[static_cast<size_t>(index)];
        QAction* action = toolBar->addAction(QString::fromStdString(prLoadStr(info.CaptionResID)));
        action->setObjectName(QString::fromStdString("b" + info.ClassName));
        action->setToolTip(QString::fromStdString(prLoadStr(info.HintResID)));
        action->setCheckable(true);
        action->setData(index);
        QPixmap picture;
        if (prLoadResBitmapDef(picture, info.ClassName, "TprDefaultObjResName"))
            action->setIcon(QIcon(picture));
        QObject::connect(action, &QAction::triggered, toolBar, [onClick, index] { onClick(index); });
    }
}

void prFillInsertBandMenu(QMenu* menu, const std::function<bool(TprBandType)>& hasBandClass,
                          const std::function<void(TprBandType)>& onClick)
{
    for (int kind = 0; kind < kBandTypeCount; ++kind) {
        const auto type = static_cast<TprBandType>(kind);
        QAction* item = prAddPopupMenuItem(menu, nullptr, prBandTypeCaption(type), "",
                                           [onClick](QAction* a) { onClick(static_cast<TprBandType>(a->data().toInt())); },
                                           "", kind, hasBandClass(type), false);
        item->setIcon(prBandTypeIcon(type));
    }
}

void prSetToolBarEnabled(QToolBar* toolBar, bool enabled)
{
    for (QAction* action : toolBar->actions())
        action->setEnabled(enabled);
    for (QWidget* child : toolBar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setEnabled(enabled);
}

} // namespace auxreport
