#pragma once
// TfrxStyleEditorForm ("Style Editor"): the report's named styles (fill colour, font and frame)
// on a working copy that replaces the report's styles on OK, with a sample of the selected style,
// and style sets loaded from and saved to ".zs3" files. Opened without a report it edits and
// saves a style set only.
#include <memory>
#include <string>

#include "report/designer/dialogs/editor_form.h"

class QPushButton;
class QToolBar;
class QToolButton;
class QTreeWidget;

namespace report {

class TfrxStyleItem;
class TfrxStyles;

class TfrxStyleEditorForm : public TfrxEditorForm {
    Q_OBJECT

public:
    explicit TfrxStyleEditorForm(TfrxCustomDesigner* designer);
    ~TfrxStyleEditorForm() override;

    // The working copy.
    TfrxStyles& Styles() const { return *styles_; }
    // The selected style (none when the list is empty).
    TfrxStyleItem* SelectedStyle() const;

    // The buttons' commands.
    void ChooseColor();
    void ChooseFont();
    void EditFrame();
    void AddStyle();
    void DeleteStyle();
    void EditStyleName();
    void LoadStyles();
    void SaveStyles();

    QToolBar* ToolBar;
    QToolButton* AddB;
    QToolButton* DeleteB;
    QToolButton* EditB;
    QToolButton* LoadB;
    QToolButton* SaveB;
    QToolButton* CancelToolB;
    QToolButton* OkToolB;
    QTreeWidget* StylesTV;
    QWidget* PaintBox1;
    QPushButton* ColorB;
    QPushButton* FontB;
    QPushButton* FrameB;

protected:
    void FormShow() override;
    void FormHide(int modalResult) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Rebuilds the tree from the copy with the style of that index selected (limited to the last).
    void FillStyles(int index);
    void UpdateControls();
    void StyleRenamed(int index);
    void PaintSample();

    std::unique_ptr<TfrxStyles> styles_;
    bool filling_ = false;
};

} // namespace report
