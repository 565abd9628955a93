#pragma once
// The memo object of the banded report: lines of text with templates, borders, fill, font and
// alignment; it grows with its text in the first pass, expands deferred texts in the third and
// draws on a canvas.
#include <QObject>
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "auxreport/core/banded/ex_obj.h"
#include "auxreport/core/expr/parser.h"
#include "auxreport/core/text/wordwrap.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/graphics_enums.h"
#include "platform/graphics/graphics_objects.h"
#include "platform/rtl/stringlist.h"

namespace auxreport {

// Lines of text.
struct TprStringsData {
    std::vector<std::string> Lines;
    std::string Text() const; // joined by CR LF
    void SetText(const std::string& text);
};

// The published face of a string list: streamed as "<name>.Strings". Made only when the
// properties are read (streaming, inspector), so generation does not pay for it.
class TprStringsHolder : public QObject, public IprStreamable {
    Q_OBJECT
    // The lines for the template's find and replace (the stream writes them as "Strings").
    Q_PROPERTY(QStringList Lines READ QLines WRITE SetQLines STORED false)
public:
    explicit TprStringsHolder(TprStringsData& data) : data_(data) {}
    void DefineProperties(TprPropertyDefiner& definer) override;
    QStringList QLines() const
    {
        QStringList lines;
        for (const std::string& line : data_.Lines)
            lines << QString::fromStdString(line);
        return lines;
    }
    void SetQLines(const QStringList& lines)
    {
        data_.Lines.clear();
        for (const QString& line : lines)
            data_.Lines.push_back(line.toStdString());
    }

private:
    TprStringsData& data_;
};

struct TprFrameLineData {
    bool Show = false;
    plat::gfx::TPenStyle Style = plat::gfx::psSolid;
    int Color = plat::clBlack;
    int Width = 0;
    // The widest line drawn: a template may give any width, and the layout adds and subtracts
    // widths in ints; a width below 0 counts as 0.
    static constexpr int kMaxWidth = 10000;
    int DrawnWidth() const { return std::clamp(Width, 0, kMaxWidth); }
    // The drawn width when shown, else 0.
    int BorderWidth() const { return Show ? DrawnWidth() : 0; }
};

// The published face of a border line (made on demand, as above).
class TprFrameLine : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool Show READ Show WRITE SetShow)
    Q_PROPERTY(plat::gfx::TPenStyle Style READ Style WRITE SetStyle)
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_CLASSINFO("Default.Show", "False")
    Q_CLASSINFO("Default.Style", "psSolid")
    Q_CLASSINFO("Default.Color", "0")
    Q_CLASSINFO("Default.Width", "0")
public:
    explicit TprFrameLine(TprFrameLineData& data) : d_(data) {}
    bool Show() const { return d_.Show; }
    void SetShow(bool v) { d_.Show = v; }
    plat::gfx::TPenStyle Style() const { return d_.Style; }
    void SetStyle(plat::gfx::TPenStyle v) { d_.Style = v; }
    int Color() const { return d_.Color; }
    void SetColor(int v) { d_.Color = v; }
    int Width() const { return d_.Width; }
    void SetWidth(int v) { d_.Width = v; }

private:
    TprFrameLineData& d_;
};

// The memo's font as the template stores it (charset, colour, height in pixels, name, style);
// made on demand.
class TprMemoFont : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Charset READ Charset WRITE SetCharset)
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(QString Name READ QName WRITE SetQName)
    Q_PROPERTY(plat::gfx::TFontStyles Style READ Style WRITE SetStyle)
    Q_CLASSINFO("Default.Style", "[]")
public:
    explicit TprMemoFont(plat::TFont& font) : Font(font) {}
    plat::TFont& Font;
    int Charset() const { return Font.Charset(); }
    void SetCharset(int v) { Font.SetCharset(v); }
    int Color() const { return Font.Color(); }
    void SetColor(int v) { Font.SetColor(v); }
    int Height() const { return Font.Height(); }
    void SetHeight(int v) { Font.SetHeight(v); }
    QString QName() const { return QString::fromStdString(Font.Name()); }
    void SetQName(const QString& v) { Font.SetName(v.toStdString()); }
    plat::gfx::TFontStyles Style() const { return Font.Style(); }
    void SetStyle(plat::gfx::TFontStyles v) { Font.SetStyle(v); }
};

class TprMemoObjRecVersion : public TprExObjRecVersion {
    Q_OBJECT
    Q_PROPERTY(auxreport::TprStringsHolder* Memo READ MemoHolder)
    Q_PROPERTY(auxreport::TprFrameLine* lBorder READ LBorder)
    Q_PROPERTY(auxreport::TprFrameLine* rBorder READ RBorder)
    Q_PROPERTY(auxreport::TprFrameLine* tBorder READ TBorder)
    Q_PROPERTY(auxreport::TprFrameLine* bBorder READ BBorder)
    Q_PROPERTY(int FillColor MEMBER FillColor)
    Q_PROPERTY(TprHAlign hAlign MEMBER hAlign)
    Q_PROPERTY(TprVAlign vAlign MEMBER vAlign)
    Q_PROPERTY(auxreport::TprMemoFont* Font READ FontHolder)
    Q_PROPERTY(bool Rotate90 MEMBER Rotate90)
    Q_PROPERTY(bool DeleteEmptyLinesAtEnd MEMBER DeleteEmptyLinesAtEnd)
    Q_PROPERTY(bool DeleteEmptyLines MEMBER DeleteEmptyLines)
    Q_PROPERTY(bool CanResizeX MEMBER CanResizeX)
    Q_PROPERTY(bool CanResizeY MEMBER CanResizeY)
    Q_PROPERTY(bool WordWrap MEMBER WordWrap)
    Q_PROPERTY(bool JustifyLastLine MEMBER JustifyLastLine)
    Q_PROPERTY(bool EolIsEndOfParagraph MEMBER EolIsEndOfParagraph)
    Q_CLASSINFO("Default.hAlign", "prhLeft")
    Q_CLASSINFO("Default.vAlign", "prvTop")
    Q_CLASSINFO("Default.Rotate90", "False")
    Q_CLASSINFO("Default.DeleteEmptyLinesAtEnd", "False")
    Q_CLASSINFO("Default.DeleteEmptyLines", "False")
    Q_CLASSINFO("Default.CanResizeX", "False")
    Q_CLASSINFO("Default.CanResizeY", "False")
    Q_CLASSINFO("Default.WordWrap", "False")
    Q_CLASSINFO("Default.JustifyLastLine", "False")
    Q_CLASSINFO("Default.EolIsEndOfParagraph", "True")

public:
    enum TprHAlign : uint8_t { prhLeft, prhCenter, prhRight, prhJustify };
    Q_ENUM(TprHAlign)
    enum TprVAlign : uint8_t { prvTop, prvCenter, prvBottom };
    Q_ENUM(TprVAlign)

    explicit TprMemoObjRecVersion(plat::TCollection* collection = nullptr);

    TprStringsData Memo;
    TprFrameLineData lBorder, rBorder, tBorder, bBorder;
    int FillColor = 0;
    TprHAlign hAlign = prhLeft;
    TprVAlign vAlign = prvTop;
    bool Rotate90 = false;
    bool DeleteEmptyLinesAtEnd = false;
    bool DeleteEmptyLines = false;
    bool CanResizeX = false;
    bool CanResizeY = false;
    bool WordWrap = false;
    bool JustifyLastLine = false;
    bool EolIsEndOfParagraph = true;
    bool NotFullyCalculated = false;

    // The font is shared between a version and the copies assigned from it until one of them
    // asks for it to change: generation copies versions by the thousand. A reference taken
    // from Font() is valid until the version is next assigned.
    plat::TFont& Font();
    const plat::TFont& Font() const;
    TprStringsHolder* MemoHolder();
    TprFrameLine* LBorder() { return Face(0, lBorder); }
    TprFrameLine* RBorder() { return Face(1, rBorder); }
    TprFrameLine* TBorder() { return Face(2, tBorder); }
    TprFrameLine* BBorder() { return Face(3, bBorder); }
    TprMemoFont* FontHolder();

    void Assign(const TprObjRecVersion* source) override;
    // Generated instances differ in their lines only.
    bool SupportsPlainData() const override { return TprPlainVersionData::CanHold(Memo.Lines); }
    void TakePlainData(TprPlainVersionData& data) override;
    void PutPlainData(const TprPlainVersionData& data) override;
    void AssignPlainData(const TprObjRecVersion& source) override;
    bool SameApartFromPlainData(const TprObjRecVersion& other) const override;
    // "FontSize" (always) and "GeneratedData" (read and skipped).
    void DefineProperties(TprPropertyDefiner& definer) override;
    void InitDefaults() override;
    void Draw(plat::TCanvas& canvas, const TprDrawInfo& info) override;


private:
    TprFrameLine* Face(int index, TprFrameLineData& data);
    std::shared_ptr<plat::TFont> font_; // nullptr: the default font
    std::unique_ptr<TprStringsHolder> memoFace_;
    std::unique_ptr<TprFrameLine> lineFaces_[4];
    std::unique_ptr<TprMemoFont> fontFace_;
    // The strings of the lines last taken out as plain data, kept for the lines assigned next:
    // a generated instance's record takes the design's lines again for every instance.
    std::vector<std::string> spareLines_;
};

// A memo version laid out in a rectangle at a zoom: its lines (measured on the screen in its
// font) and where they go. Device values are the rectangle's pixels times the zoom.
struct TprMemoLayout {
    TvgrWrapLineDynArray Lines;
    int LineHeight = 0;         // screen pixels
    int BorderWidths[4] = {};   // device widths: left, top, right, bottom
    plat::TRect Object;         // device
    plat::TRect Text;           // device: the object less borders and one pixel of margin
    int AvailableLength = 0;    // screen pixels along the lines
    int TotalHeight = 0;        // device: all lines
    int StartX = 0, StartY = 0; // device: the first line's start (for rotated text its bottom)
};
TprMemoLayout prLayoutMemo(const class TprMemoObjRecVersion& version, const plat::TRect& rect, double zoomX,
                           double zoomY);
// One line of text at (x, y) (for turned text the line's lower end), aligned within the
// available length (kind 0 left, 1 centre, 2 right, 3 justify) and spread to the width it had
// on the screen; occurrences of the preview's find text are inverted. Returns the text height.
int prDrawTextLine(plat::TCanvas& canvas, const std::string& text, const TprDrawInfo& info, int kind,
                   int targetWidth, int available, bool rotated, int x, int y);
// The design-time submenus the memos of both report kinds share: "Horizontal alignment" and
// "Vertical alignment" (the current ones ticked), and "Additional" with the switches, in this
// order, delete empty lines, delete empty lines at end, resize horizontally, resize vertically,
// word wrap (toggle gets the switch's index).
inline constexpr int prMemoSwitchCount = 5;
void prAddMemoAlignmentMenus(QMenu* menu, int hAlign, int vAlign, const std::function<void(int)>& setHAlign,
                             const std::function<void(int)>& setVAlign);
void prAddMemoSwitchesMenu(QMenu* menu, const std::array<bool, prMemoSwitchCount>& states,
                           const std::function<void(int)>& toggle);

// A memo version in a rectangle (screen pixels, scaled by the zoom): fill, borders and lines.
// The design look fills white too and shows corner ticks when there are no borders.
void prDrawMemo(const TprMemoObjRecVersion& version, const plat::TRect& rect, plat::TCanvas& canvas,
                const TprDrawInfo& info, bool designLook);

class TprMemoObjRec : public TprExObjRec {
    Q_OBJECT
    Q_PROPERTY(bool CanSplit READ GetCanSplit WRITE SetCanSplit)
    Q_CLASSINFO("Default.CanSplit", "False")
public:
    explicit TprMemoObjRec(IprReportContainer* container = nullptr, TprObj* owner = nullptr)
        : TprExObjRec(container, owner)
    {
    }
    std::string GetVersionClass() const override { return "TprMemoObjRecVersion"; }
    bool GetSupportSplit() const override { return true; }
    bool GetCanSplit() const override { return canSplit_; }
    void SetCanSplit(bool value) override { canSplit_ = value; }
    // Also expands again the texts not fully calculated in the first pass.
    void SelectVersionOnCalc(TprParser& parser) override;
    // A cut across the lines (a row cut for unrotated text, a column cut for rotated text) is
    // accepted anywhere but inside the first line.
    bool CanSplitAt(bool vertical, int position) const override;
    std::unique_ptr<TprObjRec> Split(bool vertical, int position) override;
    // The part before the cut keeps the lines that fit, the record the others; growth is the
    // room the remainder needs beyond what was left of the rectangle.
    std::unique_ptr<TprObjRec> SplitAt(bool vertical, int position, int& growth) override;

private:
    bool canSplit_ = false;
};

class TprMemoObj : public TprExObj {
    Q_OBJECT
public:
    explicit TprMemoObj(plat::TComponent* owner = nullptr);
    bool DsgnAllowInplaceEdit() const override { return true; }
    bool DsgnIsTransparent() const override;
    // The default version's alignment, and its additional switches, after the object's items.
    void DsgnDefinePopupMenu(QMenu* menu) override;
    // A borderless multi-line edit over the text area with the default version's lines.
    void DsgnCreateInplaceEditor(QWidget* parent, QWidget*& editor, const QRect& rect) override;
    void DsgnSaveInplaceEditor(QWidget* editor) override;
    void DrawDesign(QPainter* painter, int param, const QRect& rect) override;
    void FirstPass() override;
    void GetDesc(std::string& text) const override;
    TprMemoObjRecVersion* DefaultMemoVersion() const
    {
        return dynamic_cast<TprMemoObjRecVersion*>(GetDefaultVersion());
    }

protected:
    std::unique_ptr<TprObjRec> CreateDesignRec() override;

private:
    // The parsed templates of each version's lines, kept between instances.
    std::vector<std::vector<TprParser::TTemplateHandle>> lineTemplates_;
};

} // namespace auxreport
