#pragma once
// The text memo: lines of text with templates, eight border characters (bytes of the printer's
// code page), alignment, word wrap and its own font style and options. It grows with its text
// in the first pass, splits between lines at a page's end and writes itself into the device.
#include <array>

#include "auxreport/core/banded/memo.h"
#include "auxreport/text/tx_obj.h"
#include "auxreport/text/tx_streaming.h"

namespace auxreport {

class TprTxOEMMemo;

// Font style and option submenus of the text objects' popup menus over a font.
void prTxAddFontMenus(QMenu* menu, TprTxFont& font, const std::function<void()>& changed);

class TprTxMemoObjRecVersion : public TprObjRecVersion, public IprStreamable {
    Q_OBJECT
    Q_PROPERTY(auxreport::TprStringsHolder* Memo READ MemoHolder)
    Q_PROPERTY(bool DeleteEmptyLinesAtEnd MEMBER DeleteEmptyLinesAtEnd)
    Q_PROPERTY(bool DeleteEmptyLines MEMBER DeleteEmptyLines)
    Q_PROPERTY(bool CanResizeX MEMBER CanResizeX)
    Q_PROPERTY(bool CanResizeY MEMBER CanResizeY)
    Q_PROPERTY(auxreport::TprMemoObjRecVersion::TprHAlign hAlign MEMBER hAlign)
    Q_PROPERTY(auxreport::TprMemoObjRecVersion::TprVAlign vAlign MEMBER vAlign)
    Q_PROPERTY(bool DefaultFont MEMBER DefaultFont)
    Q_PROPERTY(bool WordWrap MEMBER WordWrap)
    Q_PROPERTY(bool JustifyLastLine MEMBER JustifyLastLine)
    Q_PROPERTY(bool EolIsEndOfParagraph MEMBER EolIsEndOfParagraph)
    Q_CLASSINFO("Default.DeleteEmptyLinesAtEnd", "False")
    Q_CLASSINFO("Default.DeleteEmptyLines", "False")
    Q_CLASSINFO("Default.CanResizeX", "False")
    Q_CLASSINFO("Default.CanResizeY", "False")
    Q_CLASSINFO("Default.hAlign", "prhLeft")
    Q_CLASSINFO("Default.vAlign", "prvTop")
    Q_CLASSINFO("Default.DefaultFont", "False")
    Q_CLASSINFO("Default.WordWrap", "False")
    Q_CLASSINFO("Default.JustifyLastLine", "False")
    Q_CLASSINFO("Default.EolIsEndOfParagraph", "True")

public:
    using THAlign = TprMemoObjRecVersion::TprHAlign;
    using TVAlign = TprMemoObjRecVersion::TprVAlign;
    // Border characters, in this order (a border scheme's order too).
    enum TBorder { BrdLeft, BrdLeftTop, BrdTop, BrdRightTop, BrdRight, BrdRightBottom, BrdBottom, BrdLeftBottom };

    explicit TprTxMemoObjRecVersion(plat::TCollection* collection = nullptr);

    TprStringsData Memo; // UTF-8
    bool DeleteEmptyLinesAtEnd = false;
    bool DeleteEmptyLines = false;
    bool CanResizeX = false;
    bool CanResizeY = false;
    THAlign hAlign = TprMemoObjRecVersion::prhLeft;
    TVAlign vAlign = TprMemoObjRecVersion::prvTop;
    bool DefaultFont = false;
    bool WordWrap = false;
    bool JustifyLastLine = false;
    bool EolIsEndOfParagraph = true;
    std::array<unsigned char, 8> Borders{}; // bytes of the printer's code page; 0: none
    TprTxFont Font;
    bool NeedsReformat = false; // some template could not be calculated in the first pass

    bool HasBorder(TBorder b) const { return Borders[b] != 0; }
    // Border rows (top, bottom) and columns (left, right) the text does not use.
    int BorderRows() const { return (HasBorder(BrdTop) ? 1 : 0) + (HasBorder(BrdBottom) ? 1 : 0); }
    int BorderColumns() const { return (HasBorder(BrdLeft) ? 1 : 0) + (HasBorder(BrdRight) ? 1 : 0); }
    // The text wrapped for a width of cells.
    TvgrWrapLineDynArray Wrap(int width) const;
    // What the device draws.
    TprTxMemoDraw DrawData() const;

    TprStringsHolder* MemoHolder();
    void Assign(const TprObjRecVersion* source) override;
    // The border characters and the font.
    void DefineProperties(TprPropertyDefiner& definer) override;

private:
    std::unique_ptr<TprStringsHolder> memoFace_;
};

class TprTxMemoObjRec : public TprObjRec, public IprTxDeviceDrawable {
    Q_OBJECT
    Q_PROPERTY(bool CanSplit READ GetCanSplit WRITE SetCanSplit)
    Q_CLASSINFO("Default.CanSplit", "False")
public:
    explicit TprTxMemoObjRec(IprReportContainer* container = nullptr, TprObj* owner = nullptr)
        : TprObjRec(container, owner)
    {
    }
    std::string GetVersionClass() const override { return "TprTxMemoObjRecVersion"; }
    bool GetSupportSplit() const override { return true; }
    bool GetCanSplit() const override { return canSplit_; }
    void SetCanSplit(bool value) override { canSplit_ = value; }
    TprTxMemoObjRecVersion* MemoVersion(int index) const
    {
        return static_cast<TprTxMemoObjRecVersion*>(Version(index));
    }

    // A cut across the rows, when CanSplit is set, below the border rows.
    bool CanSplitAt(bool vertical, int position) const override;
    std::unique_ptr<TprObjRec> Split(bool vertical, int position) override;
    // The part before the cut keeps the text lines that fit; growth is the room the rest needs
    // beyond what the cut left of the rectangle.
    std::unique_ptr<TprObjRec> SplitAt(bool vertical, int position, int& growth) override;
    // Also expands again the texts the first pass could not finish.
    void SelectVersionOnCalc(TprParser& parser) override;
    void DrawToDevice(TprTextDevice& device, const TprTxCellRect& rect) override;

private:
    bool canSplit_ = false;
};

class TprTxMemoObj : public TprTxObj {
    Q_OBJECT
public:
    explicit TprTxMemoObj(plat::TComponent* owner = nullptr);
    bool DsgnAllowInplaceEdit() const override { return true; }
    void FirstPass() override;
    // The first line of the design version that is not blank, trimmed; else the name.
    void GetDesc(std::string& text) const override;
    TprTxMemoObjRecVersion* DefaultMemoVersion() const
    {
        return static_cast<TprTxMemoObjRecVersion*>(GetDefaultVersion());
    }

    // ---- Design time ----
    // Borders, then the text as it is (no wrapping) in the report's OEM code page.
    void DrawDesignCells(QPainter& painter, const TprTxCellFont& font, const QRect& rect) override;
    void DsgnDefinePopupMenu(QMenu* menu) override;
    // An OEM memo over the rectangle, with the design text recoded to OEM.
    TprTxOEMMemo* CreateInplaceEditor(QWidget* owner, int fontSize, const QRect& rect);
    // Only lines the user changed are taken back (recoded to Windows); the others keep their
    // text exactly, also characters the OEM code page lacks.
    void SaveInplaceEditor(TprTxOEMMemo* editor);
    void DsgnCreateInplaceEditor(QWidget* parent, QWidget*& editor, const QRect& rect) override;
    void DsgnSaveInplaceEditor(QWidget* editor) override;

protected:
    std::unique_ptr<TprObjRec> CreateDesignRec() override;

private:
    // The design lines as the in-place editor got them: UTF-8 and OEM.
    std::vector<std::string> editedLines_, editedOemLines_;
};

} // namespace auxreport
