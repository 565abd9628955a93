#pragma once
// Finding and replacing text in the published text properties of report template objects and
// of the sub-objects they own (fonts, an object version's content, ...). Properties are read
// through the published-property adapter, so any new object class takes part without extra
// code. A published string list is a QStringList property; it is searched as one text, its
// lines joined by CR LF.
#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component/properties.h"

namespace auxreport {

// One property whose text contains what was searched for.
struct TprTemplateFoundObject {
    QPointer<QObject> Owner;  // the object the search started from (not owned)
    QPointer<QObject> Object; // the object or sub-object holding the property (not owned)
    std::string PropPath;     // "Name", or "Font.Name" through sub-object properties
    std::string PropValue;    // the property's text when found
};

// The results of a search; the list owns them.
class TprTemplateFoundList {
public:
    int Count() const { return int(items_.size()); }
    TprTemplateFoundObject& GetItem(int i) const;
    TprTemplateFoundObject& Add(QObject* Owner, QObject* Object, const std::string& PropPath,
                                const std::string& PropValue);
    void DeleteItem(int i);
    void Clear() { items_.clear(); }

private:
    std::vector<std::unique_ptr<TprTemplateFoundObject>> items_;
};

// Whether Pattern occurs in Value: as a substring, or with WholeWord as one of the tokens
// between word delimiters. Without CaseSensitive the letter case does not matter.
bool prTextContains(std::string_view Value, std::string_view Pattern, bool WholeWord, bool CaseSensitive);
// Value with every occurrence (with WholeWord: every whole token) of Old replaced by New.
void prReplaceText(std::string_view Value, std::string_view Old, std::string_view New,
                   bool WholeWord, bool CaseSensitive, std::string& Result);

// Appends one result per text property of the object (and of the sub-objects it owns) that
// contains Text. Components held in properties are not entered: the caller searches them.
void prFindTextInObject(QObject* Object, QObject* Owner, std::string_view Text, bool WholeWord,
                        bool CaseSensitive, TprTemplateFoundList& List);
// Replaces in the one property the path names; a path that does not resolve, or a property
// that holds no text or cannot be written, changes nothing.
void prReplaceTextInProperty(QObject* Object, std::string_view PropPath, std::string_view OldText,
                             std::string_view NewText, bool WholeWord, bool CaseSensitive);

// A property path resolved: the object holding the property and the property.
struct TprFoundProp {
    QObject* Holder = nullptr;
    plat::TPropInfo Prop;
};
// "Name" or "Sub.Name" (one "." at most; Sub a published property of class type).
std::optional<TprFoundProp> prFindPropByPath(QObject* Object, std::string_view Path);

// One property path used on many objects, resolved once for each class of the objects (and of
// the sub-objects holding the property) in a row, not for each object.
class TprPropPathReader {
public:
    explicit TprPropPathReader(std::string_view Path);
    // The object holding the property and the property as its path declares it, or nothing.
    std::optional<TprFoundProp> Find(QObject* Object);
    // The property's value in the object; false when the path does not resolve there.
    bool Read(QObject* Object, QVariant& Value);

private:
    void Resolve(const QMetaObject* meta);
    // The object holding the property (the object itself, or its sub-object), or null.
    QObject* Holder(QObject* Object);

    std::string sub_, name_; // sub_ empty for a property of the object itself
    bool valid_ = true;      // false for a path of more than one ".", or one that begins with it
    const QMetaObject* class_ = nullptr;
    const plat::TPropInfo* prop_ = nullptr; // the object's property, or its sub-object's as declared
    const plat::TPropInfo* subProp_ = nullptr;
    const QMetaObject* holderClass_ = nullptr;
    const plat::TPropInfo* holderProp_ = nullptr; // prop_ of the sub-object's own class
};

} // namespace auxreport
