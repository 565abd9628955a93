#include "auxreport/textui/tx_designer_box.h"

#include <QPainter>

#include "auxreport/preview/selection.h"
#include "auxreport/text/tx_memo.h"
#include "auxreport/text/tx_oem_memo.h"
#include "auxreport/text/tx_page.h"
#include "auxreport/textui/tx_designer_panel.h"

namespace auxreport {

TprTxDesignerBox::TprTxDesignerBox(TprTxDesignerPanel* panel) : TprCustomDesignerBox(panel)
{
    setObjectName("DesignerBox");
}

TprTxDesignerPanel* TprTxDesignerBox::TxPanel() const
{
    return static_cast<TprTxDesignerPanel*>(Panel());
}

void TprTxDesignerBox::PaintGridInRegion(QPainter& painter, const QRegion& region)
{
    const TprTxDesignerPanel* panel = TxPanel();
    prPaintGrid(painter, region, panel->GridBitmap(), -panel->GetHorzScrollPos(), -panel->GetVertScrollPos());
}

int TprTxDesignerBox::GetPageDesignWidth() const
{
    const TprTxPage* page = TxPanel()->ActiveTxPage();
    return page ? TxPanel()->CharWidth() * page->DsgnColNum() : 0;
}

int TprTxDesignerBox::GetPageDesignHeight() const
{
    const TprTxPage* page = TxPanel()->ActiveTxPage();
    return page ? TxPanel()->CharHeight() * page->DsgnLineNum() : 0;
}

int TprTxDesignerBox::GetInplaceEditorParam() const
{
    return TxPanel()->CellFont().Size;
}

QWidget* TprTxDesignerBox::CreateInplaceEditor(TprObj* object, const QRect& rect)
{
    if (auto* memo = qobject_cast<TprTxMemoObj*>(object))
        return memo->CreateInplaceEditor(viewport(), GetInplaceEditorParam(), rect);
    return TprCustomDesignerBox::CreateInplaceEditor(object, rect);
}

} // namespace auxreport
