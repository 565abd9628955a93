#include "auxreport/preview/designer_functions.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QActionGroup>
#include <QMenu>
#include <QToolBar>

#include "auxreport/core/forms/menu_routines.h"
#include "auxreport/core/generation/band.h"
#include "auxreport/core/generation/custom_report.h"
#include "auxreport/core/model/registries.h"
#include "auxreport/core/text/findreplace.h"
#include "auxreport/core/util/ui_texts.h"
#include "auxreport/core/generation/report_obj.h"
#include "auxreport/core/model/obj_rec.h"
#include "auxreport/preview/preview_icons.h"
#include "auxreport/preview/vgr_buttons.h"
#include "platform/component/properties.h"

namespace auxreport {

std::vector<TprCommonPropValue> prGetObjectsCommonPropValues(const std::vector<QObject*>& objects,
                                                             const std::vector<std::string>& paths)
{
    struct TPath {
        TprPropPathReader Reader;
        bool Any = false, Differ = false;
        QVariant Common;
    };
    std::vector<TPath> read;
    read.reserve(paths.size());
    for (const std::string& path : paths)
        read.push_back({TprPropPathReader(path), false, false, QVariant()});
    size_t open = read.size();
    QVariant v;
    for (auto object = objects.begin(); object != objects.end() && open > 0; ++object)
        for (TPath& p : read) {
            if (p.Differ || !p.Reader.Read(*object, v))
                continue;
            if (p.Any && v != p.Common) {
                p.Differ = true;
                --open;
                continue;
            }
            p.Common = std::move(v);
            p.Any = true;
        }
    std::vector<TprCommonPropValue> values(read.size());
    for (size_t i = 0; i < read.size(); ++i)
        if (read[i].Any && !read[i].Differ)
            values[i] = {true, std::move(read[i].Common)};
    return values;
}

bool prGetObjectsCommonPropValue(const std::vector<QObject*>& objects, const std::string& path, QVariant& value)
{
    TprCommonPropValue common = std::move(prGetObjectsCommonPropValues(objects, {path}).front());
    value = common.Common ? std::move(common.Value) : QVariant();
    return common.Common;
}

QVariant prGetObjectsPropValueDef(const std::vector<QObject*>& objects, const std::string& path, const QVariant& def)
{
    QVariant value;
    return prGetObjectsCommonPropValue(objects, path, value) ? value : def;
}

int prGetObjectsBoolPropState(const std::vector<QObject*>& objects, const std::string& path)
{
    QVariant value;
    if (!prGetObjectsCommonPropValue(objects, path, value))
        return Qt::PartiallyChecked;
    return value.toBool() ? Qt::Checked : Qt::Unchecked;
}

void prGetObjectsDefVersions(const std::vector<TprDesignComponent*>& objects, std::vector<TprObjRecVersion*>& versions)
{
    versions.clear();
    for (TprDesignComponent* component : objects)
        if (auto* object = dynamic_cast<TprObj*>(component))
            if (TprObjRecVersion* v = object->DRec()->Version(object->DRec()->DefVersion))
                versions.push_back(v);
}

void prInitColorButtons(const std::vector<TvgrColorButton*>& buttons)
{
    for (TvgrColorButton* button : buttons) {
        button->OtherString = prLoadStr(-403);
        button->TransparentString = prLoadStr(-404);
    }
}

void prLoadBorderControls(const std::vector<QObject*>& objects, QCheckBox* show, QComboBox* style, QSpinBox* width,
                          TvgrColorButton* color, const std::string& prefix)
{
    show->setTristate(true);
    show->setCheckState(static_cast<Qt::CheckState>(prGetObjectsBoolPropState(objects, prefix + "Border.Show")));
    style->setCurrentIndex(prGetObjectsPropValueDef(objects, prefix + "Border.Style", -1).toInt());
    width->setValue(prGetObjectsPropValueDef(objects, prefix + "Border.Width", 0).toInt());
    color->SetSelectedColor(static_cast<plat::TColor>(
        prGetObjectsPropValueDef(objects, prefix + "Border.Color", static_cast<int>(kvgrValuesDiffer)).toInt()));
}

void prApplyBorderControls(const std::vector<QObject*>& objects, QCheckBox* show, QComboBox* style, QSpinBox* width,
                           TvgrColorButton* color, const std::string& prefix)
{
    if (show)
        prSetObjectsPropValue(objects, prefix + "Border.Show", show->checkState() == Qt::Checked,
                              show->checkState() == Qt::PartiallyChecked);
    if (style)
        prSetObjectsPropValue(objects, prefix + "Border.Style", style->currentIndex(), style->currentIndex() < 0);
    if (width)
        prSetObjectsPropValue(objects, prefix + "Border.Width", static_cast<int16_t>(width->value()),
                              width->value() == 0);
    if (color) {
        const plat::TColor c = color->SelectedColor();
        prSetObjectsPropValue(objects, prefix + "Border.Color",
                              static_cast<int>(c == kvgrTransparent ? plat::clNone : c), c == kvgrValuesDiffer);
    }
}

void prSelectComboByObjectsProp(QComboBox* combo, const std::vector<QObject*>& objects, const std::string& path)
{
    QVariant value;
    if (!prGetObjectsCommonPropValue(objects, path, value)) {
        combo->setCurrentIndex(-1);
        return;
    }
    const QString text = value.toString();
    combo->setCurrentIndex(text.isEmpty() ? 0 : combo->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive));
}

std::string prGetComboSelectedText(const QComboBox* combo)
{
    return combo->currentIndex() <= 0 ? std::string() : combo->currentText().toStdString();
}

QObject* prGetComboSelectedObject(const QComboBox* combo)
{
    return combo->currentIndex() < 0 ? nullptr : combo->currentData().value<QObject*>();
}

void prSetObjectsPropValue(const std::vector<QObject*>& objects, const std::string& path, const QVariant& value,
                           bool skip)
{
    if (skip)
        return;
    for (QObject* object : objects)
        if (const std::optional<TprFoundProp> found = prFindPropByPath(object, path)) {
            if (found->Prop.Kind != plat::TPropKind::Object) {
                plat::SetPropValue(found->Holder, found->Prop, value);
                continue;
            }
            // A reference: the object (or none) as a value of the property's own pointer type,
            // written only when the object is of the property's class.
            QObject* target = value.value<QObject*>();
            const QMetaType type = found->Prop.Meta.metaType();
            if (target && !target->metaObject()->inherits(type.metaObject()))
                continue;
            found->Prop.Meta.write(found->Holder, QVariant(type, &target));
        }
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
