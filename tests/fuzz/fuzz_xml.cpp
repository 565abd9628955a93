// The XML stores: the report library's document (whole and partial loading) and the script
// engine's document.
#include <sstream>

#include "fuzz_common.h"
#include "report/core/xml/xml_document.h"
#include "script/fs_xml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text = fuzz::Bytes(data, size);
    try {
        report::TfrxXMLDocument doc;
        plat::TStringStream in(text);
        doc.LoadFromStream(in);
    } catch (const plat::Exception&) {
    }
    try {
        report::TfrxXMLDocument doc;
        doc.LoadFromStream(std::make_unique<plat::TStringStream>(text), true);
        if (doc.Root())
            for (int i = 0; i < doc.Root()->GetCount(); ++i)
                doc.LoadItem(doc.Root()->GetItem(i));
    } catch (const plat::Exception&) {
    }
    try {
        script::TfsXMLDocument doc;
        doc.LoadFromString(text);
    } catch (const plat::Exception&) {
    }
    return 0;
}
