// The prepared report stream (".pr").
#include <QFile>
#include <cstring>

#include "auxreport/core/banded/end_page.h"
#include "auxreport/core/banded/report.h"
#include "auxreport/core/model/component_stream.h"
#include "platform/component/classes.h"
#include "platform/printing/paper.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/sysutils.h"

namespace auxreport {

namespace {

[[noreturn]] void FormatError()
{
    throw plat::EReadError("Invalid stream format");
}

void WriteString(plat::TStream& s, const std::string& text)
{
    s.WriteI32(static_cast<int32_t>(text.size()));
    s.WriteBytes(text);
}

std::string ReadString(plat::TStream& s)
{
    const int32_t length = s.ReadI32();
    if (length < 0 || length > s.Size() - s.Position())
        FormatError();
    return s.ReadBytes(length);
}

// A margin of versions 1 and 2: the low four bytes of the extended value over 10 mm.
double ShortMargin(const uint8_t low[4])
{
    uint8_t ext[10];
    prDoubleToExtended(10.0, ext);
    std::memcpy(ext, low, 4);
    return prExtendedToDouble(ext);
}

void WritePage(plat::TStream& s, const TprEndPage& page)
{
    const TprPageInfo& info = page.PageInfo();
    s.WriteI32(info.Width());
    s.WriteI32(info.Height());
    s.WriteI32(info.PaperSize());
    s.WriteU8(static_cast<uint8_t>(info.Orientation()));
    for (double m : {info.lMargin(), info.rMargin(), info.tMargin(), info.bMargin()}) {
        uint64_t bits = 0;
        std::memcpy(&bits, &m, 8);
        s.WriteU64(bits);
    }
    const TprPageScaleInfo& scale = page.ScaleInfo();
    s.WriteI32(scale.PaperSize);
    s.WriteU8(scale.Orientation);
    s.WriteI32(scale.PageWidth);
    s.WriteI32(scale.PageHeight);
    s.WriteU8(scale.ScaleMode);
    s.WriteU8(scale.FitObjects ? 1 : 0);

    // Runs of objects of one class, in page order.
    std::vector<std::pair<std::string, std::vector<TprExObjRecVersion*>>> runs;
    for (const auto& obj : page.Objects) {
        const std::string name = plat::RegisteredClassName(obj.get());
        if (runs.empty() || runs.back().first != name)
            runs.push_back({name, {}});
        runs.back().second.push_back(obj.get());
    }
    s.WriteI32(static_cast<int32_t>(runs.size()));
    TprComponentWriter writer(s);
    for (const auto& [name, objects] : runs) {
        WriteString(s, name);
        writer.WriteValueType(TprValueType::vaCollection);
        for (TprExObjRecVersion* obj : objects) {
            writer.WriteListBegin();
            writer.WriteProperties(obj);
            writer.WriteListEnd();
        }
        writer.WriteListEnd();
    }
}

} // namespace

void TprReport::SavePreparedReport(plat::TStream& stream)
{
    stream.WriteI32(-1);
    stream.WriteI32(kPreparedVersion);
    stream.WriteI32(screenX_);
    stream.WriteI32(screenY_);
    stream.WriteI32(GetEndPagesCount());
    for (int i = 0; i < GetEndPagesCount(); ++i)
        WritePage(stream, *GetEndPage(i));
    NotifyPreparedReportChanged(nullptr);
}

std::vector<std::unique_ptr<TprEndPage>> TprReport::ReadPreparedPages(plat::TStream& stream)
{
    const int64_t start = stream.Position();
    int version = 0;
    int storedX = screenX_, storedY = screenY_;
    if (stream.ReadI32() == -1) {
        version = stream.ReadI32();
        if (version < 0 || version > kPreparedVersion)
            FormatError();
        if (version >= 1) {
            storedX = stream.ReadI32();
            storedY = stream.ReadI32();
        }
    } else {
        stream.SetPosition(start);
    }
    // A density of 0 counts as the screen's.
    if (storedX <= 0)
        storedX = screenX_;
    if (storedY <= 0)
        storedY = screenY_;
    const int32_t count = stream.ReadI32();
    if (count < 0)
        FormatError();
    std::vector<std::unique_ptr<TprEndPage>> pages;
    for (int32_t p = 0; p < count; ++p) {
        auto page = std::make_unique<TprEndPage>(this);
        TprPageInfo& info = page->PageInfo();
        info.SetWidth(stream.ReadI32());
        info.SetHeight(stream.ReadI32());
        info.SetPaperSize(stream.ReadI32());
        info.SetOrientation(static_cast<TprPrinterOrientation>(stream.ReadU8() ? 1 : 0));
        double margins[4];
        for (double& m : margins) {
            if (version >= 3) {
                const uint64_t bits = stream.ReadU64();
                std::memcpy(&m, &bits, 8);
            } else {
                uint8_t low[4];
                stream.ReadBuffer(low, 4);
                m = ShortMargin(low);
            }
        }
        info.SetlMargin(margins[0]);
        info.SetrMargin(margins[1]);
        info.SettMargin(margins[2]);
        info.SetbMargin(margins[3]);
        if (version > 1) {
            TprPageScaleInfo& scale = page->ScaleInfo();
            scale.PaperSize = stream.ReadI32();
            scale.Orientation = static_cast<TprPageScaleInfo::TprOrientation>(stream.ReadU8() ? 1 : 0);
            scale.PageWidth = stream.ReadI32();
            scale.PageHeight = stream.ReadI32();
            const uint8_t mode = stream.ReadU8();
            scale.ScaleMode = static_cast<TprPageScaleInfo::TprPageScaleMode>(mode <= 2 ? mode : 1);
            scale.FitObjects = stream.ReadU8() != 0;
        } else {
            stream.ReadBytes(80);
            const plat::TPaperInfo* paper = plat::FindPaperByCode(info.PaperSize());
            info.SetWidth(paper ? paper->Width : 2100);
            info.SetHeight(paper ? paper->Height : 2970);
        }
        const int32_t groups = stream.ReadI32();
        if (groups < 0)
            FormatError();
        TprComponentReader reader(stream);
        for (int32_t g = 0; g < groups; ++g) {
            const std::string className = ReadString(stream);
            plat::TCollection items([&className](plat::TCollection* c) {
                return plat::CreateCollectionItem(className, c);
            });
            reader.ReadCollectionValue(items);
            while (items.Count() > 0) {
                plat::TCollectionItem* item = items.Items(0);
                item->SetCollection(nullptr);
                auto* version3 = dynamic_cast<TprExObjRecVersion*>(item);
                if (!version3) {
                    delete item;
                    FormatError();
                }
                page->Objects.emplace_back(version3);
            }
        }
        for (auto& obj : page->Objects)
            obj->ScaleDrawRect(screenX_, storedX, screenY_, storedY);
        pages.push_back(std::move(page));
    }
    preparedVersion_ = version;
    storedX_ = storedX;
    storedY_ = storedY;
    return pages;
}

void TprReport::LoadPreparedReport(plat::TStream& stream)
{
    std::vector<std::unique_ptr<TprEndPage>> pages = ReadPreparedPages(stream);
    // The preview the file was chosen in stays and shows the loaded pages.
    ClearPreparedPages();
    for (auto& page : pages) {
        for (auto& obj : page->Objects)
            AddPreviewUserData(obj->TakeLoadedUserData());
        AppendEndPage(std::move(page));
    }
    NotifyPreparedReportChanged(nullptr);
}

void TprReport::AppendPreparedReport(plat::TStream& stream)
{
    std::vector<std::unique_ptr<TprEndPage>> pages = ReadPreparedPages(stream);
    for (auto& page : pages) {
        for (auto& obj : page->Objects)
            AddPreviewUserData(obj->TakeLoadedUserData());
        AppendEndPage(std::move(page));
    }
    NotifyPreparedReportChanged(nullptr);
}

void TprReport::SavePreparedReportToFile(const std::string& fileName)
{
    plat::TStringStream buffer("");
    SavePreparedReport(buffer);
    plat::SaveFileAtomically(fileName, buffer.DataString());
}

namespace {

std::string ReadWholeFile(const std::string& fileName)
{
    QFile file(QString::fromStdString(fileName));
    if (!file.open(QIODevice::ReadOnly))
        throw plat::EFOpenError("Cannot open file \"" + fileName + "\". " + file.errorString().toStdString());
    return file.readAll().toStdString();
}

} // namespace

void TprReport::LoadPreparedReportFromFile(const std::string& fileName)
{
    plat::TStringStream stream(ReadWholeFile(fileName));
    LoadPreparedReport(stream);
}

void TprReport::AppendPreparedReportFromFile(const std::string& fileName)
{
    plat::TStringStream stream(ReadWholeFile(fileName));
    AppendPreparedReport(stream);
}

} // namespace auxreport
