#include "auxreport/designer/designer_clipboard.h"

#include "auxreport/core/generation/report_obj.h"
#include "auxreport/core/model/component_stream.h"
#include "auxreport/preview/preview_clipboard.h"
#include "platform/component/classes.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

namespace auxreport {

const char* const kprDesignerObjectsMimeType = "application/x-vuskan-auxreport-objects";

std::string prWriteDesignerObjects(const std::vector<TprObj*>& objects)
{
    plat::TMemoryStream stream;
    TprComponentWriter writer(stream);
    for (TprObj* obj : objects) {
        const std::string name = obj->Name();
        obj->SetName({});
        try {
            writer.WriteRootComponent(obj);
        } catch (...) {
            obj->SetName(name);
            throw;
        }
        obj->SetName(name);
    }
    writer.WriteListEnd();
    return std::string(reinterpret_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
}

std::vector<std::unique_ptr<TprObj>> prReadDesignerObjects(const std::string& block)
{
    plat::TMemoryStream stream;
    stream.WriteBytes(block);
    stream.Seek(0, plat::soFromBeginning);
    std::vector<std::unique_ptr<TprObj>> objects;
    for (;;) {
        const int64_t start = stream.Position();
        uint8_t next = 0;
        if (stream.Read(&next, 1) != 1)
            throw plat::Exception("Invalid stream format");
        if (next == 0) {
            if (stream.Position() != stream.Size())
                throw plat::Exception("Invalid stream format");
            break;
        }
        stream.Seek(start, plat::soFromBeginning);
        TprComponentReader reader(stream);
        reader.ReadSignature();
        const std::string className = reader.ReadShortStr();
        std::unique_ptr<plat::TComponent> made(plat::CreateComponent(className, nullptr));
        auto* obj = qobject_cast<TprObj*>(made.get());
        if (!obj)
            throw plat::Exception("Class [" + className + "] is not a report object");
        made.release();
        objects.emplace_back(obj);
        stream.Seek(start, plat::soFromBeginning);
        reader.ReadRootComponent(obj);
    }
    return objects;
}

void prPutDesignerObjectsOnClipboard(const std::string& block)
{
    prPutClipboardBytes(kprDesignerObjectsMimeType, block);
}

bool prClipboardHasDesignerObjects()
{
    return prClipboardHasBytes(kprDesignerObjectsMimeType);
}

std::string prClipboardDesignerObjects()
{
    return prClipboardBytes(kprDesignerObjectsMimeType);
}

} // namespace auxreport
