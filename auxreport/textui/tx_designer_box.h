#pragma once
// The design surface of the text designer: one grid dot at the top-left corner of every cell,
// no page outline, the page's design size in cells, and the memo's in-place editor in the
// panel's cell font.
#include "auxreport/designer/custom_designer_box.h"

namespace auxreport {

class TprTxDesignerPanel;

class TprTxDesignerBox : public TprCustomDesignerBox {
    Q_OBJECT
public:
    explicit TprTxDesignerBox(TprTxDesignerPanel* panel);
    TprTxDesignerPanel* TxPanel() const;

protected:
    void PaintGridInRegion(QPainter& painter, const QRegion& region) override;
    void PaintPageBorder(QPainter& painter) override { (void)painter; }
    int GetPageDesignWidth() const override;
    int GetPageDesignHeight() const override;
    int GetInplaceEditorParam() const override;
    QWidget* CreateInplaceEditor(TprObj* object, const QRect& rect) override;
};

} // namespace auxreport
