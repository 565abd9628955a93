#include "auxreport/core/startup.h"

#include "auxreport/core/banded/bands.h"
#include "auxreport/core/banded/image.h"
#include "auxreport/core/banded/memo.h"
#include "auxreport/core/banded/object_kinds.h"
#include "auxreport/core/banded/rich.h"
#include "auxreport/core/banded/shape.h"
#include "auxreport/core/barcode/barcode_obj.h"
#include "auxreport/core/model/registries.h"
#include "auxreport/core/banded/page.h"
#include "auxreport/core/banded/report.h"
#include "auxreport/core/generation/group.h"
#include "auxreport/core/model/preview_user_data.h"
#include "platform/component/classes.h"

namespace auxreport {

void prInitReportCore()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    plat::RegisterPersistentClass<TprPreviewUserData>("TprPreviewUserData");
    plat::RegisterClass<TprGroup>("TprGroup");
    plat::RegisterClass<TprReport>("TprReport");
    plat::RegisterClass<TprPage>("TprPage");
    prRegisterBandedBands();
    plat::RegisterClass<TprMemoObj>("TprMemoObj");
    plat::RegisterPersistentClass<TprMemoObjRec>("TprMemoObjRec");
    plat::RegisterCollectionItemClass<TprMemoObjRecVersion>("TprMemoObjRecVersion");
    prRegisterObject("TprMemoObj", "TprMemoObjRec", &TprReport::staticMetaObject, -300, -301, "TprMemoEditorForm",
                     "TprPrvMemoEditorForm");
    prRegisterBandedObject<TprImageObj, TprImageObjRec, TprImageObjRecVersion>("TprImageObj", -302, -303);
    prRegisterBandedObject<TprRichObj, TprRichObjRec, TprRichObjRecVersion>("TprRichObj", -306, -307);
    prRegisterBandedObject<TprShapeObj, TprShapeObjRec, TprShapeObjRecVersion>("TprShapeObj", -521, -522);
    prRegisterBandedObject<TprBarCodeObj, TprBarCodeObjRec, TprBarCodeObjRecVersion>("TprBarCodeObj", -544, -545);
    prLoadBandCaptions();
}

} // namespace auxreport
