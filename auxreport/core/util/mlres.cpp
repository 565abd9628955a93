#include "auxreport/core/util/mlres.h"

#include <QMetaProperty>

#include "platform/component/properties.h"
#include "platform/rtl/strings.h"

#include "auxreport/core/util/ui_texts.h"

namespace auxreport {

int TprMLRes::IndexOfComponent(const QObject* component) const
{
    for (size_t i = 0; i < links_.size(); ++i)
        if (links_[i].Component == component)
            return static_cast<int>(i);
    return -1;
}

void TprMLRes::AddLink(QObject* component, const std::string& propName, int resId)
{
    int index = IndexOfComponent(component);
    if (index < 0) {
        links_.push_back({component, {}});
        index = static_cast<int>(links_.size()) - 1;
        connect(component, &QObject::destroyed, this, [this](QObject* c) { ComponentDestroyed(c); });
    }
    links_[static_cast<size_t>(index)].Props.push_back({propName, resId});
}

void TprMLRes::ComponentDestroyed(QObject* component)
{
    std::erase_if(links_, [component](const TprMLResLink& l) {
        return l.Component.isNull() || l.Component.data() == component;
    });
}

namespace {

// The Qt property that shows a caption or hint on a widget of Qt's own classes.
const char* QtAlias(const QMetaObject* meta, const std::string& name)
{
    if (plat::SameText(name, "Hint"))
        return "toolTip";
    if (!plat::SameText(name, "Caption"))
        return nullptr;
    for (const char* candidate : {"text", "title"})
        if (meta->indexOfProperty(candidate) >= 0)
            return candidate;
    return "windowTitle";
}

// Writes a text into a string property; false when there is no such string property.
bool WriteText(QObject* c, const std::string& name, const std::string& text)
{
    const QMetaObject* meta = c->metaObject();
    if (const auto info = plat::FindPropInfo(meta, name)) {
        if (info->Kind != plat::TPropKind::String || !info->Writable())
            return false;
        plat::SetPropValue(c, name, QString::fromStdString(text));
        return true;
    }
    const char* alias = QtAlias(meta, name);
    const int index = alias ? meta->indexOfProperty(alias) : -1;
    if (index < 0)
        return false;
    const QMetaProperty p = meta->property(index);
    return p.metaType().id() == QMetaType::QString && p.write(c, QString::fromStdString(text));
}

} // namespace

void TprMLRes::ApplyTexts()
{
    for (const TprMLResLink& link : links_) {
        QObject* c = link.Component;
        if (!c)
            continue;
        for (const TprMLResProp& prop : link.Props) {
            const std::string text = prLoadStrRaw(prop.ResID);
            if (!text.empty())
                WriteText(c, prop.PropName, text);
        }
    }
}

} // namespace auxreport
