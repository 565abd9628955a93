// The auxiliary designer's paste of copied report objects: the clipboard block read, the objects
// put on a band of a page as the designer puts them (named, moved by one, their links resolved),
// then drawn as the design surface draws them.
#include <QImage>
#include <QPainter>

#include "auxreport/core/banded/page.h"
#include "auxreport/core/banded/report.h"
#include "auxreport/core/forms/menu_routines.h"
#include "auxreport/core/generation/custom_page.h"
#include "auxreport/core/generation/report_obj.h"
#include "auxreport/core/startup.h"
#include "auxreport/designer/designer_clipboard.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::StartApplication();
    auxreport::prInitReportCore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        std::vector<std::unique_ptr<auxreport::TprObj>> objects =
            auxreport::prReadDesignerObjects(fuzz::Bytes(data, size));
        auxreport::TprReport report;
        auxreport::TprCustomPage* page = report.InsertPage(0);
        auto* band = qobject_cast<auxreport::TprCustomHBand*>(
            auxreport::prCreateObjectByClassName(auxreport::TprReport::GetBandClass(auxreport::bthDetail), &report));
        band->SetPage(page);
        std::vector<auxreport::TprObj*> pasted;
        for (std::unique_ptr<auxreport::TprObj>& made : objects) {
            auxreport::TprObj* obj = made.release();
            report.InsertComponent(obj);
            obj->SetName(auxreport::prMakeUniqueComponentName(obj));
            obj->SetBand(band);
            obj->DRec()->OffsetRect(1, 1);
            obj->ResolveLinks();
            pasted.push_back(obj);
        }
        QImage image(64, 64, QImage::Format_RGB32);
        QPainter painter(&image);
        for (auxreport::TprObj* obj : pasted)
            obj->DrawDesign(&painter, 0, QRect(2, 2, 40, 20));
    } catch (const plat::Exception&) {
    }
    return 0;
}
