#pragma once
// Non-visual report objects of dialog and data pages (data sets, database connections): shown by
// the designer as small icons, stored with their position as extra binary properties.
#include "report/core/model/component.h"

namespace report {

class TfrxDialogComponent : public TfrxReportComponent {
    Q_OBJECT

public:
    explicit TfrxDialogComponent(plat::TComponent* owner);

    // "pLeft" and "pTop" (whole pixels) when the object belongs to a report.
    void WriteExtraProperties(TfrxPropWriter& writer) override;
    bool ReadExtraProperty(const std::string& name, TfrxPropReader& reader) override;
    // The designer's icon: a 28-pixel raised square with the object's name under it.
    void DrawOnCanvas(plat::TCanvas& canvas, double scaleX, double scaleY, double offsetX, double offsetY) override;
};

} // namespace report
