#include "report/core/engine/object_kinds.h"

#include "report/core/model/bands/band.h"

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
    kind.PageFooterOrOverlay =
        meta->inherits(&TfrxPageFooter::staticMetaObject) || meta->inherits(&TfrxOverlay::staticMetaObject);
    kinds_.emplace_back(meta, kind);
    return lastKind_ = kind;
}

} // namespace report
