#pragma once
// The rich-text object of the banded report: formatted text (read from and written as RTF)
// in a framed rectangle. Expression templates in square brackets are expanded in the first
// pass, a template with the "rtf" format inserting formatted text; the object grows with its
// text, splits between lines across pages and highlights what the preview looks for.
#include <QObject>
#include <QTextDocument>
#include <memory>
#include <string>

#include "auxreport/core/banded/ex_obj.h"
#include "auxreport/core/banded/memo.h"

namespace auxreport {

class TprParser;

class TprRichObjRecVersion : public TprExObjRecVersion {
    Q_OBJECT
    Q_PROPERTY(auxreport::TprFrameLine* lBorder READ LBorder)
    Q_PROPERTY(auxreport::TprFrameLine* rBorder READ RBorder)
    Q_PROPERTY(auxreport::TprFrameLine* tBorder READ TBorder)
    Q_PROPERTY(auxreport::TprFrameLine* bBorder READ BBorder)
    Q_PROPERTY(bool DeleteEmptyLinesAtEnd MEMBER DeleteEmptyLinesAtEnd)
    Q_PROPERTY(bool DeleteEmptyLines MEMBER DeleteEmptyLines)
    Q_PROPERTY(bool CanResizeY MEMBER CanResizeY)
    Q_PROPERTY(bool WordWrap MEMBER WordWrap)
    Q_CLASSINFO("Default.DeleteEmptyLinesAtEnd", "False")
    Q_CLASSINFO("Default.DeleteEmptyLines", "False")
    Q_CLASSINFO("Default.CanResizeY", "False")
    Q_CLASSINFO("Default.WordWrap", "True")

public:
    explicit TprRichObjRecVersion(plat::TCollection* collection = nullptr);
    ~TprRichObjRecVersion() override;

    TprFrameLineData lBorder, rBorder, tBorder, bBorder;
    bool DeleteEmptyLinesAtEnd = false;
    bool DeleteEmptyLines = false;
    bool CanResizeY = false;
    bool WordWrap = true;
    bool NotFullyCalculated = false;

    // The formatted text.
    QTextDocument& Document() { return *document_; }
    const QTextDocument& Document() const { return *document_; }
    // Replaces the text by RTF (ERichTextError, text unchanged, when it is not well-formed).
    void SetRichText(std::string_view rtf);
    void SetDocument(std::unique_ptr<QTextDocument> document);
    std::string GetRichText() const;
    std::string GetPlainText() const;

    TprFrameLine* LBorder() { return Face(0, lBorder); }
    TprFrameLine* RBorder() { return Face(1, rBorder); }
    TprFrameLine* TBorder() { return Face(2, tBorder); }
    TprFrameLine* BBorder() { return Face(3, bBorder); }

    void Assign(const TprObjRecVersion* source) override;
    // "RichText" (always): an Int32 length and the RTF.
    void DefineProperties(TprPropertyDefiner& definer) override;
    void InitDefaults() override;
    // Borders, then the text inside them at the zoom (the preview highlights what it looks for).
    void Draw(plat::TCanvas& canvas, const TprDrawInfo& info) override;
    // The same into a rectangle of device pixels.
    void DrawIn(plat::TCanvas& canvas, const plat::TRect& r, const TprDrawInfo& info);

    // The text's width available in a record of that width (screen pixels): less the borders
    // and one pixel a side; -1 (no wrapping) without word wrap.
    int TextWidth(int recordWidth) const;
    // The height a record needs for the whole text at that record width.
    int NeededHeight(int recordWidth);
    int BorderWidthsAlongY() const { return tBorder.BorderWidth() + bBorder.BorderWidth(); }

private:
    TprFrameLine* Face(int index, TprFrameLineData& data);
    std::unique_ptr<QTextDocument> document_;
    std::unique_ptr<TprFrameLine> lineFaces_[4];
};

class TprRichObjRec : public TprExObjRec {
    Q_OBJECT
    Q_PROPERTY(bool CanSplit READ GetCanSplit WRITE SetCanSplit)
    Q_CLASSINFO("Default.CanSplit", "False")
public:
    explicit TprRichObjRec(IprReportContainer* container = nullptr, TprObj* owner = nullptr)
        : TprExObjRec(container, owner)
    {
    }
    std::string GetVersionClass() const override { return "TprRichObjRecVersion"; }
    bool GetSupportSplit() const override { return true; }
    bool GetCanSplit() const override { return canSplit_; }
    void SetCanSplit(bool value) override { canSplit_ = value; }
    // A row cut that leaves at least one line on the page and text for the next one.
    bool CanSplitAt(bool vertical, int position) const override;
    // The returned copy keeps the lines that fit above the offset, this record the rest, in
    // every version; each character lands in exactly one part.
    std::unique_ptr<TprObjRec> Split(bool vertical, int position) override;
    // Also expands again the texts not fully calculated in the first pass.
    void SelectVersionOnCalc(TprParser& parser) override;

private:
    bool canSplit_ = false;
};

class TprRichObj : public TprExObj {
    Q_OBJECT
public:
    explicit TprRichObj(plat::TComponent* owner = nullptr);
    TprRichObjRecVersion* DefaultRichVersion() const
    {
        return dynamic_cast<TprRichObjRecVersion*>(GetDefaultVersion());
    }
    // Delete empty lines, at the end, resize vertically, word wrap.
    void DsgnDefinePopupMenu(QMenu* menu) override;
    void FirstPass() override;
    void DrawDesign(QPainter* painter, int param, const QRect& rect) override;

protected:
    std::unique_ptr<TprObjRec> CreateDesignRec() override;
};

// Expands the bracketed templates of the text in place (a result with the "rtf" format is
// inserted as formatted text); once every template was calculated, empty lines go as asked.
// True when every template was calculated.
bool prExpandRichTemplates(TprParser& parser, QTextDocument& document, bool deleteEmptyLines,
                           bool deleteEmptyLinesAtEnd);

} // namespace auxreport
