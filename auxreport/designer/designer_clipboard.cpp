#include "auxreport/designer/designer_clipboard.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>
#include <array>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "auxreport/core/generation/band.h"
#include "auxreport/core/generation/report_obj.h"
#include "auxreport/core/model/component_stream.h"
#include "auxreport/preview/preview_clipboard.h"
#include "platform/component/classes.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

namespace auxreport {

const char* const kprDesignerObjectsMimeType = "application/x-vuskan-auxreport-objects";
const char* const kprDesignerLinksMimeType = "application/x-vuskan-auxreport-object-links";

namespace {

constexpr int kLinkKinds[] = {TprObj::ltLeft, TprObj::ltTop, TprObj::ltWidth, TprObj::ltHeight};

// This run of the program: its serial numbers are told apart from another run's by it.
const QString& RunId()
{
    static const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return id;
}

QString BlockId(const std::string& block)
{
    const QByteArrayView bytes(block.data(), static_cast<qsizetype>(block.size()));
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// A copied object as the record of links gives it.
struct TCopiedObject {
    uint64_t Serial = 0;
    std::array<std::vector<uint64_t>, 4> Links; // the serials linked, per link kind
};

struct TCopiedLinks {
    bool ThisRun = false;
    std::vector<TCopiedObject> Objects;
};

std::optional<uint64_t> SerialOf(const QJsonValue& value)
{
    const qint64 n = value.toInteger(0);
    if (n <= 0)
        return std::nullopt;
    return static_cast<uint64_t>(n);
}

// The record, or nothing when it is damaged or belongs to another block than the one of `count`
// objects.
std::optional<TCopiedLinks> ReadLinks(const std::string& links, const std::string& block, size_t count)
{
    const QJsonObject root =
        QJsonDocument::fromJson(QByteArray(links.data(), static_cast<qsizetype>(links.size()))).object();
    const QJsonArray objects = root.value("objects").toArray();
    if (root.value("block").toString() != BlockId(block) || static_cast<size_t>(objects.size()) != count)
        return std::nullopt;
    TCopiedLinks read;
    read.ThisRun = root.value("run").toString() == RunId();
    for (const QJsonValue& item : objects) {
        TCopiedObject object;
        const std::optional<uint64_t> serial = SerialOf(item.toObject().value("serial"));
        const QJsonArray kinds = item.toObject().value("links").toArray();
        if (!serial || kinds.size() != 4)
            return std::nullopt;
        object.Serial = *serial;
        for (int kind : kLinkKinds)
            for (const QJsonValue& to : kinds.at(kind).toArray()) {
                const std::optional<uint64_t> linked = SerialOf(to);
                if (!linked)
                    return std::nullopt;
                object.Links[static_cast<size_t>(kind)].push_back(*linked);
            }
        read.Objects.push_back(std::move(object));
    }
    return read;
}

TprObj* Found(const std::unordered_map<uint64_t, TprObj*>& objects, uint64_t serial)
{
    const auto it = objects.find(serial);
    return it == objects.end() ? nullptr : it->second;
}

} // namespace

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
        // A name is no way to find an object linked: the record beside the block is.
        for (int kind : kLinkKinds)
            obj->SetLoadedLinkNames(kind, {});
    }
    return objects;
}

std::string prWriteDesignerLinks(const std::vector<TprObj*>& objects, const std::string& block)
{
    QJsonArray list;
    for (TprObj* obj : objects) {
        QJsonArray kinds;
        for (int kind : kLinkKinds) {
            QJsonArray linked;
            for (TprObj* to : obj->LinkList(kind))
                linked.append(static_cast<qint64>(to->Serial()));
            kinds.append(linked);
        }
        list.append(QJsonObject{{"serial", static_cast<qint64>(obj->Serial())}, {"links", kinds}});
    }
    const QJsonObject root{{"run", RunId()}, {"block", BlockId(block)}, {"objects", list}};
    return QJsonDocument(root).toJson(QJsonDocument::Compact).toStdString();
}

void prLinkPastedObjects(const std::vector<TprObj*>& pasted, const std::string& block, const std::string& links)
{
    const std::optional<TCopiedLinks> copied = ReadLinks(links, block, pasted.size());
    if (!copied)
        return;
    // The copies, by the serial of the object each was copied from.
    std::unordered_map<uint64_t, TprObj*> copies;
    for (size_t i = 0; i < pasted.size(); ++i)
        copies.emplace(copied->Objects[i].Serial, pasted[i]);
    // The objects on the bands of the paste, by their serials (another run's serials are not
    // theirs).
    std::unordered_map<uint64_t, TprObj*> onBands;
    std::unordered_set<const TprBand*> bands;
    for (TprObj* obj : pasted) {
        const TprBand* band = obj->Band();
        if (copied->ThisRun && band && bands.insert(band).second)
            for (TprObj* other : band->Objects())
                onBands.emplace(other->Serial(), other);
    }
    for (size_t i = 0; i < pasted.size(); ++i) {
        TprObj* obj = pasted[i];
        for (int kind : kLinkKinds)
            for (uint64_t serial : copied->Objects[i].Links[static_cast<size_t>(kind)]) {
                TprObj* to = Found(onBands, serial);
                if (!to || to->Band() != obj->Band())
                    to = Found(copies, serial);
                bool added = false;
                if (to && obj->DsgnAllowLinkWith(to))
                    obj->DsgnAddLink(to, kind, added);
            }
    }
}

void prPutDesignerObjectsOnClipboard(const std::string& block, const std::string& links)
{
    prPutClipboardBytes({{kprDesignerObjectsMimeType, block}, {kprDesignerLinksMimeType, links}});
}

bool prClipboardHasDesignerObjects()
{
    return prClipboardHasBytes(kprDesignerObjectsMimeType);
}

std::string prClipboardDesignerObjects()
{
    return prClipboardBytes(kprDesignerObjectsMimeType);
}

std::string prClipboardDesignerLinks()
{
    return prClipboardBytes(kprDesignerLinksMimeType);
}

} // namespace auxreport
