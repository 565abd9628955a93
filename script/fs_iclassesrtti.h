#pragma once
// Registration modules of the non-visual host classes: objects, persistent objects,
// collections, lists, string lists, streams, components and the script XML document
// (TfsClassesRTTI), and ini files (TfsIniRTTI). Both are in the global module list, so every
// script that adds its modules can use these classes.
#include "script/fs_script.h"

namespace script {

class TfsClassesRTTI : public TfsRTTIModule {
public:
    explicit TfsClassesRTTI(TfsScript* script);
};

class TfsIniRTTI : public TfsRTTIModule {
public:
    explicit TfsIniRTTI(TfsScript* script);
};

// The host classes of the plain objects these modules bind.
struct TfsClassesTypes {
    const TfsClassType* Object;
    const TfsClassType* Persistent;
    const TfsClassType* CollectionItem;
    const TfsClassType* Collection;
    const TfsClassType* List;
    const TfsClassType* Strings;
    const TfsClassType* StringList;
    const TfsClassType* Stream;
    const TfsClassType* FileStream;
    const TfsClassType* MemoryStream;
    const TfsClassType* XMLItem;
    const TfsClassType* XMLDocument;
    const TfsClassType* CustomIniFile;
    const TfsClassType* MemIniFile;
    const TfsClassType* IniFile;
};
const TfsClassesTypes& fsClassesTypes();

} // namespace script
