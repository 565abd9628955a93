#pragma once
// The designer's button pictures: 100 pictures of 16 x 16 pixels drawn in code, by index (the
// indexes the designer's tool bars, menus, trees and workspace ask for), with greyed companions
// for disabled buttons.
#include <QImage>

namespace report {

class TfrxResources;

constexpr int kDesignerButtonImageCount = 100;

// The picture of an index (an empty transparent one outside 0 .. 99); greyed when disabled.
QImage frxDesignerButtonImage(int index, bool disabled = false);
// Replaces the table's designer button list and its disabled companion by these pictures.
void frxAddDesignerButtonImages(TfrxResources& resources);

} // namespace report
