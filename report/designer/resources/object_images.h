#pragma once
// The pictures of the report objects: the object tool bar's buttons, the report tree's nodes and
// the dialog page's non-visual controls, 16 x 16 pixels drawn in code, by index (the indexes the
// object registry's entries and the report tree ask for).
#include <QImage>

namespace report {

class TfrxResources;

// The indexes that have a picture; the tools share theirs with the designer's buttons.
enum TfrxObjectImage : int {
    oiSelect = 0,
    oiText = 2,
    oiPicture = 3,
    oiSubreport = 4,
    oiLine = 5,
    oiDrawCategory = 6,
    oiDiagonalLine = 7,
    oiRectangle = 8,
    oiRoundRect = 9,
    oiEllipse = 10,
    oiTriangle = 11,
    oiLabel = 12,
    oiEdit = 13,
    oiMemo = 14,
    oiButton = 15,
    oiCheckBoxControl = 16,
    oiRadioButton = 17,
    oiListBox = 18,
    oiComboBox = 19,
    oiRichText = 20,
    oiPrinterCommand = 21,
    oiBarcode = 23,
    oiCheckBox = 24,
    oiChart = 25,
    oiGradient = 26,
    oiHandTool = 27,
    oiZoomTool = 28,
    oiTextTool = 29,
    oiFormatTool = 30,
    oiDiamond = 31,
    oiSystemText = 32,
    oiCrossTab = 33,
    oiReport = 34,
    oiReportPage = 35,
    oiDialogPage = 36,
    oiDataPage = 37,
    oiBand = 40,
    oiArrowLine = 63,
    oiBackArrowLine = 64,
    oiDoubleArrowLine = 65,
    oiOtherCategory = 66,
};

constexpr int kObjectButtonImageCount = 67;

// The picture of an index (an empty transparent one where there is none).
QImage frxObjectButtonImage(int index);
// Replaces the table's object pictures by these.
void frxAddObjectButtonImages(TfrxResources& resources);

} // namespace report
