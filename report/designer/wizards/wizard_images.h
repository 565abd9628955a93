#pragma once
// The pictures of the wizard image list: 32 x 32 pictures drawn in code, by index: 0 an empty
// report, 1 the report wizard, 2 a table, 3 a query, 4 a dialog form, 5 a report template,
// 6 a dot-matrix page, 7 an inherited report.
#include <QImage>

namespace report {

class TfrxResources;

constexpr int kWizardImageCount = 8;

// The picture of an index (an empty transparent one outside the list).
QImage frxWizardImage(int index);
// Replaces the table's wizard image list by these pictures.
void frxAddWizardImages(TfrxResources& resources);

} // namespace report
