#pragma once
// Property editors of the object inspector. The inspector never touches a report object's
// properties itself: for every published property of the selected objects it holds an editor,
// which turns the value into text, parses text back, offers a list of values, opens a dialog and
// may draw the value itself. The first edited object is the one whose value is shown; values are
// written to every edited object whose property can be written.
#include <QObject>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component/properties.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/graphics_objects.h"
#include "platform/rtl/stringlist.h"
#include "report/core/model/registries.h"

class QListWidget;

namespace report {

class TfrxComponent;
class TfrxCustomDesigner;

// Attribute flags of an editor.
using TfrxPropertyAttributes = unsigned;
enum : unsigned {
    attrValueList = 1u << 0,     // a drop-down list of Values
    attrSortList = 1u << 1,      // Values is sorted
    attrDialog = 1u << 2,        // an ellipsis button; Enter calls Edit
    attrMultiSelect = 1u << 3,   // stays in the list when several objects are selected
    attrSubProperties = 1u << 4, // the property has sub-properties
    attrReadOnly = 1u << 5,      // the value box is read-only
    attrOwnerDraw = 1u << 6,     // value and list entries drawn by DrawValue / DrawListItem
};

class TfrxPropertyEditor {
public:
    explicit TfrxPropertyEditor(TfrxCustomDesigner* designer) : designer_(designer) {}
    virtual ~TfrxPropertyEditor() = default;
    TfrxPropertyEditor(const TfrxPropertyEditor&) = delete;
    TfrxPropertyEditor& operator=(const TfrxPropertyEditor&) = delete;

    // The double-click or ellipsis action; true when the value changed.
    virtual bool Edit();
    virtual TfrxPropertyAttributes GetAttributes() const { return attrMultiSelect; }
    virtual std::string GetName() const;
    virtual int GetPictureWidth() const { return ItemHeight + 2; }
    virtual std::string GetValue() const { return "(Unknown)"; }
    virtual void GetValues();
    virtual void SetValue(const std::string&) {}
    virtual void DrawListItem(plat::TCanvas& canvas, int index, const plat::TRect& rect);
    virtual void DrawValue(plat::TCanvas& canvas, const plat::TRect& rect);

    // The edited objects and the property in each (parallel lists).
    void AddObject(QObject* object, const plat::TPropInfo& prop);
    // The same for property information that is an entry of its class's published properties
    // (plat::PublishedProps), which last as long as the process: it is kept by address.
    void AddListedObject(QObject* object, const plat::TPropInfo& listed);
    // The editors of one list of a large selection edit the same objects: they share one list
    // of them, which starts with the objects the editor edits now and grows by its owner's
    // hand. JoinedProp gives the property in the objects added since, up to the next call.
    void ShareObjects(const std::shared_ptr<std::vector<QObject*>>& objects);
    void JoinedProp(const plat::TPropInfo& listed);
    // Points the editor of one object's property at another object of the same class.
    void Rebind(QObject* object);
    int ObjectCount() const { return objects_ ? static_cast<int>(objects_->size()) : 0; }
    QObject* GetInstance() const { return ObjectCount() > 0 ? objects_->front() : nullptr; }
    QObject* GetObject(int index) const { return Objects().at(static_cast<size_t>(index)); }
    TfrxComponent* GetComponent() const;
    const plat::TPropInfo& GetPropInfo() const { return *propRuns_.front().second; }
    // The property in edited object i (its own class's).
    const plat::TPropInfo& GetPropInfo(int index) const;
    // The property's type name ("TColor", "TfrxNotifyEvent", "int" ...).
    std::string PropertyType() const;
    TfrxCustomDesigner* Designer() const { return designer_; }

    int64_t GetOrdValue() const;
    double GetFloatValue() const;
    std::string GetStrValue() const;
    void SetOrdValue(int64_t value);
    void SetFloatValue(double value);
    void SetStrValue(const std::string& value);
    void AddValue(const std::string& value) { Values.Add(value); }

    int ItemHeight = 0;
    plat::TStringList Values;

protected:
    QVariant GetVariant() const;
    // Writes the value to every object whose property can be written.
    void SetVariant(const QVariant& value);
    // Raises the "Invalid property value" error.
    [[noreturn]] static void RaiseInvalid();

private:
    const std::vector<QObject*>& Objects() const;

    TfrxCustomDesigner* designer_;
    std::shared_ptr<std::vector<QObject*>> objects_;
    // The property in the edited objects from each index on, up to the next run's (objects of
    // one class follow each other in a selection; each run is one class's property).
    std::vector<std::pair<size_t, const plat::TPropInfo*>> propRuns_;
    // Copies of property information given that is not in its class's list.
    std::deque<plat::TPropInfo> ownProps_;
};

class TfrxIntegerProperty : public TfrxPropertyEditor {
public:
    using TfrxPropertyEditor::TfrxPropertyEditor;
    std::string GetValue() const override;
    void SetValue(const std::string& value) override;
};

class TfrxFloatProperty : public TfrxPropertyEditor {
public:
    using TfrxPropertyEditor::TfrxPropertyEditor;
    std::string GetValue() const override;
    void SetValue(const std::string& value) override;
};

class TfrxCharProperty : public TfrxPropertyEditor {
public:
    using TfrxPropertyEditor::TfrxPropertyEditor;
    std::string GetValue() const override;
    void SetValue(const std::string& value) override;
};

class TfrxStringProperty : public TfrxPropertyEditor {
public:
    using TfrxPropertyEditor::TfrxPropertyEditor;
    std::string GetValue() const override { return GetStrValue(); }
    void SetValue(const std::string& value) override { SetStrValue(value); }
};

class TfrxEnumProperty : public TfrxPropertyEditor {
public:
    using TfrxPropertyEditor::TfrxPropertyEditor;
    TfrxPropertyAttributes GetAttributes() const override { return attrValueList | attrSortList | attrMultiSelect; }
    std::string GetValue() const override;
    void GetValues() override;
    void SetValue(const std::string& value) override;
};

class TfrxSetProperty : public TfrxPropertyEditor {
public:
    using TfrxPropertyEditor::TfrxPropertyEditor;
    TfrxPropertyAttributes GetAttributes() const override
    {
        return attrMultiSelect | attrSubProperties | attrReadOnly;
    }
    std::string GetValue() const override;
};

class TfrxSetElementProperty : public TfrxPropertyEditor {
public:
    using TfrxPropertyEditor::TfrxPropertyEditor;
    TfrxPropertyAttributes GetAttributes() const override { return attrValueList | attrSortList | attrMultiSelect; }
    std::string GetName() const override;
    std::string GetValue() const override;
    void GetValues() override;
    void SetValue(const std::string& value) override;
    int Element = 0; // the element's ordinal within the set's element type

private:
    int ElementBit() const;
};

class TfrxClassProperty : public TfrxPropertyEditor {
public:
    using TfrxPropertyEditor::TfrxPropertyEditor;
    TfrxPropertyAttributes GetAttributes() const override
    {
        return attrMultiSelect | attrSubProperties | attrReadOnly;
    }
    std::string GetValue() const override { return "(" + PropertyType() + ")"; }
};

class TfrxComponentProperty : public TfrxPropertyEditor {
public:
    using TfrxPropertyEditor::TfrxPropertyEditor;
    TfrxPropertyAttributes GetAttributes() const override { return attrValueList | attrSortList | attrMultiSelect; }
    std::string GetValue() const override;
    void GetValues() override;
    void SetValue(const std::string& value) override;

private:
    const QMetaObject* PropertyClass() const;
    void SetReference(QObject* object);
};

class TfrxNameProperty : public TfrxStringProperty {
public:
    using TfrxStringProperty::TfrxStringProperty;
    TfrxPropertyAttributes GetAttributes() const override { return 0; }
};

class TfrxColorProperty : public TfrxPropertyEditor {
public:
    using TfrxPropertyEditor::TfrxPropertyEditor;
    TfrxPropertyAttributes GetAttributes() const override { return attrValueList | attrMultiSelect | attrOwnerDraw; }
    bool Edit() override;
    std::string GetValue() const override;
    void GetValues() override;
    void SetValue(const std::string& value) override;
    void DrawListItem(plat::TCanvas& canvas, int index, const plat::TRect& rect) override;
    void DrawValue(plat::TCanvas& canvas, const plat::TRect& rect) override;
};

class TfrxFontProperty : public TfrxClassProperty {
public:
    using TfrxClassProperty::TfrxClassProperty;
    TfrxPropertyAttributes GetAttributes() const override
    {
        return attrDialog | attrMultiSelect | attrSubProperties | attrReadOnly;
    }
    bool Edit() override;
};

class TfrxFontNameProperty : public TfrxStringProperty {
public:
    using TfrxStringProperty::TfrxStringProperty;
    TfrxPropertyAttributes GetAttributes() const override { return attrValueList | attrSortList | attrMultiSelect; }
    void GetValues() override;
};

class TfrxFontCharsetProperty : public TfrxIntegerProperty {
public:
    using TfrxIntegerProperty::TfrxIntegerProperty;
    TfrxPropertyAttributes GetAttributes() const override { return attrValueList | attrSortList | attrMultiSelect; }
    std::string GetValue() const override;
    void GetValues() override;
    void SetValue(const std::string& value) override;
};

class TfrxModalResultProperty : public TfrxIntegerProperty {
public:
    using TfrxIntegerProperty::TfrxIntegerProperty;
    TfrxPropertyAttributes GetAttributes() const override { return attrValueList | attrMultiSelect; }
    std::string GetValue() const override;
    void GetValues() override;
    void SetValue(const std::string& value) override;
};

class TfrxShortCutProperty : public TfrxPropertyEditor {
public:
    using TfrxPropertyEditor::TfrxPropertyEditor;
    TfrxPropertyAttributes GetAttributes() const override { return attrValueList | attrMultiSelect; }
    std::string GetValue() const override;
    void GetValues() override;
    void SetValue(const std::string& value) override;
};

class TfrxCursorProperty : public TfrxIntegerProperty {
public:
    using TfrxIntegerProperty::TfrxIntegerProperty;
    TfrxPropertyAttributes GetAttributes() const override { return attrValueList | attrSortList | attrMultiSelect; }
    std::string GetValue() const override;
    void GetValues() override;
    void SetValue(const std::string& value) override;
};

class TfrxDateTimeProperty : public TfrxPropertyEditor {
public:
    using TfrxPropertyEditor::TfrxPropertyEditor;
    std::string GetValue() const override;
    void SetValue(const std::string& value) override;
};

class TfrxDateProperty : public TfrxPropertyEditor {
public:
    using TfrxPropertyEditor::TfrxPropertyEditor;
    std::string GetValue() const override;
    void SetValue(const std::string& value) override;
};

class TfrxTimeProperty : public TfrxPropertyEditor {
public:
    using TfrxPropertyEditor::TfrxPropertyEditor;
    std::string GetValue() const override;
    void SetValue(const std::string& value) override;
};

// The registry's entry for an editor class of this library.
template <class Editor>
TfrxPropertyEditorClass frxEditorClassOf(const char* name)
{
    return {name, [](TfrxCustomDesigner* designer) { return std::make_unique<Editor>(designer); }};
}

// Every "," and "." becomes the locale decimal separator, blanks at both ends go, and the text is
// converted with the locale conversion (EConvertError for an invalid number).
double frxTextToFloat(std::string_view text);

// The platform's names of font charsets, cursors and shortcuts.
std::string frxShortCutToText(int shortCut);
int frxTextToShortCut(std::string_view text); // 0 for a text that names no shortcut

} // namespace report
