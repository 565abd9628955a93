#include "auxreport/core/forms/menu_routines.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QToolButton>
#include <map>

#include "auxreport/core/expr/function_table.h"
#include "auxreport/core/util/ui_texts.h"
#include "platform/component/classes.h"
#include "platform/component/component.h"
#include "platform/rtl/strings.h"

namespace auxreport {

namespace {

std::string ShortCaption(const std::string& caption)
{
    if (plat::Utf8Length(caption) <= 40)
        return caption;
    size_t pos = 0;
    char32_t ch;
    for (int i = 0; i < 40; ++i)
        plat::Utf8Next(caption, pos, ch);
    return caption.substr(0, pos) + "...";
}

} // namespace

QAction* prAddPopupMenuItem(QMenu* menu, QMenu* parent, const std::string& caption, const std::string& bitmapName,
                            std::function<void(QAction*)> onClick, const std::string& shortCutText, int tag,
                            bool enabled, bool checked)
{
    QMenu* target = parent ? parent : menu;
    if (caption == "-")
        return target->addSeparator();
    auto* item = new QAction(QString::fromStdString(ShortCaption(caption)), menu);
    if (onClick)
        QObject::connect(item, &QAction::triggered, item, [item, onClick] { onClick(item); });
    if (!bitmapName.empty()) {
        QPixmap bitmap;
        if (prLoadResBitmap(bitmap, bitmapName))
            item->setIcon(QIcon(bitmap));
    }
    if (!shortCutText.empty())
        item->setShortcut(QKeySequence(QString::fromStdString(shortCutText)));
    item->setEnabled(enabled);
    item->setCheckable(checked);
    item->setChecked(checked);
    item->setData(tag);
    target->addAction(item);
    return item;
}

QAction* prAddPopupMenuItemByStrID(QMenu* menu, QMenu* parent, int id, const std::string& bitmapName,
                                   std::function<void(QAction*)> onClick, const std::string& shortCutText, int tag,
                                   bool enabled, bool checked)
{
    return prAddPopupMenuItem(menu, parent, id == 0 ? std::string("-") : prLoadStr(id), bitmapName,
                              std::move(onClick), shortCutText, tag, enabled, checked);
}

void prClearPopupMenu(QMenu* menu)
{
    menu->clear();
}

bool prLoadResBitmap(QPixmap& bitmap, const std::string& name)
{
    const QString path = ":/auxreport/PR_" + QString::fromStdString(name).toUpper() + ".png";
    if (!QFile::exists(path))
        return false;
    QPixmap loaded;
    if (!loaded.load(path))
        return false;
    bitmap = loaded;
    return true;
}

bool prLoadResBitmapDef(QPixmap& bitmap, const std::string& name, const std::string& defaultName)
{
    return prLoadResBitmap(bitmap, name) || prLoadResBitmap(bitmap, defaultName);
}

void prLoadFormButtonImages(QWidget* form)
{
    std::map<QString, QIcon> loaded; // each bitmap once per call
    auto iconFor = [&loaded](const QString& objectName) -> QIcon {
        if (objectName.size() < 2)
            return QIcon();
        const QString key = objectName.mid(1).toUpper();
        if (auto it = loaded.find(key); it != loaded.end())
            return it->second;
        QPixmap bitmap;
        const QIcon icon = prLoadResBitmap(bitmap, key.toStdString()) ? QIcon(bitmap) : QIcon();
        loaded.emplace(key, icon);
        return icon;
    };
    for (QAction* action : form->findChildren<QAction*>())
        if (!action->isSeparator())
            if (const QIcon icon = iconFor(action->objectName()); !icon.isNull())
                action->setIcon(icon);
    for (QToolButton* button : form->findChildren<QToolButton*>())
        if (!button->defaultAction())
            if (const QIcon icon = iconFor(button->objectName()); !icon.isNull())
                button->setIcon(icon);
}

std::string prMakeUniqueComponentName(const plat::TComponent* component)
{
    const plat::TComponent* owner = component ? component->Owner() : nullptr;
    if (!owner)
        return std::string();
    const std::string className = prClassNameOf(component);
    const std::string stem = className.empty() ? className : className.substr(1);
    return owner->FreeNumberedName(stem, component);
}

plat::TComponent* prCreateObjectByClassName(const std::string& className, plat::TComponent* owner)
{
    if (!plat::IsClassRegistered(className))
        throw plat::Exception(prLoadStrFmt(-400, {className}));
    return plat::CreateComponent(className, owner);
}

} // namespace auxreport
