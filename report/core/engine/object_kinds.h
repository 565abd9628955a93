#pragma once
// What the engine asks of every object of a band at every row (a report object? a subreport?
// stretching? a text object?) and of every band it places (a page footer or overlay?), answered once per class: the answer depends on the class alone,
// while asking Qt's meta-object system walks the class chain again at each question.
#include <QMetaObject>
#include <utility>
#include <vector>

#include "report/core/model/bands/subreport.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/views/view.h"

namespace report {

struct TfrxObjectKind {
    bool ReportComponent = false;
    bool Subreport = false;
    bool Stretcheable = false;
    bool CustomMemo = false;
    bool DotMatrixMemo = false;
    // Bands.
    bool Band = false;
    bool DataBand = false;
    bool NullBand = false;
    bool PageHeader = false;
    bool GroupHeader = false;
    bool PageFooterOrOverlay = false;
    bool Overlay = false;
};

class TfrxObjectKinds {
public:
    // By value: a later class grows the list.
    TfrxObjectKind Of(const TfrxComponent* object)
    {
        const QMetaObject* meta = object->metaObject();
        return meta == lastClass_ ? lastKind_ : Find(meta);
    }

    TfrxReportComponent* AsReportComponent(TfrxComponent* object)
    {
        return object && Of(object).ReportComponent ? static_cast<TfrxReportComponent*>(object) : nullptr;
    }
    TfrxSubreport* AsSubreport(TfrxComponent* object)
    {
        return object && Of(object).Subreport ? static_cast<TfrxSubreport*>(object) : nullptr;
    }
    TfrxStretcheable* AsStretcheable(TfrxComponent* object)
    {
        return object && Of(object).Stretcheable ? static_cast<TfrxStretcheable*>(object) : nullptr;
    }
    const TfrxCustomMemoView* AsCustomMemo(const TfrxComponent* object)
    {
        return object && Of(object).CustomMemo ? static_cast<const TfrxCustomMemoView*>(object) : nullptr;
    }
    // A dot-matrix text object with a bottom frame line: it takes one character row more.
    bool IsDotMatrixMemoWithBottomLine(const TfrxComponent* object)
    {
        return object && Of(object).DotMatrixMemo &&
               (static_cast<const TfrxCustomMemoView*>(object)->FrameLook().Typ() & TfrxFrameStyles::ftBottom);
    }

private:
    TfrxObjectKind Find(const QMetaObject* meta);

    // A report uses a handful of classes: a list searched from the front is enough, after the
    // class asked last (a band's objects are mostly of one class).
    std::vector<std::pair<const QMetaObject*, TfrxObjectKind>> kinds_;
    const QMetaObject* lastClass_ = nullptr;
    TfrxObjectKind lastKind_;
};

} // namespace report
