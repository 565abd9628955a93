#pragma once
// TInplaceMemo: the text box the workspace opens over a text object to edit its text in place.
// It grows with the text (never shrinks); Escape ends the edit without the changes.
#include <QPointer>
#include <string>

#include "report/core/model/objects/memo_view.h"
#include "report/designer/controls/unicode_memo.h"

namespace report {

class TfrxDesignerWorkspace;

class TInplaceMemo : public TUnicodeMemo {
    Q_OBJECT

public:
    explicit TInplaceMemo(TfrxDesignerWorkspace* workspace);
    // The object edited; none once it is gone (deleted, or the report loaded again by an undo).
    TfrxCustomMemoView* Memo() const { return memo_; }
    void SetMemo(TfrxCustomMemoView* memo) { memo_ = memo; }
    // The font's pixel height as the editor shows it.
    void SetFontHeight(int pixels) { fontHeight_ = pixels; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // A click into the editor ends the edit, keeping the text.
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Grow();
    TfrxDesignerWorkspace* workspace_;
    QPointer<TfrxCustomMemoView> memo_;
    int fontHeight_ = 13;
};

} // namespace report
