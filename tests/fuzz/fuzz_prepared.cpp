// Prepared reports (".zp3"): loaded, every page (with its pictures) read and drawn small.
#include <QImage>

#include "fuzz_common.h"
#include "platform/graphics/canvas.h"
#include "report/core/model/report.h"
#include "report/core/model/services.h"
#include "report/core/startup.h"
#include "report/core/prepared/preview_pages.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::StartApplication();
    report::frxStartUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    report::TfrxReport report;
    report.EngineOptions()->SetNewSilentMode(report::TfrxEngineOptions::simSilent);
    auto* pages = static_cast<report::TfrxPreviewPages*>(report.PreviewPages());
    try {
        plat::TStringStream in(fuzz::Bytes(data, size));
        pages->LoadFromStream(in, false);
        QImage image(64, 64, QImage::Format_RGB32);
        plat::TCanvas canvas(&image);
        for (int i = 0; i < std::min(pages->GetCount(), 4); ++i) {
            pages->GetPage(i);
            pages->DrawPage(i, canvas, 0.1, 0.1, 0, 0);
        }
    } catch (const plat::Exception&) {
    }
    return 0;
}
