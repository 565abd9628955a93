#pragma once
// Registering an object kind of the banded report: its object, record and version classes
// with the class registry under their names ("TprXObj", "TprXObjRec", "TprXObjRecVersion"),
// and the kind for the banded report with its two captions and its editor forms
// ("TprXEditorForm" in the designer, "TprPrvXEditorForm" in the preview).
#include <string>

#include "auxreport/core/banded/report.h"
#include "auxreport/core/model/registries.h"
#include "platform/component/classes.h"

namespace auxreport {

template <class TObj, class TRec, class TVersion>
void prRegisterBandedObject(const std::string& objClassName, int captionResID, int hintResID)
{
    plat::RegisterClass<TObj>(objClassName);
    plat::RegisterPersistentClass<TRec>(objClassName + "Rec");
    plat::RegisterCollectionItemClass<TVersion>(objClassName + "RecVersion");
    const std::string kind = objClassName.substr(3, objClassName.size() - 6); // "TprShapeObj": "Shape"
    prRegisterObject(objClassName, objClassName + "Rec", &TprReport::staticMetaObject, captionResID, hintResID,
                     "Tpr" + kind + "EditorForm", "TprPrv" + kind + "EditorForm");
}

} // namespace auxreport
