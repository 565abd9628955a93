// The report designer's paste: the clipboard text read onto a page of each kind (the first byte
// chooses it), each pasted object then drawn, and the pasted selection copied again. One report
// serves every input (making a report takes long); each input gets a page of its own.
#include <QImage>
#include <iterator>
#include <memory>

#include "fuzz_report.h"
#include "platform/graphics/canvas.h"
#include "report/core/model/component.h"
#include "report/core/model/pages/dialog_page.h"
#include "report/core/model/pages/dmp_page.h"
#include "report/core/model/pages/report_page.h"
#include "report/designer/startup.h"
#include "report/designer/undo/clipboard.h"
#include "report/core/prepared/picture_cache.h"
#include "report/designer/undo/designer_pictures.h"
#include "support/stub_designer.h"

namespace {

report::TfrxPage* MakePage(report::TfrxReport& report, int kind)
{
    switch (kind) {
    case 0: return new report::TfrxReportPage(&report);
    case 1: return new report::TfrxDialogPage(&report);
    case 2: return new report::TfrxDataPage(&report);
    default: return new report::TfrxDMPPage(&report);
    }
}

} // namespace

report::TfrxReport* theReport = nullptr;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::StartReportLibrary();
    report::frxStartUpDesigner();
    theReport = new report::TfrxReport; // lives as long as the process
    theReport->EngineOptions()->SetNewSilentMode(report::TfrxEngineOptions::simSilent);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    report::TfrxReport& report = *theReport;
    std::unique_ptr<report::TfrxPage> page(MakePage(report, data[0] % 4));
    try {
        page->SetName("Page1");
        page->SetIsDesigning(true);
        testsupport::TStubDesigner designer(&report, false);
        designer.SetCurrentPage(page.get());
        report::TfrxPictureCache pictures;
        report::TfrxClipboard clipboard(&designer);
        clipboard.SetPictureCache(&pictures);
        clipboard.PasteText(fuzz::Bytes(data + 1, size - 1));
        QImage image(64, 64, QImage::Format_RGB32);
        plat::TCanvas canvas(&image);
        for (report::TfrxComponent* object : page->GetAllObjects())
            if (auto* view = qobject_cast<report::TfrxView*>(object))
                view->DrawOnCanvas(canvas, 0.1, 0.1, 0, 0);
        clipboard.CopyText();
    } catch (const plat::Exception&) {
    }
    return 0;
}
