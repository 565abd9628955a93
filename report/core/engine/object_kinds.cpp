#include "report/core/engine/object_kinds.h"

#include "report/core/model/bands/band.h"
#include "report/core/model/classes.h"
#include "report/core/model/objects/dmp_objects.h"

namespace report {

TfrxObjectKind TfrxObjectKinds::Find(const QMetaObject* meta)
{
    lastClass_ = meta;
    for (const auto& [known, kind] : kinds_)
        if (known == meta)
            return lastKind_ = kind;
    TfrxObjectKind kind;
    kind.ReportComponent = meta->inherits(&TfrxReportComponent::staticMetaObject);
    kind.Subreport = meta->inherits(&TfrxSubreport::staticMetaObject);
    kind.Stretcheable = meta->inherits(&TfrxStretcheable::staticMetaObject);
    kind.CustomMemo = meta->inherits(&TfrxCustomMemoView::staticMetaObject);
    kind.DotMatrixMemo = meta->inherits(&TfrxDMPMemoView::staticMetaObject);
    kind.Band = meta->inherits(&TfrxBand::staticMetaObject);
    kind.DataBand = meta->inherits(&TfrxDataBand::staticMetaObject);
    kind.NullBand = meta->inherits(&TfrxNullBand::staticMetaObject);
    kind.PageHeader = meta->inherits(&TfrxPageHeader::staticMetaObject);
    kind.GroupHeader = meta->inherits(&TfrxGroupHeader::staticMetaObject);
    kind.Overlay = meta->inherits(&TfrxOverlay::staticMetaObject);
    kind.PageFooterOrOverlay = kind.Overlay || meta->inherits(&TfrxPageFooter::staticMetaObject);
    kinds_.emplace_back(meta, kind);
    return lastKind_ = kind;
}

} // namespace report
