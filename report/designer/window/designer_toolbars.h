#pragma once
// The designer window's formatting tool bars: TextTB (font name and size, styles, colour, text
// alignment, rotation) and FrameTB (frame lines, shadow, fill and frame colour, frame style and
// width) and ExtraToolsTB (the wizards), with the zoom box of the Standard bar. Every control carries a tag; ToolButtonClick
// applies the tag to each selected object that allows it, and UpdateControls shows the first
// selected object's values.
#include <QObject>
#include <QPointer>
#include <initializer_list>
#include <map>
#include <memory>

#include "platform/graphics/colors.h"
#include "platform/graphics/graphics_objects.h"

class QAbstractScrollArea;
class QAction;
class QComboBox;
class QMenu;
class QToolBar;
class QToolButton;

namespace report {

class TfrxComponent;
class TfrxDesignerForm;

// The control on a tool-bar panel (TfrxTBPanel) that the caller adds to the bar.
QWidget* frxToolBarPanel(QWidget* control, QWidget* bar);

class TfrxDesignerToolBars : public QObject {
    Q_OBJECT

public:
    // The tags of the formatting controls.
    enum TTag {
        tgFontName = 0, tgFontSize = 1, tgBold = 2, tgItalic = 3, tgUnderline = 4, tgFontColor = 5,
        tgHighlight = 6, tgAlignLeft = 7, tgAlignCenter = 8, tgAlignRight = 9, tgAlignBlock = 10, tgAlignTop = 11,
        tgAlignMiddle = 12, tgAlignBottom = 13, tgFrameTop = 20, tgFrameBottom = 21, tgFrameLeft = 22,
        tgFrameRight = 23, tgFrameAll = 24, tgFrameNo = 25, tgFillColor = 26, tgFrameColor = 27,
        tgFrameStyle = 28, tgFrameWidth = 29, tgRotation = 30, tgFitToGrid = 31, tgShadow = 32, tgStyle = 33,
        tgDMPBold = 34, tgDMP15cpi = 42, tgFont = 43
    };

    // Builds the bars as children of the window (the caller places them).
    explicit TfrxDesignerToolBars(TfrxDesignerForm& form);

    QToolBar* TextTB() const { return textTB_; }
    QToolBar* FrameTB() const { return frameTB_; }
    // One button per registered wizard; hidden when there is none.
    QToolBar* ExtraToolsTB() const { return extraToolsTB_; }
    QComboBox* ScaleCB() const { return scaleCB_; }
    // The control of a tag (its object name is the control's name).
    QWidget* Control(int tag) const;

    void ToolButtonClick(int tag);
    void UpdateControls();
    // The hints, bar captions and menu items from the text table (after a language change).
    void ApplyCaptions();
    // The drop-down of FontB in a dot-matrix report: the nine dot-matrix font styles.
    QMenu* DotMatrixMenu() const { return dmpMenu_; }
    // The zoom box shows the window's scale.
    void ShowScale();
    // The object tool bar's buttons that fit the current page (at every page switch): the Select
    // tool always; the fixed tools on report pages; an object's button by its page-kind mask.
    void ShowObjectButtons(QToolBar* objects);
    // The mouse wheel over the scroll box: Ctrl + wheel zooms, the wheel alone scrolls.
    void WatchWheel(QAbstractScrollArea* box, QWidget* workspace);

    plat::TColor CurrentColor() const { return currentColor_; }
    int CurrentFrameStyle() const { return currentFrameStyle_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildTextTB();
    void BuildFrameTB();
    void BuildScaleCB();
    void BuildExtraToolsTB();
    void RunWizard(int index);
    QToolButton* AddButton(QToolBar* bar, const char* name, int tag, int image, bool check);
    struct TCheckButton {
        const char* Name;
        int Tag, Image;
    };
    void AddButtons(QToolBar* bar, std::initializer_list<TCheckButton> buttons);
    QComboBox* AddBox(QToolBar* bar, const char* name, int tag, const QStringList& items, int width);
    void OpenColorSelector(int tag);
    void OpenLineSelector();
    // The highlight editor for the first selected text object; its highlight copied to the others.
    void EditHighlight();
    // FontB outside dot-matrix reports: the font dialog first; false when cancelled.
    bool ChooseFont();
    void ApplyFitToGrid(TfrxComponent* object) const;
    bool ApplyDotMatrixStyle(TfrxComponent* object, int tag);
    QAction* DotMatrixItem(int tag) const;
    // FontB's drop-down and the checks of its menu from the first selected object.
    void ShowDotMatrixStyle(TfrxComponent* first);
    void ApplyScaleText(int index);
    // Applies the tag to one object; whether the object had what the tag changes.
    bool ApplyTo(TfrxComponent* object, int tag);
    bool Down(int tag) const;
    void ReleaseGroup(int tag);
    void SetDown(int tag, bool down);
    void FillFrameWidths();
    // "No style" and the report's style names; shows the name given (the first item when none).
    void FillStyles(const std::string& shown);

    TfrxDesignerForm& form_;
    QToolBar* textTB_ = nullptr;
    QToolBar* frameTB_ = nullptr;
    QToolBar* extraToolsTB_ = nullptr;
    QComboBox* scaleCB_ = nullptr;
    QMenu* rotationMenu_ = nullptr;
    QMenu* dmpMenu_ = nullptr;
    std::unique_ptr<plat::TFont> chosenFont_;
    std::map<int, QWidget*> controls_;
    plat::TColor currentColor_ = plat::clBlack;
    int currentFrameStyle_ = 0;
    int rotation_ = 0;
    bool updating_ = false;
    QAbstractScrollArea* wheelBox_ = nullptr;
    QWidget* wheelWorkspace_ = nullptr;
};

} // namespace report
