#include "report/designer/window/sample_format.h"

#include "report/core/model/objects/dmp_objects.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/views/frame.h"
#include "report/designer/designer.h"

namespace report {

namespace {

// Copies the format from one text object to another.
void CopySampleFormat(const TfrxCustomMemoView& from, TfrxCustomMemoView& to)
{
    to.SetColor(from.Color());
    if (!qobject_cast<const TfrxDMPMemoView*>(&from) && !qobject_cast<TfrxDMPMemoView*>(&to))
        to.Font()->Assign(*from.Font());
    to.Frame()->Assign(*from.Frame());
    to.HAlign = from.HAlign;
    to.VAlign = from.VAlign;
    to.RTLReading = from.RTLReading;
    to.SetParentFont(from.ParentFont());
}

} // namespace

TSampleFormat::TSampleFormat() { ResetSample(); }

TSampleFormat::~TSampleFormat() = default;

void TSampleFormat::ResetSample()
{
    memo_ = std::make_unique<TfrxMemoView>(nullptr);
    if (TfrxDesigner* component = frxDesignerComponent()) {
        memo_->Font()->Assign(*component->DefaultFont());
        memo_->RTLReading = component->RTLLanguage();
        memo_->SetParentFont(component->MemoParentFont());
    }
}

void TSampleFormat::ApplyTo(TfrxCustomMemoView& memo) const { CopySampleFormat(*memo_, memo); }

void TSampleFormat::TakeFrom(const TfrxCustomMemoView& memo) { CopySampleFormat(memo, *memo_); }

} // namespace report
