#pragma once
// Containers of named resources and their change links. A container's items are components it
// owns; every item stores its content as one record (the binary property "Internal"):
//   flags (1 byte): 0x01 payload compressed, 0x02 description present, 0x04 ident present,
//                   0x08 payload present, 0x10/0x20/0x40 pixel format mono/4 bit/8 bit
//   [description: 1 length byte (low 8 bits), the bytes in the ANSI code page]
//   [ident: int32]
//   [payload: a length-prefixed block, or a compressed block when 0x01 is set]
// A container stream is: int32 item count C; when indexed and C > 0, C int32 absolute positions
// of the records; then the C records.
#include "controls/kvcclasses.h"
#include "controls/kvcprocs.h"
#include "controls/kvcwave.h"
#include "controls/kvcutils.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/streams.h"

#include <QImage>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kvc {

class TKvcBaseContainer;
class TKvcCustomContainer;

// A listener's link to a container: the container calls Change of every registered link.
class TKvcChangeLink {
public:
    TKvcChangeLink() = default;
    ~TKvcChangeLink();
    TKvcChangeLink(const TKvcChangeLink&) = delete;
    TKvcChangeLink& operator=(const TKvcChangeLink&) = delete;

    TKvcBaseContainer* Sender = nullptr;
    TNotifyEvent OnChange;
    void Change();
};

class TKvcBaseContainer : public TKvcComponent {
    Q_OBJECT

public:
    using TKvcComponent::TKvcComponent;
    ~TKvcBaseContainer() override;

    void RegisterChanges(TKvcChangeLink* Link);
    void UnRegisterChanges(TKvcChangeLink* Link);
    // Notifies the links (also while an update is open), then the container's own OnChange.
    void Change() override;

private:
    std::vector<TKvcChangeLink*> links_;
};

// Flag bits of an item record.
enum : uint8_t {
    kItemCompressed = 0x01,
    kItemDescription = 0x02,
    kItemIdent = 0x04,
    kItemPayload = 0x08,
    kItemMono = 0x10,
    kItem4bit = 0x20,
    kItem8bit = 0x40,
};

class TKvcListItem : public TKvcComponent {
    Q_OBJECT
    Q_PROPERTY(QString Description READ QDescription WRITE SetQDescription)
    Q_PROPERTY(int Ident READ Ident WRITE SetIdent)

public:
    using TKvcComponent::TKvcComponent;

    std::string Description;
    uint16_t Ident() const { return ident_; }
    void SetIdent(int Value) { ident_ = uint16_t(Value); }
    bool Compressed = false;

    virtual void ClearData() = 0;
    virtual bool IsEmpty() const = 0;
    // The record of the binary property "Internal".
    virtual void ReadData(plat::TStream& Stream) = 0;
    virtual void WriteData(plat::TStream& Stream) = 0;
    virtual uint8_t GetFlags() const;
    // Copies header and content from an item of the same class (EConvertError otherwise).
    virtual void Assign(const TKvcListItem& Source) = 0;

    void WriteHeader(plat::TStream& Stream);
    uint8_t ReadHeader(plat::TStream& Stream);
    void AssignHeader(const TKvcListItem& Source);
    // The inherited notification, then the owning container's OnChange with this item as sender.
    void Change() override;

    QString QDescription() const { return QString::fromStdString(Description); }
    void SetQDescription(const QString& v) { Description = v.toStdString(); }

private:
    uint16_t ident_ = 0;
};

using TKvcItemFactory = std::function<TKvcListItem*(plat::TComponent* Owner)>;

class TKvcCustomContainer : public TKvcBaseContainer {
    Q_OBJECT

public:
    using TKvcBaseContainer::TKvcBaseContainer;
    ~TKvcCustomContainer() override;

    bool DefaultCompressed = false;
    TKvcPathPrefix PathPrefix = ppProgram;
    int ListKind() const { return listKind_; }

    // Appends the item (a new one of the container's item class when none is given), which the
    // container then owns; notifies; returns the index.
    int AddItem(TKvcListItem* Item = nullptr);
    void Clear();
    void AddFrom(const TKvcCustomContainer& Source);
    // Copies everything from a container of the same class (EConvertError otherwise).
    void Assign(const TKvcCustomContainer& Source);
    int Count() const { return int(items_.size()); }
    // Raises plat::EListError "List index out of bounds (%d)" outside 0..Count-1.
    TKvcListItem* GetItem(int Index) const;

    // A truncated stream raises the read error; the items read so far stay.
    virtual void LoadFromStream(plat::TStream& Stream, bool Indexed);
    virtual void SaveToStream(plat::TStream& Stream, bool Indexed);

protected:
    void SetItemClass(TKvcItemFactory Factory, int Kind);
    void Notification(plat::TComponent* Component, plat::TOperation Operation) override;

private:
    void Append(TKvcListItem* Item);
    std::vector<TKvcListItem*> TakeItems();

    std::vector<TKvcListItem*> items_;
    std::vector<plat::TComponent*> bases_; // the same items, as components
    TKvcItemFactory itemClass_;
    int listKind_ = 0;
};

// Signatures and file extensions of the list kinds 0..4.
extern const char* const KvcListSignatures[5];
extern const char* const KvcListExtensions[5];

class TKvcStringListItem : public TKvcListItem {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TKvcStringListItem(plat::TComponent* Owner = nullptr) : TKvcListItem(Owner) {}

    plat::TStringList& Items() { return items_; }
    const plat::TStringList& Items() const { return items_; }
    void SetItems(const plat::TStrings& Lines) { items_.Assign(Lines); }

    void ClearData() override { items_.Clear(); }
    bool IsEmpty() const override { return items_.Count() == 0; }
    uint8_t GetFlags() const override;
    void ReadData(plat::TStream& Stream) override;
    void WriteData(plat::TStream& Stream) override;
    void Assign(const TKvcListItem& Source) override;
    // Replaces the lines; the header stays.
    void Assign(const plat::TStrings& Source) { items_.Assign(Source); }

private:
    plat::TStringList items_;
};

class TKvcBitmapListItem : public TKvcListItem {
    Q_OBJECT
    Q_PROPERTY(QString Description READ QDescription WRITE SetQDescription STORED false)
    Q_PROPERTY(int Ident READ Ident WRITE SetIdent STORED false)

public:
    Q_INVOKABLE explicit TKvcBitmapListItem(plat::TComponent* Owner = nullptr) : TKvcListItem(Owner) {}

    const QImage& Bitmap() const { return bitmap_; }
    void SetBitmap(const QImage& Value) { bitmap_ = Value; }
    TKvcSavePixelFormat PixelFormat = spfDefault;

    void ClearData() override { bitmap_ = QImage(); }
    bool IsEmpty() const override { return bitmap_.isNull(); }
    uint8_t GetFlags() const override;
    void ReadData(plat::TStream& Stream) override;
    void WriteData(plat::TStream& Stream) override;
    void Assign(const TKvcListItem& Source) override;

private:
    QImage bitmap_;
};

class TKvcWaveListItem : public TKvcListItem {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TKvcWaveListItem(plat::TComponent* Owner = nullptr) : TKvcListItem(Owner) {}

    TKvcWave& Wave() { return wave_; }
    void SetWave(const TKvcWave& Value) { wave_.Assign(&Value); }

    void ClearData() override { wave_.Clear(); }
    bool IsEmpty() const override { return wave_.IsEmpty(); }
    uint8_t GetFlags() const override;
    void ReadData(plat::TStream& Stream) override;
    void WriteData(plat::TStream& Stream) override;
    void Assign(const TKvcListItem& Source) override;

private:
    TKvcWave wave_;
};

class TKvcStringList : public TKvcCustomContainer {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TKvcStringList(plat::TComponent* Owner = nullptr);
    TKvcStringListItem* GetItem(int Index) const
    {
        return static_cast<TKvcStringListItem*>(TKvcCustomContainer::GetItem(Index));
    }
};

// A container of pictures that controls draw from: a list index selects an item, an image
// index a picture in it. Out-of-range indexes give the documented neutral answers.
class TKvcCustomImageList : public TKvcCustomContainer {
    Q_OBJECT

public:
    using TKvcCustomContainer::TKvcCustomContainer;

    TKvcSavePixelFormat DefaultPixelFormat = spfDefault;

    virtual void GetImageRect(int ListIndex, int ImageIndex, TRect& Rect) const = 0;
    // Width and height of the list's pictures (0 when out of range).
    virtual void GetImageSize(int ListIndex, int& Width, int& Height) const = 0;
    virtual int GetImageCount(int ListIndex) const = 0;
    virtual bool IsValidImage(int ListIndex, int ImageIndex) const = 0;
    // Copies the picture into Bitmap (nothing without one).
    virtual void CopyImage(int ListIndex, int ImageIndex, plat::TBitmap* Bitmap) const = 0;
    virtual plat::TColor GetTransparentColor(int ListIndex, int ImageIndex) const = 0;
    virtual plat::TColor GetPixelColor(plat::TPoint Point, int ListIndex, int ImageIndex) const = 0;
    virtual void DrawAt(plat::TCanvas& Canvas, int X, int Y, int ListIndex, int ImageIndex) = 0;
    // Draws with the bitmap routines' flags into Rect; Result receives the area drawn.
    virtual void DrawInRect(plat::TCanvas& Canvas, const TRect& Rect, TRect& Result, int ListIndex,
                            int ImageIndex, uint16_t Flags) = 0;
    virtual void DrawFill(plat::TCanvas& Canvas, const TRect& Rect, int ListIndex, int ImageIndex,
                          int X, int Y, uint16_t Flags) = 0;
};

class TKvcBitmapList : public TKvcCustomImageList {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TKvcBitmapList(plat::TComponent* Owner = nullptr);

    // The item's picture as a bitmap (nullptr out of range or when empty).
    plat::TBitmap* BitmapOf(int ListIndex) const;

    void GetImageRect(int ListIndex, int ImageIndex, TRect& Rect) const override;
    void GetImageSize(int ListIndex, int& Width, int& Height) const override;
    int GetImageCount(int ListIndex) const override;
    bool IsValidImage(int ListIndex, int ImageIndex) const override;
    void CopyImage(int ListIndex, int ImageIndex, plat::TBitmap* Bitmap) const override;
    plat::TColor GetTransparentColor(int ListIndex, int ImageIndex) const override;
    plat::TColor GetPixelColor(plat::TPoint Point, int ListIndex, int ImageIndex) const override;
    void DrawAt(plat::TCanvas& Canvas, int X, int Y, int ListIndex, int ImageIndex) override;
    void DrawInRect(plat::TCanvas& Canvas, const TRect& Rect, TRect& Result, int ListIndex,
                    int ImageIndex, uint16_t Flags) override;
    void DrawFill(plat::TCanvas& Canvas, const TRect& Rect, int ListIndex, int ImageIndex, int X,
                  int Y, uint16_t Flags) override;

private:
    mutable std::vector<std::unique_ptr<plat::TBitmap>> cache_;
};

class TKvcWaveList : public TKvcCustomContainer {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TKvcWaveList(plat::TComponent* Owner = nullptr);
};

} // namespace kvc
