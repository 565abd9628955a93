#pragma once
// Report classes by their plain names. Files name classes as "TfrxMemoView", while Qt's
// className() carries the C++ namespace ("report::TfrxMemoView"); these helpers strip it, test
// descent by plain name (so a class can ask about a class whose header it does not include) and
// register a class with the component framework under its plain name.
#include <QMetaObject>
#include <QObject>
#include <string>
#include <string_view>

#include "platform/component/classes.h"

namespace report {

// The class name without its namespace: "TfrxMemoView".
std::string frxClassName(const QMetaObject* meta);
std::string frxClassName(const QObject* object);
// The object as messages name it: its name, or its class name when it has none.
std::string frxShownName(const QObject* object);

// True when the class is the named one or descends from it (plain names, exact case).
bool frxInheritsFrom(const QMetaObject* meta, std::string_view className);
bool frxInheritsFrom(const QObject* object, std::string_view className);

// A class reference: what a registry entry or a template reader needs of a report class.
struct TfrxComponentClass {
    const QMetaObject* Meta = nullptr;
    plat::TComponentFactory Create;

    explicit operator bool() const { return Meta != nullptr; }
    std::string Name() const { return frxClassName(Meta); }
    bool operator==(const TfrxComponentClass& other) const { return Meta == other.Meta; }
};

template <class T>
TfrxComponentClass frxClassOf()
{
    return {&T::staticMetaObject, [](plat::TComponent* owner) -> plat::TComponent* { return new T(owner); }};
}

// Registers the class with the component framework under its plain name.
void frxRegisterClass(const TfrxComponentClass& cls);
template <class T>
void frxRegisterClass()
{
    frxRegisterClass(frxClassOf<T>());
}

// Registers every class of the report library's templates: the report, its pages, bands,
// objects, data sets, dialog controls and the nested objects of its lists (done at start-up).
void frxRegisterReportCoreClasses();

} // namespace report
