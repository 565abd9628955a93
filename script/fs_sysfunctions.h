#pragma once
// The system library: built-in types, constants, helpers and the functions every script can use
// (conversions, Format, dates, strings, mathematics and the rest).
#include "script/fs_script.h"

namespace script {

class TfsSysFunctions : public TfsRTTIModule {
public:
    explicit TfsSysFunctions(TfsScript* script);
};

// Lays out a value by an edit mask ("mask;save literals;blank").
std::string fsFormatMaskText(const std::string& editMask, const std::string& value);

} // namespace script
