#include "report/core/model/registries.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"
#include "report/core/model/component.h"

namespace report {

void TfrxComponentEditor::AddMenuItem(const std::string& caption, int tag, bool checked)
{
    if (!menu_)
        return;
    if (caption == "-") {
        menu_->addSeparator();
        return;
    }
    QAction* item = menu_->addAction(QString::fromStdString(caption));
    item->setData(tag);
    item->setCheckable(checked);
    item->setChecked(checked);
}

namespace {

template <class Item>
const Item& ItemAt(const std::vector<Item>& items, int index)
{
    if (index < 0 || index >= static_cast<int>(items.size()))
        throw plat::EListError("List index out of bounds (" + std::to_string(index) + ")");
    return items[static_cast<size_t>(index)];
}

uint8_t PageKindMaskOf(const QMetaObject* meta)
{
    // By name: classes of these names from other libraries (the database components) count too.
    if (frxInheritsFrom(meta, "TfrxDataSet") || frxInheritsFrom(meta, "TfrxCustomDatabase"))
        return frxDataPageMask;
    if (frxInheritsFrom(meta, "TfrxDialogControl") || frxInheritsFrom(meta, "TfrxDialogComponent"))
        return frxDialogPageMask;
    return frxReportPageMask;
}

bool Inherits(const QObject* object, const QMetaObject* meta)
{
    return object && meta && object->metaObject()->inherits(meta);
}

} // namespace

// --- objects ------------------------------------------------------------------------------------

const TfrxObjectItem& TfrxObjectCollection::GetItem(int index) const
{
    return ItemAt(items_, index);
}

void TfrxObjectCollection::RegisterCategory(const std::string& categoryName, const plat::TBitmap* bitmap,
                                            const std::string& hintKey, int imageIndex)
{
    TfrxObjectItem item;
    item.ButtonBmp = bitmap;
    item.ButtonImageIndex = imageIndex;
    item.ButtonHint = hintKey;
    item.CategoryName = categoryName;
    items_.push_back(std::move(item));
}

void TfrxObjectCollection::RegisterObject(const TfrxComponentClass& cls, const plat::TBitmap* bitmap,
                                          const std::string& hintKey, const std::string& categoryName, int flags,
                                          int imageIndex, uint8_t pageKindMask)
{
    for (const TfrxObjectItem& item : items_)
        if (cls && item.ClassRef == cls && item.Flags == flags)
            return;
    if (cls)
        frxRegisterClass(cls);
    TfrxObjectItem item;
    item.ClassRef = cls;
    item.ButtonBmp = bitmap;
    item.ButtonImageIndex = imageIndex;
    item.ButtonHint = hintKey;
    item.CategoryName = categoryName;
    item.Flags = flags;
    item.PageKindMask = (cls && pageKindMask == 0) ? PageKindMaskOf(cls.Meta) : pageKindMask;
    items_.push_back(std::move(item));
}

void TfrxObjectCollection::UnregisterObject(const TfrxComponentClass& cls)
{
    std::erase_if(items_, [&](const TfrxObjectItem& item) { return item.ClassRef == cls; });
}

// --- component editors ---------------------------------------------------------------------------

const TfrxComponentEditorItem& TfrxComponentEditorCollection::GetItem(int index) const
{
    return ItemAt(items_, index);
}

void TfrxComponentEditorCollection::Register(const QMetaObject* componentClass, TfrxComponentEditorClass editorClass)
{
    items_.push_back({componentClass, std::move(editorClass)});
}

std::unique_ptr<TfrxComponentEditor> TfrxComponentEditorCollection::CreateEditor(TfrxComponent* component,
                                                                                 TfrxCustomDesigner* designer,
                                                                                 QMenu* menu) const
{
    const QObject* object = component;
    const TfrxComponentEditorItem* found = nullptr;
    for (const TfrxComponentEditorItem& item : items_) {
        if (object && item.ComponentClass == object->metaObject()) {
            found = &item;
            break;
        }
        if (Inherits(object, item.ComponentClass))
            found = &item;
    }
    if (!found || !found->ComponentEditor)
        return nullptr;
    return found->ComponentEditor(component, designer, menu);
}

// --- property editors ----------------------------------------------------------------------------

const TfrxPropertyEditorItem& TfrxPropertyEditorCollection::GetItem(int index) const
{
    return ItemAt(items_, index);
}

void TfrxPropertyEditorCollection::Register(const std::string& propertyType, const QMetaObject* componentClass,
                                            const std::string& propertyName, TfrxPropertyEditorClass editorClass)
{
    items_.push_back({propertyType, componentClass, propertyName, std::move(editorClass)});
}

void TfrxPropertyEditorCollection::RegisterEventEditor(TfrxPropertyEditorClass editorClass)
{
    items_.push_back({{}, nullptr, {}, std::move(editorClass)});
    eventEditorItem_ = Count() - 1;
}

int TfrxPropertyEditorCollection::FindEditorIndex(const std::string& propertyType, const QObject* object,
                                                  const std::string& propertyName) const
{
    const std::string lower = plat::LowerCase(propertyType);
    if (lower.starts_with("tfrx") && lower.ends_with("event"))
        return eventEditorItem_;
    int result = -1;
    for (int i = Count() - 1; i >= 0; --i) {
        const TfrxPropertyEditorItem& item = items_[static_cast<size_t>(i)];
        if (!item.ComponentClass) {
            if (item.PropertyType != propertyType)
                continue;
            if (item.PropertyName.empty()) {
                result = i;
            } else if (plat::SameText(item.PropertyName, propertyName)) {
                return i;
            }
        } else if (!item.PropertyName.empty() && Inherits(object, item.ComponentClass) &&
                   plat::SameText(item.PropertyName, propertyName)) {
            return i;
        }
    }
    return result;
}

// --- export filters and wizards -------------------------------------------------------------------

const TfrxExportFilterItem& TfrxExportFilterCollection::GetItem(int index) const
{
    return ItemAt(items_, index);
}

void TfrxExportFilterCollection::Register(TfrxCustomExportFilter* filter)
{
    if (!filter || std::any_of(items_.begin(), items_.end(), [&](auto& i) { return i.Filter == filter; }))
        return;
    items_.push_back({filter});
}

void TfrxExportFilterCollection::Unregister(TfrxCustomExportFilter* filter)
{
    std::erase_if(items_, [&](const TfrxExportFilterItem& i) { return i.Filter == filter; });
}

const TfrxWizardItem& TfrxWizardCollection::GetItem(int index) const
{
    return ItemAt(items_, index);
}

void TfrxWizardCollection::Register(const TfrxWizardClass& cls, int imageIndex, const plat::TBitmap* bitmap,
                                    bool isToolbarWizard)
{
    if (std::any_of(items_.begin(), items_.end(), [&](auto& i) { return i.ClassRef.Name == cls.Name; }))
        return;
    items_.push_back({cls, bitmap, imageIndex, isToolbarWizard});
}

void TfrxWizardCollection::SetButtonImageIndex(int index, int imageIndex)
{
    ItemAt(items_, index);
    items_[static_cast<size_t>(index)].ButtonImageIndex = imageIndex;
}

void TfrxWizardCollection::Unregister(const std::string& className)
{
    std::erase_if(items_, [&](const TfrxWizardItem& i) { return i.ClassRef.Name == className; });
}

// --- accessors ------------------------------------------------------------------------------------

TfrxObjectCollection& frxGetObjectRegistry()
{
    static TfrxObjectCollection registry;
    return registry;
}

TfrxComponentEditorCollection& frxGetComponentEditorRegistry()
{
    static TfrxComponentEditorCollection registry;
    return registry;
}

TfrxPropertyEditorCollection& frxGetPropertyEditorRegistry()
{
    static TfrxPropertyEditorCollection registry;
    return registry;
}

TfrxExportFilterCollection& frxGetExportFilterRegistry()
{
    static TfrxExportFilterCollection registry;
    return registry;
}

TfrxWizardCollection& frxGetWizardRegistry()
{
    static TfrxWizardCollection registry;
    return registry;
}

} // namespace report
