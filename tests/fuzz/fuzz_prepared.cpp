// Prepared reports (".zp3"): loaded, every page (with its pictures) read and drawn small.
#include <QImage>

#include "fuzz_report.h"
#include "platform/graphics/canvas.h"
#include "report/core/prepared/preview_pages.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::StartReportLibrary();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ReadIntoReport(data, size, [](report::TfrxReport& report, plat::TStream& in) {
        auto* pages = static_cast<report::TfrxPreviewPages*>(report.PreviewPages());
        pages->LoadFromStream(in, false);
        QImage image(64, 64, QImage::Format_RGB32);
        plat::TCanvas canvas(&image);
        for (int i = 0; i < std::min(pages->GetCount(), 4); ++i) {
            pages->GetPage(i);
            pages->DrawPage(i, canvas, 0.1, 0.1, 0, 0);
        }
    });
    return 0;
}
