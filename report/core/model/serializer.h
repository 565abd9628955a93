#pragma once
// TfrxXMLSerializer: the one reader and writer of report objects as XML — templates, the report's
// stored lists, inheritance, prepared pages and the designer's clipboard.
//
// Value texts are the serializer's own (the property adapter only supplies the values): integers
// in decimal (64-bit ones whole), sets as the decimal bit mask, enums and Booleans by name (read:
// a number or a name), floats as the shortest float text under the current decimal separator
// (read with either separator), texts as UTF-8 (bytes that are not UTF-8 are read as CP1250),
// references by frxGetFullName or "nil", string lists as "Prop.Text", nested objects as dotted
// names, and a text object's text as "Text" after the properties, then the extra binary
// properties as "PropData".
#include <QMetaProperty>
#include <QObject>
#include <QVariant>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component/classes.h"
#include "platform/component/component.h"
#include "platform/component/properties.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/streams.h"

namespace report {

class IfrxPersistent;
class TfrxComponent;
class TfrxXMLDocument;
class TfrxXMLItem;

// A reference read from a template, resolved when the whole document has been read.
struct TfrxFixupItem {
    QObject* Object = nullptr;
    plat::TPropInfo Prop;
    std::string Value;
};

// An object's description (its class name and property attributes, as WriteComponentToString
// gives it) read once and then given to many objects of that class: the prepared report builds
// every printed copy of a source object from the source's description. The attributes are split
// and decoded once; how each one is written (the property, the sub-objects leading to it and
// the converted value) is worked out on the first object it is given to and reused for the others.
class TfrxObjectDescription {
public:
    TfrxObjectDescription() = default;
    explicit TfrxObjectDescription(std::string_view text);

    const std::string& ClassName() const { return className_; }
    int AttributeCount() const { return static_cast<int>(attributes_.size()); }
    // Whether, once given to an object, every attribute is written through a typed setter: none
    // is read as text, which may name another object (a reference resolved against the page).
    bool Typed() const;

    // How the serializer writes an attribute into the object it belongs to (Text: through its
    // name, as any attribute text is read).
    enum class TWrite { Text, Ignore, Left, Top, Width, Height, StoredText, StringsText, PropData, Published };

private:
    friend class TfrxXMLSerializer;
    struct TAttribute {
        std::string Name;
        std::string Value;
        // Worked out for objects of the class the description was first given to.
        TWrite Write = TWrite::Text;
        std::vector<std::pair<const plat::TPropInfo*, const QMetaObject*>> Path;
        const plat::TPropInfo* Prop = nullptr;
        QVariant Converted;
        // Converted written straight through the property's setter, where it can be.
        plat::TOwnTypeWriter Writer;
        double Number = 0;
    };
    std::string className_;
    plat::TComponentFactory factory_; // looked up on first use
    std::vector<TAttribute> attributes_;
    const QMetaObject* preparedFor_ = nullptr;
};

class TfrxXMLSerializer {
public:
    // For an object name, the object of the same name in the ancestor template (or none).
    using TfrxGetAncestorEvent = std::function<QObject*(const std::string& name)>;

    explicit TfrxXMLSerializer(plat::TStream* stream = nullptr);
    ~TfrxXMLSerializer();
    TfrxXMLSerializer(const TfrxXMLSerializer&) = delete;
    TfrxXMLSerializer& operator=(const TfrxXMLSerializer&) = delete;

    // Errors met while reading: sorted, each text once.
    plat::TStringList& Errors() { return errors_; }
    // The component names are resolved against (normally the report); the root when unset.
    plat::TComponent* Owner() const { return owner_; }
    void SetOwner(plat::TComponent* owner) { owner_ = owner; }
    bool SaveDefaultValues() const { return saveDefaultValues_; }
    void SetSaveDefaultValues(bool value) { saveDefaultValues_ = value; }
    // Text properties of the document are plain code-page text (older writers).
    bool OldFormat() const { return oldFormat_; }
    void SetOldFormat(bool value) { oldFormat_ = value; }
    void SetOnGetAncestor(TfrxGetAncestorEvent handler) { onGetAncestor_ = std::move(handler); }

    // Reads a tree into the root object from the element, or (none) from the stream's document.
    void ReadComponentTree(TfrxComponent* root, TfrxXMLItem* item = nullptr);
    // Writes the root (and with saveChildren its subtree) into the element, or (none) into a new
    // document saved to the stream.
    void WriteComponentTree(TfrxComponent* root, bool saveChildren, TfrxXMLItem* item = nullptr,
                            bool keepClassNames = false);
    // Writes the object with its subtree into the element as WriteComponentTree writes each
    // descendant of its root (named).
    void WriteDescendantTree(TfrxComponent* object, TfrxXMLItem* item);

    // Sets the object's properties from an attribute text.
    void XMLToProperties(std::string_view text, QObject* object);
    // The object's property attributes, each with a leading blank.
    std::string PropertiesToXML(QObject* object, const std::string& prefix = {}, QObject* ancestor = nullptr);
    // The class name followed by the properties (no Name).
    std::string WriteComponentToString(TfrxComponent* object);
    // "<" + WriteComponentToString + "/>" into the stream.
    void WriteComponentElement(TfrxComponent* object);
    // A new object of the class the text starts with, under the owner; none for an empty text.
    // An unknown class raises EClassNotFound.
    TfrxComponent* ReadComponentFromString(plat::TComponent* owner, std::string_view text, bool dontFixup = false);
    // The same as ReadComponentFromString(description text + " " + differences): a new object of
    // the description's class with its attributes, then the differing attributes read over them.
    TfrxComponent* ReadComponentFromDescription(plat::TComponent* owner, TfrxObjectDescription& description,
                                                std::string_view differences);
    // Reads the differing attributes into an object as ReadComponentFromDescription does after
    // the description: marked as loading meanwhile, references resolved.
    void ReadDifferences(TfrxComponent* object, std::string_view differences);
    // Reads an attribute text into a collection item, then resolves its references.
    void ReadCollectionItem(QObject* item, std::string_view text);
    // Copies the stored properties of the source into the target, an object of the same class, as
    // writing them (PropertiesToXML, every value) and reading them back (XMLToProperties) would:
    // the same properties in the same order through the same setters, without the text between.
    // References are named as seen from the writing owner and resolved against this serializer's
    // owner by ResolveFixups, as loading does. The target is marked as loading meanwhile.
    void CopyComponentProperties(TfrxComponent* target, TfrxComponent* source, plat::TComponent* writingOwner);

    void AddFixup(QObject* object, const plat::TPropInfo& prop, const std::string& value);
    void ResolveFixups();
    void ClearFixups() { fixups_.clear(); }
    void CopyFixups(std::vector<TfrxFixupItem>& list) const;
    std::vector<TfrxFixupItem>& Fixups() { return fixups_; }

private:
    void ReadElement(TfrxXMLItem* item, TfrxComponent* parent, TfrxComponent* root);
    void WriteElement(TfrxXMLItem* item, TfrxComponent* object, bool isRoot, bool saveChildren, bool keepClassNames);
    // PropertiesToXML, appended to the text.
    void AppendProperties(std::string& text, QObject* object, const std::string& prefix, QObject* ancestor);
    void SetProperty(QObject* object, const std::string& name, const std::string& value);
    void SetPublishedProperty(QObject* object, const plat::TPropInfo& prop, const std::string& value);
    void PrepareAttributes(TfrxObjectDescription& description, QObject* object);
    // The nested object the previous attribute's path led to: a nested object's attributes
    // follow one another ("Font.Charset", "Font.Color", ...), so its path is followed once.
    struct TPathTarget {
        const TfrxObjectDescription::TAttribute* Attribute = nullptr;
        QObject* Target = nullptr;
    };
    void ApplyAttribute(QObject* object, const TfrxObjectDescription::TAttribute& attribute, TPathTarget& previous);
    TfrxComponent* AdoptLoading(plat::TComponent* made, const std::string& className);
    void ReadPropData(QObject* object, const std::string& hex);
    void ReadPropData(IfrxPersistent& persistent, plat::TStream& data);
    void CopyProperties(QObject* target, QObject* source, plat::TComponent* writingOwner);
    void CopySubObject(QObject* target, const plat::TPropInfo& prop, QObject* sub, plat::TComponent* writingOwner);
    std::string PropDataText(QObject* object, QObject* ancestor);
    void AddError(const std::string& text) { errors_.Add(text); }
    // The object is being read: marked so until FinishLoading.
    void MarkLoading(TfrxComponent* object);
    // Runs a read, resolves the references it met and finishes loading what it read (also when
    // the read fails).
    void ReadThenFinish(const std::function<void()>& read);
    void FinishLoading();

    plat::TStream* stream_;
    plat::TStringList errors_;
    std::vector<TfrxFixupItem> fixups_;
    std::vector<TfrxComponent*> loaded_;
    plat::TComponent* owner_ = nullptr;
    bool saveDefaultValues_ = false;
    bool oldFormat_ = true;
    TfrxGetAncestorEvent onGetAncestor_;
};

// --- component references -------------------------------------------------------------------------

// The name a template stores for a reference to the component, seen from the reference owner.
std::string frxGetFullName(const plat::TComponent* refOwner, const plat::TComponent* component);
// The component a stored name stands for; nullptr when none. A failed lookup raises
// EClassNotFound "Missing " + name.
plat::TComponent* frxFindComponentByPath(plat::TComponent* owner, const std::string& name);

} // namespace report
