#include "report/export/txt/txt_export.h"

#include <filesystem>

#include "report/core/model/report.h"
#include "report/core/resources/frx_res.h"
#include "report/export/resources/export_texts.h"
#include "report/export/txt/txt_export_dialog.h"
#include "report/export/util/code_page_text.h"
#include "report/export/util/export_files.h"

namespace report {

TfrxTXTExport::TfrxTXTExport(plat::TComponent* owner) : TfrxCustomExportFilter(owner)
{
    frxAddExportTexts();
    SetShowDialog(true);
    SetFilterDesc(frxGetResources().Get("8801"));
    SetDefaultExt(frxGetResources().Get("8802"));
}

TfrxTXTExport::~TfrxTXTExport() = default;

std::string TfrxTXTExport::GetDescription() { return frxGetResources().Get("TextExport"); }

int TfrxTXTExport::ShowModal()
{
    if (!ShowDialog())
        return plat::mrOk;
    TfrxTXTExportDialog dialog(*this);
    return dialog.Execute();
}

TfrxFrameSet TfrxTXTExport::FrameSet() const
{
    if (!customFrameSet_.empty())
        return frxCompleteFrameSet(customFrameSet_);
    return pseudogrpahic_ ? frxBoxFrameSet() : frxPlainFrameSet();
}

TfrxTXTPageOptions TfrxTXTExport::PageOptions() const
{
    TfrxTXTPageOptions options;
    options.ScaleWidth = scaleWidth_;
    options.ScaleHeight = scaleHeight_;
    options.Borders = borders_;
    options.OEMCodepage = oemCodepage_;
    options.EmptyLines = emptyLines_;
    options.LeadSpaces = leadSpaces_;
    options.FrameSet = FrameSet();
    return options;
}

bool TfrxTXTExport::Start()
{
    if (Slave())
        SetFileName(frxSlaveExportFileName(Report(), frxGetResources().Get("8326")));
    page_.Clear();
    pageNo_ = 0;
    if (FileName().empty() && !Stream())
        return false;
    target_ = frxExportTargetName(*this);
    output_ = frxOpenExportOutput(*this, target_);
    return output_ != nullptr;
}

void TfrxTXTExport::StartPage(TfrxComponent*, int)
{
    ++pageNo_;
    page_.Clear();
    longest_ = lines_ = 0;
}

void TfrxTXTExport::ExportObject(TfrxComponent* object)
{
    if (!object)
        return;
    page_.Extend(object->AbsLeft() + object->Width(), object->AbsTop() + object->Height());
    auto* memo = qobject_cast<TfrxCustomMemoView*>(object);
    if (!memo || (memo->Memo().GetCount() == 0 && memo->Frame()->Typ() == TfrxFrameTypes()))
        return;
    TfrxTXTObject text;
    text.Left = memo->AbsLeft();
    text.Top = memo->AbsTop();
    text.Width = memo->Width();
    text.Height = memo->Height();
    text.HAlign = memo->HAlign;
    text.VAlign = memo->VAlign;
    text.Frame = memo->Frame()->Typ();
    std::u16string wide = stripHTMLTags_ ? memo->GetWrappedText(false) : memo->Memo().GetText();
    std::erase(wide, u'\x01');
    if (wide.size() >= 2 && wide.compare(wide.size() - 2, 2, u"\r\n") == 0)
        wide.erase(wide.size() - 2);
    text.Text = frxTextToCodePage(wide, oemCodepage_);
    page_.Add(std::move(text));
}

void TfrxTXTExport::FinishPage(TfrxComponent*, int)
{
    if (output_) {
        output_->Stream().WriteBytes(page_.Render(PageOptions(), longest_, lines_));
        if (pageBreaks_)
            output_->Stream().WriteBytes("\f");
    }
    page_.Clear();
}

void TfrxTXTExport::Finish()
{
    const std::unique_ptr<TfrxExportOutput> output = std::move(output_);
    if (!output)
        return;
    frxFinishExportStep(*this, [&] {
        if (!pageBreaks_ && !previewRun_)
            output->Stream().WriteBytes("\f");
        output->Commit();
        if (!previewRun_ && !output->ToCallerStream())
            PrintAfterExport(target_);
    });
}

void TfrxTXTExport::LoadPrinterInit(const std::string& fileName)
{
    printerTypes_.LoadPrinterInit(fileName);
    BuildInitString();
}

} // namespace report
