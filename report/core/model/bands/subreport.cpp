#include "report/core/model/bands/subreport.h"

#include "platform/graphics/canvas.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/resources/frx_res.h"

namespace report {

std::atomic<int> TfrxSubreport::count_{0};

TfrxSubreport::TfrxSubreport(plat::TComponent* owner) : TfrxView(owner)
{
    count_.fetch_add(1, std::memory_order_relaxed);
    SetStyleFlags(StyleFlags() & ~TfrxStyleFlags(sfPreviewVisible));
    Frame()->SetTyp(TfrxFrameStyles::ftLeft | TfrxFrameStyles::ftRight | TfrxFrameStyles::ftTop |
                    TfrxFrameStyles::ftBottom);
    Font()->SetName("Tahoma");
    Font()->SetSize(8);
    SetColor(0xC0C0C0);
}

TfrxSubreport::~TfrxSubreport()
{
    count_.fetch_sub(1, std::memory_order_relaxed);
    LetGoOfPage();
}

// The page shows no subreport once the one it names lets go of it; it may name another since.
void TfrxSubreport::LetGoOfPage()
{
    if (!page_) return;
    if (page_->Subreport() == this) page_->SetSubreport(nullptr);
    RemoveFreeNotification(page_);
}

void TfrxSubreport::SetPage(TfrxReportPage* page)
{
    if (page_ == page) return;
    LetGoOfPage();
    page_ = page;
    if (page_) {
        page_->SetSubreport(this);
        FreeNotification(page_);
    }
}

void TfrxSubreport::Notification(plat::TComponent* component, plat::TOperation operation)
{
    TfrxView::Notification(component, operation);
    if (operation == plat::opRemove && component == page_) page_ = nullptr;
}

std::string TfrxSubreport::GetTypeDescription() const { return frxGetResources().Get("obSubRep"); }

void TfrxSubreport::DrawOnCanvas(plat::TCanvas& canvas, double scaleX, double scaleY, double offsetX, double offsetY)
{
    TfrxView::DrawOnCanvas(canvas, scaleX, scaleY, offsetX, offsetY);
    canvas.SetFont(*Font());
    canvas.Brush().SetStyle(plat::bsClear);
    canvas.TextOut(DrawX + 2, DrawY + 2, Name());
}

} // namespace report
