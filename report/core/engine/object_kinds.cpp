#include "report/core/engine/object_kinds.h"

namespace report {

const TfrxObjectKind& TfrxObjectKinds::Of(const TfrxComponent* object)
{
    const QMetaObject* meta = object->metaObject();
    for (const auto& [known, kind] : kinds_)
        if (known == meta)
            return kind;
    TfrxObjectKind kind;
    kind.ReportComponent = meta->inherits(&TfrxReportComponent::staticMetaObject);
    kind.Subreport = meta->inherits(&TfrxSubreport::staticMetaObject);
    kind.Stretcheable = meta->inherits(&TfrxStretcheable::staticMetaObject);
    kind.CustomMemo = meta->inherits(&TfrxCustomMemoView::staticMetaObject);
    kinds_.emplace_back(meta, kind);
    return kinds_.back().second;
}

} // namespace report
