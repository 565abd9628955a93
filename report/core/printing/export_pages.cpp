// The export driver: prepared pages handed to an export filter page by page and object by object,
// in the order every filter relies on.
#include <QCoreApplication>
#include <memory>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/stringlist.h"
#include "report/core/model/classes.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/objects/picture_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/report.h"
#include "report/core/model/services.h"
#include "report/core/resources/frx_res.h"
#include "report/core/util/numbers.h"

namespace report {

namespace {

class ExportRun {
public:
    ExportRun(TfrxCustomPreviewPages& pages, TfrxCustomExportFilter& filter, const TfrxProgressSink& progress)
        : pages_(pages), filter_(filter), report_(pages.Report()), progress_(progress)
    {
    }

    bool Run()
    {
        filter_.SetCreationTime(plat::Now());
        filter_.SetReport(report_);
        if (filter_.ShowDialog() && filter_.ShowModal() != plat::mrOk)
            return false;
        if (filter_.CurPage()) {
            const TfrxCustomPreview* preview = report_ ? report_->Preview() : nullptr;
            filter_.SetPageNumbers(preview ? std::to_string(pages_.CurPreviewPage() + 1) : "1");
        }
        if (report_) {
            report_->SetTerminated(false);
            // An export reports its own errors, not those of the exports or the run before it.
            report_->Errors().Clear();
        }
        count_ = pages_.GetCount();
        try {
            if (!filter_.PageNumbers().empty())
                frxParsePageNumbers(filter_.PageNumbers(), numbers_, count_);
            return ExportPages();
        } catch (const EExportTerminated&) {
            return false;
        } catch (const plat::Exception& e) {
            if (report_) {
                report_->Errors().Add(e.Message());
                frxHandleReportError(*report_, frxGetResources().Get("clErrors") + "\r\n" + report_->Errors().Text());
            }
            return false;
        }
    }

private:
    void Progress(const std::function<void(int, int)>& sink, void (TfrxReport::*routine)(int, int), int value)
    {
        if (!filter_.ShowProgress())
            return;
        if (sink)
            sink(1, value);
        else if (report_)
            (report_->*routine)(1, value);
    }

    bool ExportPages()
    {
        filter_.SetAborted(false);
        if (filter_.OnBeginExport)
            filter_.OnBeginExport(filter_);
        if (!filter_.Start())
            return false;
        TfrxCustomPreview* preview = report_ ? report_->Preview() : nullptr;
        if (preview)
            preview->LockUpdates();
        Progress(progress_.Begin, &TfrxReport::BeginProgress, 0);
        try {
            for (int i = 0; i < count_; ++i) {
                ExportPage(i, preview != nullptr);
                QCoreApplication::processEvents();
            }
        } catch (...) {
            // The first error is the one reported; the filter only cleans up after it.
            filter_.SetAborted(true);
            try {
                EndExport(preview);
            } catch (...) {
            }
            throw;
        }
        EndExport(preview);
        return true;
    }

    void EndExport(TfrxCustomPreview* preview)
    {
        if (preview)
            preview->update();
        Progress(progress_.End, &TfrxReport::EndProgress, 0);
        filter_.Finish();
    }

    void ExportPage(int index, bool withPreview)
    {
        if (numbers_.Count() > 0 && numbers_.IndexOf(std::to_string(index + 1)) < 0)
            return;
        const std::shared_ptr<TfrxReportPage> page = pages_.GetPage(index);
        if (!page)
            return;
        Progress(progress_.Step, &TfrxReport::StepProgress, index + 1);
        filter_.StartPage(page.get(), index);
        // Whatever happens, the page goes back to its place (or out of the cache).
        struct Release {
            TfrxCustomPreviewPages& pages;
            TfrxReportPage& page;
            bool withPreview;
            ~Release()
            {
                if (withPreview) {
                    page.SetLeft(0);
                    page.SetTop(0);
                } else {
                    pages.DropBuiltPages();
                }
            }
        } release{pages_, *page, withPreview};
        try {
            ExportPageObjects(*page, index);
        } catch (...) {
            filter_.SetAborted(true);
            try {
                filter_.FinishPage(page.get(), index);
            } catch (...) {
            }
            throw;
        }
        filter_.FinishPage(page.get(), index);
    }

    void ExportPageObjects(TfrxReportPage& page, int index)
    {
        const bool mirrored = page.MirrorMargins() && index % 2 == 1;
        page.SetLeft((mirrored ? page.RightMargin() : page.LeftMargin()) * kFrxMMToPixels);
        page.SetTop(page.TopMargin() * kFrxMMToPixels);
        ExportBackground(page);
        for (TfrxComponent* band : TfrxObjectList(page.Objects())) {
            if (SuppressedBand(band, index))
                continue;
            ExportObject(band);
            for (TfrxComponent* child : TfrxObjectList(band->Objects()))
                ExportObject(child);
        }
    }

    bool SuppressedBand(TfrxComponent* band, int index) const
    {
        if (!filter_.SuppressPageHeadersFooters())
            return false;
        return (index > 0 && qobject_cast<TfrxPageHeader*>(band)) ||
               (index < count_ - 1 && qobject_cast<TfrxPageFooter*>(band));
    }

    // The page's colour, frame and background picture, as a picture object over the printable area.
    void ExportBackground(TfrxReportPage& page)
    {
        TfrxPictureView background(nullptr);
        background.SetName("_pagebackground");
        background.SetColor(page.Color());
        background.SetFrame(page.Frame());
        background.SetPicture(page.BackPicture());
        background.SetStretched(true);
        background.SetKeepAspectRatio(false);
        background.SetBounds(page.Left(), page.Top(),
                             (page.PaperWidth() - page.LeftMargin() - page.RightMargin()) * kFrxMMToPixels,
                             (page.PaperHeight() - page.TopMargin() - page.BottomMargin()) * kFrxMMToPixels);
        ExportObject(&background);
    }

    void ExportObject(TfrxComponent* object)
    {
        if (filter_.DataOnly() && !qobject_cast<TfrxDataBand*>(object->Parent()))
            return;
        if (auto* memo = qobject_cast<TfrxCustomMemoView*>(object)) {
            if (memo->HighlightActive())
                memo->SetFont(memo->Highlight()->Font());
            memo->TotalPagesValue = count_;
            memo->CopyNoValue = 1;
            memo->ExpandPageMacros();
            if (memo->AutoWidth) {
                // Drawing once works out the width the text takes.
                plat::TBitmap bitmap;
                bitmap.SetWidth(1);
                bitmap.SetHeight(1);
                memo->DrawOnCanvas(bitmap.Canvas(), 1, 1, 0, 0);
            }
        }
        filter_.ExportObject(object);
        if (report_ && report_->Terminated())
            throw EExportTerminated("The export was stopped");
    }

    TfrxCustomPreviewPages& pages_;
    TfrxCustomExportFilter& filter_;
    TfrxReport* report_;
    const TfrxProgressSink& progress_;
    plat::TStringList numbers_;
    int count_ = 0;
};

} // namespace

bool frxExportPages(TfrxCustomPreviewPages& pages, TfrxCustomExportFilter& filter, const TfrxProgressSink& progress)
{
    return ExportRun(pages, filter, progress).Run();
}

} // namespace report
