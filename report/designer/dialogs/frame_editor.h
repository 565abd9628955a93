#pragma once
// TfrxFrameEditorForm ("Frame Editor"): which sides of a border are drawn, the colour, style and
// width of each side line, and the drop shadow. The opener copies the frame into Frame() and
// takes it back on OK; frxEditFrames does both for every object edited.
#include <memory>
#include <vector>

#include "report/designer/dialogs/editor_form.h"

class QComboBox;
class QLabel;
class QPushButton;
class QToolBar;
class QToolButton;

namespace report {

class TfrxFrame;
class TfrxFrameLine;
class TfrxView;

class TfrxFrameEditorForm : public TfrxEditorForm {
    Q_OBJECT

public:
    explicit TfrxFrameEditorForm(TfrxCustomDesigner* designer);
    ~TfrxFrameEditorForm() override;

    TfrxFrame& Frame() const { return *frame_; }
    // The side line of the entry chosen in FrameLineCB.
    TfrxFrameLine* SelectedLine() const;

    QToolBar* FrameTB;
    QToolButton* TopB;
    QToolButton* BottomB;
    QToolButton* LeftB;
    QToolButton* RightB;
    QToolButton* AllB;
    QToolButton* NoneB;
    QToolBar* LineTB;
    QToolButton* FrameColorB;
    QToolButton* FrameStyleB;
    QComboBox* FrameWidthCB;
    QToolBar* ShadowTB;
    QToolButton* ShadowB;
    QToolButton* ShadowColorB;
    QComboBox* ShadowWidthCB;
    QComboBox* FrameLineCB;

protected:
    void FormShow() override;

private:
    void Refresh();
    void ToggleSide(int side);
    void FrameWidthChosen();
    void ShadowWidthChosen();
    void ChooseColor(bool shadow);
    void ChooseStyle();

    std::unique_ptr<TfrxFrame> frame_;
    bool refreshing_ = false;
};

// Opens the frame editor on the first view's frame and, on OK, gives every view the result;
// true on OK. Nothing happens for an empty list.
bool frxEditFrames(TfrxCustomDesigner* designer, const std::vector<TfrxView*>& views);

} // namespace report
