#include "auxreport/text/tx_line.h"

#include "auxreport/text/tx_report.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"

namespace auxreport {

namespace {

// One Windows byte as UTF-8 text (memo texts are UTF-8).
std::string WinChar(unsigned char c)
{
    return plat::ToUtf8(std::string(1, static_cast<char>(c)), plat::CodePage::Ansi);
}

std::string OemCharText(unsigned char c)
{
    return plat::ToUtf8(std::string(1, static_cast<char>(c)), plat::CodePage::Oem);
}

// "<kind> line chars: {S, M, E}, length N".
std::string LineDesc(const char* kind, const TprTxLineObjRecVersion* v, int length)
{
    return plat::Format("%s line chars: {%s, %s, %s}, length %d",
                        {std::string(kind), OemCharText(v->StartingChar), OemCharText(v->MainChar),
                         OemCharText(v->EndingChar), length});
}

} // namespace

// Versions.

TprTxLineObjRecVersion::TprTxLineObjRecVersion(plat::TCollection* collection, unsigned char lineChar)
    : TprObjRecVersion(collection), MainChar(lineChar), StartingChar(lineChar), EndingChar(lineChar),
      default_(lineChar)
{
}

void TprTxLineObjRecVersion::Assign(const TprObjRecVersion* source)
{
    if (auto* l = dynamic_cast<const TprTxLineObjRecVersion*>(source)) {
        DefaultFont = l->DefaultFont;
        Font.Style = l->Font.Style;
        Font.Options.Assign(l->Font.Options);
        MainChar = l->MainChar;
        StartingChar = l->StartingChar;
        EndingChar = l->EndingChar;
    }
    TprObjRecVersion::Assign(source);
}

void TprTxLineObjRecVersion::DefineProperties(TprPropertyDefiner& definer)
{
    prTxDefineByteProperty(definer, "MainChar", MainChar, default_);
    prTxDefineByteProperty(definer, "StartingChar", StartingChar, default_);
    prTxDefineByteProperty(definer, "EndingChar", EndingChar, default_);
    prTxDefineFontProperties(definer, "Tx", Font);
}

std::unique_ptr<TprTxMemoObjRecVersion> TprTxLineObjRecVersion::NewMemoVersion() const
{
    auto memo = std::make_unique<TprTxMemoObjRecVersion>();
    memo->DefaultFont = DefaultFont;
    memo->Font.Style = Font.Style;
    memo->Font.Options.Assign(Font.Options);
    return memo;
}

std::unique_ptr<TprTxMemoObjRecVersion> TprTxHLineObjRecVersion::CreateMemoVersion(int width, int, unsigned char ending,
                                                                                    unsigned char main,
                                                                                    unsigned char starting) const
{
    auto memo = NewMemoVersion();
    std::string line = WinChar(starting);
    if (width > 1) {
        for (int i = 0; i < width - 2; ++i)
            line += WinChar(main);
        line += WinChar(ending);
    }
    memo->Memo.Lines = {line};
    return memo;
}

std::unique_ptr<TprTxMemoObjRecVersion> TprTxVLineObjRecVersion::CreateMemoVersion(int, int height, unsigned char ending,
                                                                                    unsigned char main,
                                                                                    unsigned char starting) const
{
    auto memo = NewMemoVersion();
    for (int i = 0; i < height; ++i)
        memo->Memo.Lines.push_back(WinChar(i == 0 ? starting : i == height - 1 ? ending : main));
    if (memo->Memo.Lines.empty())
        memo->Memo.Lines.push_back(WinChar(starting));
    return memo;
}

// Records.

std::unique_ptr<TprObjRec> TprTxLineObjRec::Split(bool vertical, int position)
{
    if (!CanSplitAt(vertical, position))
        return nullptr;
    std::unique_ptr<TprObjRec> part = CreateCopy();
    auto* stays = static_cast<TprTxLineObjRec*>(part.get());
    if (Horizontal()) {
        stays->Right = stays->Left + position;
        const int rest = Width() - position;
        Left = 0;
        Right = rest;
    } else {
        stays->Bottom = stays->Top + position;
        const int rest = Height() - position;
        Top = 0;
        Bottom = rest;
    }
    for (int i = 0; i < Versions()->Count(); ++i) {
        stays->LineVersion(i)->EndingChar = stays->LineVersion(i)->MainChar;
        LineVersion(i)->StartingChar = LineVersion(i)->MainChar;
    }
    return part;
}

void TprTxLineObjRec::DrawToDevice(TprTextDevice& device, const TprTxCellRect& rect)
{
    const TprTxLineObjRecVersion* v = LineVersion(CurVersion);
    if (v && v->Visible) {
        const auto* report = qobject_cast<const TprTxReport*>(Owner ? Owner->GetReport() : nullptr);
        const auto win = [report](unsigned char c) { return report ? report->OemToWinChar(c) : c; };
        const std::unique_ptr<TprTxMemoObjRecVersion> memo = v->CreateMemoVersion(
            rect.Right - rect.Left, rect.Bottom - rect.Top, win(v->EndingChar), win(v->MainChar), win(v->StartingChar));
        device.DrawMemo(memo->DrawData(), rect, PreviewUserData);
    }
    PreviewUserData = nullptr;
}

// Objects.

void TprTxLineObj::FirstPass()
{
    BeginFirstPass();
    ARec()->SetRect(DRec()->Left, DRec()->Top, DRec()->Right, DRec()->Bottom);
    TprTxObj::FirstPass();
}

TprTxHLineObj::TprTxHLineObj(plat::TComponent* owner) : TprTxLineObj(owner)
{
    InitDesignRec();
}

std::unique_ptr<TprObjRec> TprTxHLineObj::CreateDesignRec()
{
    auto rec = std::make_unique<TprTxHLineObjRec>(nullptr, this);
    rec->Versions()->Add();
    return rec;
}

void TprTxHLineObj::GetDesc(std::string& text) const
{
    text = LineDesc("Horizontal", static_cast<const TprTxLineObjRecVersion*>(GetDefaultVersion()), DRec()->Width());
}

TprTxVLineObj::TprTxVLineObj(plat::TComponent* owner) : TprTxLineObj(owner)
{
    InitDesignRec();
}

std::unique_ptr<TprObjRec> TprTxVLineObj::CreateDesignRec()
{
    auto rec = std::make_unique<TprTxVLineObjRec>(nullptr, this);
    rec->Versions()->Add();
    return rec;
}

void TprTxVLineObj::GetDesc(std::string& text) const
{
    text = LineDesc("Vertical", static_cast<const TprTxLineObjRecVersion*>(GetDefaultVersion()), DRec()->Height());
}

} // namespace auxreport
