#include "auxreport/preview/preview_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "auxreport/core/model/component_stream.h"
#include "platform/component/classes.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/sysutils.h"

namespace auxreport {

const char* const kprPreviewObjectsMimeType = "application/x-vuskan-prepared-objects";

namespace {

[[noreturn]] void FormatError()
{
    throw plat::EReadError("Invalid stream format");
}

} // namespace

void prWriteItemListToStream(plat::TStream& stream, const std::vector<TprExObjRecVersion*>& items)
{
    std::vector<std::pair<std::string, std::vector<TprExObjRecVersion*>>> groups;
    for (TprExObjRecVersion* item : items) {
        const std::string name = plat::RegisteredClassName(item);
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == name; });
        if (it == groups.end())
            it = groups.insert(groups.end(), {name, {}});
        it->second.push_back(item);
    }
    stream.WriteI32(static_cast<int32_t>(groups.size()));
    TprComponentWriter writer(stream);
    for (const auto& [name, members] : groups) {
        stream.WriteI32(static_cast<int32_t>(name.size()));
        stream.WriteBytes(name);
        writer.WriteValueType(TprValueType::vaCollection);
        for (TprExObjRecVersion* item : members) {
            writer.WriteListBegin();
            writer.WriteProperties(item);
            writer.WriteListEnd();
        }
        writer.WriteListEnd();
    }
}

std::vector<std::unique_ptr<TprExObjRecVersion>> prReadItemListFromStream(plat::TStream& stream)
{
    std::vector<std::unique_ptr<TprExObjRecVersion>> result;
    const int32_t groups = stream.ReadI32();
    if (groups < 0 || groups > stream.Size() - stream.Position())
        FormatError();
    TprComponentReader reader(stream);
    for (int32_t g = 0; g < groups; ++g) {
        const int32_t length = stream.ReadI32();
        if (length <= 0 || length > stream.Size() - stream.Position())
            FormatError();
        const std::string className = stream.ReadBytes(length);
        // Only object versions of prepared pages are accepted.
        plat::TCollection items(
            [&className](plat::TCollection* c) { return plat::CreateCollectionItem(className, c); });
        if (!dynamic_cast<TprExObjRecVersion*>(plat::CreateCollectionItem(className, &items)))
            FormatError();
        reader.ReadCollectionValue(items);
        while (items.Count() > 0) {
            plat::TCollectionItem* item = items.Items(0);
            item->SetCollection(nullptr);
            result.emplace_back(static_cast<TprExObjRecVersion*>(item));
        }
    }
    return result;
}

void prPutClipboardBytes(const char* mimeType, const std::string& bytes)
{
    prPutClipboardBytes({{mimeType, bytes}});
}

void prPutClipboardBytes(const std::vector<TprClipboardFormat>& formats)
{
    auto* data = new QMimeData;
    for (const TprClipboardFormat& f : formats)
        data->setData(f.MimeType, QByteArray(f.Bytes.data(), static_cast<qsizetype>(f.Bytes.size())));
    QGuiApplication::clipboard()->setMimeData(data);
}

bool prClipboardHasBytes(const char* mimeType)
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasFormat(mimeType);
}

std::string prClipboardBytes(const char* mimeType)
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return {};
    const QByteArray bytes = data->data(mimeType);
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

void prPutObjectsOnClipboard(const std::vector<TprExObjRecVersion*>& items)
{
    plat::TStringStream stream;
    prWriteItemListToStream(stream, items);
    prPutClipboardBytes(kprPreviewObjectsMimeType, stream.DataString());
}

bool prClipboardHasObjects()
{
    return prClipboardHasBytes(kprPreviewObjectsMimeType);
}

std::string prClipboardObjectsData()
{
    return prClipboardBytes(kprPreviewObjectsMimeType);
}

} // namespace auxreport
