// The script compilers, one target per language (FUZZ_LANGUAGE): compiled, never run.
#include "fuzz_common.h"
#include "script/fs_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        script::TfsScript script;
        script.SyntaxType = FUZZ_LANGUAGE;
        script.AddRTTIModules();
        script.SetText(fuzz::Bytes(data, size));
        script.Compile();
    } catch (const plat::Exception&) {
    }
    return 0;
}
