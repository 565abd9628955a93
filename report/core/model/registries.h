#pragma once
// The five process-wide registries through which the parts of the report library find each
// other: the object classes the designer offers, component editors, property editors, the export
// filters that exist at the moment, and wizards. Each is created on first use by its accessor and
// freed at exit. Object classes and editors are registered by start-up routines; an export filter
// registers itself when it is created and withdraws when it is destroyed.
#include <QMenu>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "report/core/model/classes.h"

namespace plat {
class TBitmap;
}

namespace report {

class TfrxComponent;
class TfrxCustomDesigner;
class TfrxCustomExportFilter;
class TfrxCustomWizard;

// Page-kind mask bits of object entries.
enum : uint8_t { frxDataPageMask = 1, frxReportPageMask = 2, frxDialogPageMask = 4, frxDMPPageMask = 8 };

// --- objects ------------------------------------------------------------------------------------

struct TfrxObjectItem {
    TfrxComponentClass ClassRef;         // none for a category
    const plat::TBitmap* ButtonBmp = nullptr; // not owned
    int ButtonImageIndex = -1;
    std::string ButtonHint;              // resource key of the hint
    std::string CategoryName;
    int Flags = 0;                       // variant key
    uint8_t PageKindMask = 0;
};

class TfrxObjectCollection {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    const TfrxObjectItem& GetItem(int index) const; // raises EListError when out of range
    void RegisterCategory(const std::string& categoryName, const plat::TBitmap* bitmap, const std::string& hintKey,
                          int imageIndex = -1);
    // Registers the class with the component framework too. Nothing happens for a class already
    // registered with the same variant key. A mask of 0 is worked out from the class.
    void RegisterObject(const TfrxComponentClass& cls, const plat::TBitmap* bitmap, const std::string& hintKey = {},
                        const std::string& categoryName = {}, int flags = 0, int imageIndex = -1,
                        uint8_t pageKindMask = 0);
    void UnregisterObject(const TfrxComponentClass& cls);

private:
    std::vector<TfrxObjectItem> items_;
};

// --- component editors ---------------------------------------------------------------------------

// Base of the designer's component editors (context-menu commands and double-click of objects).
// The designer makes a fresh editor for each use; the menu is none for a double-click.
class TfrxComponentEditor {
public:
    TfrxComponentEditor(TfrxComponent* component, TfrxCustomDesigner* designer, QMenu* menu)
        : component_(component), designer_(designer), menu_(menu) {}
    virtual ~TfrxComponentEditor() = default;
    TfrxComponentEditor(const TfrxComponentEditor&) = delete;
    TfrxComponentEditor& operator=(const TfrxComponentEditor&) = delete;

    // The double-click action; true when the object changed.
    virtual bool Edit() { return false; }
    // Whether Edit does something.
    virtual bool HasEditor() const { return false; }
    // Appends the editor's items to the menu (AddMenuItem).
    virtual void GetMenuItems() {}
    // Applies the item of the tag with its new ticked state; true when something changed.
    virtual bool Execute(int tag, bool checked) { return false; }

    // Appends an item with the tag (its data) and the ticked state; the caption "-" with tag -1
    // is a separator. Nothing without a menu.
    void AddMenuItem(const std::string& caption, int tag, bool checked);

    TfrxComponent* Component() const { return component_; }
    TfrxCustomDesigner* Designer() const { return designer_; }
    QMenu* Menu() const { return menu_; }

private:
    TfrxComponent* component_;
    TfrxCustomDesigner* designer_;
    QMenu* menu_;
};

using TfrxComponentEditorClass =
    std::function<std::unique_ptr<TfrxComponentEditor>(TfrxComponent*, TfrxCustomDesigner*, QMenu*)>;

struct TfrxComponentEditorItem {
    const QMetaObject* ComponentClass = nullptr;
    TfrxComponentEditorClass ComponentEditor;
};

class TfrxComponentEditorCollection {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    const TfrxComponentEditorItem& GetItem(int index) const;
    void Register(const QMetaObject* componentClass, TfrxComponentEditorClass editorClass);
    // The editor of the exact class, else of the last registered ancestor class; none without.
    std::unique_ptr<TfrxComponentEditor> CreateEditor(TfrxComponent* component, TfrxCustomDesigner* designer,
                                                      QMenu* menu) const;

private:
    std::vector<TfrxComponentEditorItem> items_;
};

// --- property editors ----------------------------------------------------------------------------

// A property editor class of the designer's inspector, known by name; the designer supplies the
// factory of the editors it implements.
class TfrxPropertyEditor;
struct TfrxPropertyEditorClass {
    std::string Name;
    std::function<std::unique_ptr<TfrxPropertyEditor>(TfrxCustomDesigner*)> Create;
    explicit operator bool() const { return !Name.empty(); }
};

struct TfrxPropertyEditorItem {
    std::string PropertyType;                // type name: "TColor", "TFont", "TfrxNotifyEvent" ...
    const QMetaObject* ComponentClass = nullptr;
    std::string PropertyName;
    TfrxPropertyEditorClass EditorClass;
};

class TfrxPropertyEditorCollection {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    const TfrxPropertyEditorItem& GetItem(int index) const;
    int EventEditorItem() const { return eventEditorItem_; }
    void Register(const std::string& propertyType, const QMetaObject* componentClass,
                  const std::string& propertyName, TfrxPropertyEditorClass editorClass);
    void RegisterEventEditor(TfrxPropertyEditorClass editorClass);
    // The index of the entry for the property, or -1.
    int FindEditorIndex(const std::string& propertyType, const QObject* object, const std::string& propertyName) const;

private:
    std::vector<TfrxPropertyEditorItem> items_;
    int eventEditorItem_ = -1;
};

// --- export filters and wizards -------------------------------------------------------------------

struct TfrxExportFilterItem {
    TfrxCustomExportFilter* Filter = nullptr;
};

class TfrxExportFilterCollection {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    const TfrxExportFilterItem& GetItem(int index) const;
    // Ignores none and a filter already present.
    void Register(TfrxCustomExportFilter* filter);
    void Unregister(TfrxCustomExportFilter* filter);

private:
    std::vector<TfrxExportFilterItem> items_;
};

struct TfrxWizardClass {
    std::string Name;
    std::function<std::unique_ptr<TfrxCustomWizard>(plat::TComponent* owner)> Create;
    explicit operator bool() const { return !Name.empty(); }
};

struct TfrxWizardItem {
    TfrxWizardClass ClassRef;
    const plat::TBitmap* ButtonBmp = nullptr; // not owned
    int ButtonImageIndex = -1;
    bool IsToolbarWizard = false;             // a button on the designer's Extra Tools bar
};

class TfrxWizardCollection {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    const TfrxWizardItem& GetItem(int index) const;
    // Appends an entry once per class.
    void Register(const TfrxWizardClass& cls, int imageIndex, const plat::TBitmap* bitmap = nullptr,
                  bool isToolbarWizard = false);
    void Unregister(const std::string& className);
    // The entry's bitmap has been added to an image list at that index.
    void SetButtonImageIndex(int index, int imageIndex);

private:
    std::vector<TfrxWizardItem> items_;
};

TfrxObjectCollection& frxGetObjectRegistry();
TfrxComponentEditorCollection& frxGetComponentEditorRegistry();
TfrxPropertyEditorCollection& frxGetPropertyEditorRegistry();
TfrxExportFilterCollection& frxGetExportFilterRegistry();
TfrxWizardCollection& frxGetWizardRegistry();

} // namespace report
