#pragma once
// The text preview panel: shows a prepared text report (TprTxReport) in fixed-pitch cells,
// lets the user move a caret, select a stream or a block, copy it as Windows text, find text,
// go to a line or a page, and print, export, open and save through the base panel. The
// report's regions with preview user data are passed to the host's mouse events.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "auxreport/core/forms/pr_form.h"
#include "auxreport/preview/custom_preview.h"
#include "auxreport/text/tx_fixed_font.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/types.h"

namespace auxreport {

class TprPreviewFindForm;
class TprTxReport;
class TprTxPreviewBox;
class TprPreviewUserData;

class TprTxPreviewPanel : public TprCustomPreviewPanel {
    Q_OBJECT
public:
    explicit TprTxPreviewPanel(QWidget* parent = nullptr);
    ~TprTxPreviewPanel() override;

    TprTxReport* TxReport() const;
    TprTxPreviewBox* Box() const;

    // The cell font; every change re-measures the cells.
    TprFixedFont& Font() { return font_; }
    void SetFont(const TprFixedFont& font) { font_.Assign(font); }
    // The font the cells are painted in: each character advances exactly one cell.
    const QFont& CellFont() const { return cellFont_; }
    int CellAscent() const { return cellAscent_; }
    // Makes the cell font for a cell width.
    void UpdateCellFont(int charWidth);

    plat::TColor Color() const { return color_; }
    void SetColor(plat::TColor value) { SetColorValue(color_, value); }
    plat::TColor TextColor() const { return textColor_; }
    void SetTextColor(plat::TColor value) { SetColorValue(textColor_, value); }
    plat::TColor FindedTextColor() const { return findedTextColor_; }
    void SetFindedTextColor(plat::TColor value) { SetColorValue(findedTextColor_, value); }
    plat::TColor FindedBackColor() const { return findedBackColor_; }
    void SetFindedBackColor(plat::TColor value) { SetColorValue(findedBackColor_, value); }
    plat::TColor SelectionBackColor() const { return selectionBackColor_; }
    void SetSelectionBackColor(plat::TColor value) { SetColorValue(selectionBackColor_, value); }
    plat::TColor SelectionTextColor() const { return selectionTextColor_; }
    void SetSelectionTextColor(plat::TColor value) { SetColorValue(selectionTextColor_, value); }

    // Fired after every caret move: X column, Y line.
    std::function<void(TprTxPreviewPanel* sender, plat::TPoint cursorPos)> OnCursorPosChanged;
    std::function<void(TprTxPreviewPanel* sender, TprPreviewUserData* data, int x, int y,
                       Qt::KeyboardModifiers shift)>
        OnMouseDown;
    std::function<void(TprTxPreviewPanel* sender, TprPreviewUserData* data, int x, int y)> OnDblClick;
    std::function<void(TprTxPreviewPanel* sender, TprPreviewUserData* data, int x, int y,
                       std::optional<QCursor>& cursor, bool& highlightObject)>
        OnMouseMove;

    // ---- The base's operations ----
    int GetActivePageIndex() const override;
    void SetActivePageIndex(int index) override;
    int GetPageCount() const override { return static_cast<int>(pageStarts_.size()); }
    void PopupMenuOpening(QMenu* menu) override;
    // Keys "FontName", "FontSize", "Color", "TextColor", "FindedBackColor", "FindedTextColor",
    // "SelectionBackColor", "SelectionTextColor".
    void SaveToIni(plat::TCustomIniFile& ini, const std::string& section) override;
    void LoadFromIni(const plat::TCustomIniFile& ini, const std::string& section) override;
    bool ShowOptionsDialog() override;
    // A damaged file raises and leaves the shown report as it was.
    void LoadPreparedReportFromFile(const std::string& fileName) override;
    // Written beside the file and renamed over it.
    void SavePreparedReportToFile(const std::string& fileName) override;
    void UpdatePreview() override;

    // ---- The caret and the text ----
    void GotoCursor(int col, int line, bool showCaret);
    int GetCursorCol() const;
    int GetCursorLine() const;
    int GetLineCount() const { return static_cast<int>(visibleBytes_.size()); }
    int GetLineVisibleLength(int line) const;
    int MaxLineLength() const { return maxLineLength_; }
    const std::vector<int>& PageStarts() const { return pageStarts_; }
    // The visible OEM bytes of a line and the characters they show (empty past the end).
    const std::string& VisibleBytes(int line) const;
    const QString& ScreenLine(int line) const;

    // ---- Find, copy ----
    void Find();
    void FindNext();
    void FindPrior();
    bool HasFoundText() const;
    bool HasSelection() const;
    // The selection as UTF-8 Windows text: a block ends every line with CR LF, a stream
    // breaks between its lines only.
    std::string GetSelectedText() const;
    void CopyToClipboard();
    // The cell of the first match from Start (column, line), or (-1, -1).
    plat::TPoint SearchText(const std::string& text, bool matchCase, plat::TPoint start, bool forward) const;
    // The text, case and direction the find dialog last gave.
    std::string FindText;
    bool FindMatchCase = false;
    bool FindDown = true;
    // Searches with the dialog's values, as the dialog's "Find next" does.
    void FindDialogFind();
    // Replaces the find dialog (tests): true with the text, case and direction when confirmed.
    std::function<bool(std::string& text, bool& matchCase, bool& down)> FindDialogHook;
    // The find dialog, once Find has shown it (it stays open beside the text between searches).
    TprPreviewFindForm* FindForm() const { return findForm_.get(); }

    void FireCursorPosChanged();

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    void SetColorValue(plat::TColor& field, plat::TColor value);
    void RebuildPages();
    void ShowNotFound() const;
    void PopupMenuClick(int tag);

    TprFixedFont font_;
    QFont cellFont_;
    int cellAscent_ = 0;
    plat::TColor color_ = plat::clWindow;
    plat::TColor textColor_ = plat::clWindowText;
    plat::TColor findedTextColor_ = 0xFFFFFF;
    plat::TColor findedBackColor_ = 0;
    plat::TColor selectionBackColor_ = plat::clHighlight;
    plat::TColor selectionTextColor_ = plat::clHighlightText;
    std::vector<int> pageStarts_;
    int maxLineLength_ = 0;
    std::vector<std::string> visibleBytes_;
    std::vector<QString> screenLines_;
    TprFormPtr<TprPreviewFindForm> findForm_;
};

} // namespace auxreport
