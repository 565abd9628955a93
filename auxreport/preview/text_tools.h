#pragma once
// The text and borders tool bars the preview window and the designer window share: the font
// name, size and style, the two colours and the alignment of the selected text objects, and
// the borders of the selected text and rich-text objects. The window says which objects are
// selected, makes the buttons and decides what follows a change.
#include <QObject>
#include <QVariant>
#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QToolBar;
class QToolButton;
class QWidget;

namespace auxreport {

class TvgrColorButton;
class TvgrFontComboBox;

// The common font size of the memo versions, -1 when they differ or there are none.
int prGetMemosFontSize(const std::vector<QObject*>& memos);
// Writes the size (points) into the fonts of the memo versions; true when one changed.
bool prSetMemosFontSize(const std::vector<QObject*>& memos, int size);

class TprTextTools : public QObject {
    Q_OBJECT
public:
    struct Layout {
        std::vector<int> FontSizes;             // the sizes listed in CBFontSize
        std::vector<std::string> StyleButtons;  // bBold, bItalic, bUnderline in the window's order
        std::vector<std::string> BorderButtons; // bbTop, bbLeft, bbBottom, bbRight in the window's order
        int OtherColor = 0;                     // the palette's "other" colour at first
    };
    struct Host {
        QWidget* Owner = nullptr; // the window: the colour palette is its child
        std::function<std::vector<QObject*>()> Memos;    // the selected memo versions
        std::function<std::vector<QObject*>()> Bordered; // the selected memo and rich-text versions
        // After the tools wrote into the objects; changed when some value was written.
        std::function<void(bool changed)> Changed;
        std::function<void()> ReturnFocus;
        std::function<QToolButton*(QToolBar*, const std::string&, int hintId, bool checkable)> MakeButton;
    };

    // Fills the two (empty) tool bars; the tools are children of the bars.
    TprTextTools(QToolBar* text, QToolBar* borders, const Layout& layout, Host host);

    // Enables the bars for the selection and shows its common values (allowed: false disables both).
    void Update(bool allowed = true);
    void SetOtherColor(int color) { otherColor_ = color; }
    TvgrFontComboBox* FontNameBox() const { return cbFontName_; }
    QComboBox* FontSizeBox() const { return cbFontSize_; }

private:
    void CreateTextTools(const Layout& layout);
    void CreateBorderTools(const Layout& layout);
    void ApplyProp(const std::vector<QObject*>& objects, const std::string& path, const QVariant& value);
    void FontSizeEntered(bool report);
    void ShowPalette(TvgrColorButton* button, bool font);
    void Finish(bool changed);

    QToolBar* text_;
    QToolBar* borders_;
    Host host_;
    TvgrFontComboBox* cbFontName_ = nullptr;
    QComboBox* cbFontSize_ = nullptr;
    TvgrColorButton* bFontColor_ = nullptr;
    TvgrColorButton* bFillColor_ = nullptr;
    std::vector<std::pair<QToolButton*, int>> styleButtons_;           // with their style bits
    std::vector<std::pair<QToolButton*, std::string>> borderButtons_; // with their "Show" paths
    std::vector<std::pair<QToolButton*, int>> hAlignButtons_, vAlignButtons_;
    bool updating_ = false;
    std::string refusedSize_; // the font size text last refused
    int fontColor_ = 0;
    int fillColor_;
    int otherColor_;
};

} // namespace auxreport
