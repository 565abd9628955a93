#include "report/designer/inspector/registrations.h"

#include "platform/graphics/graphics_objects.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/bands/subreport.h"
#include "report/core/model/classes.h"
#include "report/core/model/objects/line_view.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/objects/picture_view.h"
#include "report/core/model/options.h"
#include "report/core/model/pages/dialog_page.h"
#include "report/core/model/pages/dmp_page.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/registries.h"
#include "report/core/model/report.h"
#include "report/core/model/views/highlight.h"
#include "report/core/model/views/shape_view.h"
#include "report/core/model/views/view.h"
#include "report/designer/inspector/property_list.h"

namespace report {

void frxRegisterDesignerObjects()
{
    TfrxObjectCollection& objects = frxGetObjectRegistry();
    objects.RegisterObject(frxClassOf<TfrxMemoView>(), nullptr, {}, {}, 0, 2, 3);
    objects.RegisterObject(frxClassOf<TfrxPictureView>(), nullptr, {}, {}, 0, 3);
    objects.RegisterObject(frxClassOf<TfrxSubreport>(), nullptr, {}, {}, 0, 4, 10);
    objects.RegisterObject(frxClassOf<TfrxSysMemoView>(), nullptr, {}, {}, 0, 32);
    objects.RegisterCategory("Draw", nullptr, "obCatDraw", 6);
    objects.RegisterCategory("Other", nullptr, "obCatOther", 66);
    objects.RegisterObject(frxClassOf<TfrxLineView>(), nullptr, {}, "Draw", 0, 5, 3);
    objects.RegisterObject(frxClassOf<TfrxLineView>(), nullptr, "obDiagLine", "Draw", 1, 7);
    objects.RegisterObject(frxClassOf<TfrxLineView>(), nullptr, "obDiagLine", "Draw", 2, 63);
    objects.RegisterObject(frxClassOf<TfrxLineView>(), nullptr, "obDiagLine", "Draw", 3, 64);
    objects.RegisterObject(frxClassOf<TfrxLineView>(), nullptr, "obDiagLine", "Draw", 4, 65);
    objects.RegisterObject(frxClassOf<TfrxShapeView>(), nullptr, "obRect", "Draw", 0, 8);
    objects.RegisterObject(frxClassOf<TfrxShapeView>(), nullptr, "obRoundRect", "Draw", 1, 9);
    objects.RegisterObject(frxClassOf<TfrxShapeView>(), nullptr, "obEllipse", "Draw", 2, 10);
    objects.RegisterObject(frxClassOf<TfrxShapeView>(), nullptr, "obTrian", "Draw", 3, 11);
    objects.RegisterObject(frxClassOf<TfrxShapeView>(), nullptr, "obDiamond", "Draw", 4, 31);
}

void frxRegisterHiddenProperties()
{
    frxHideProperties(&TfrxReport::staticMetaObject,
                      "DefaultLanguage;IniFile;Name;Preview;ScriptLanguage;ScriptText;Tag;Variables;DataSetName;"
                      "DotMatrixReport;OldStyleProgress;ShowProgress;StoreInDFM;ParentReport");
    frxHideProperties(&TfrxEngineOptions::staticMetaObject,
                      "NewSilentMode;MaxMemSize;PrintIfEmpty;SilentMode;TempDir;UseFileCache");
    frxHideProperties(&TfrxPreviewOptions::staticMetaObject,
                      "AllowEdit;Buttons;DoubleBuffered;Maximized;MDIChild;Modal;ShowCaptions;Zoom;ZoomMode");
    frxHideProperties(&TfrxReportOptions::staticMetaObject, "CreateDate;LastChange;Compressed;Password");
    frxHideProperties(&TfrxReportPage::staticMetaObject,
                      "Bin;BinOtherPages;ColumnWidth;ColumnPositions;DataSetName;HGuides;VGuides");
    frxHideProperties(&TfrxDMPPage::staticMetaObject, "BackPicture;Color;Font;Frame");
    frxHideProperties(&TfrxReportComponent::staticMetaObject, "GroupIndex");
    frxHideProperties(&TfrxView::staticMetaObject, "DataSetName");
    frxHideProperties(&TfrxBand::staticMetaObject, "Vertical");
    frxHideProperties(&TfrxDataBand::staticMetaObject, "DataSetName");
    frxHideProperties(&TfrxGroupHeader::staticMetaObject, "DrillName");
    frxHideProperties(&plat::TFont::staticMetaObject, "Height;Pitch");
    frxHideProperties(&TfrxHighlight::staticMetaObject, "Active");
    frxHideProperties(&TfrxPictureView::staticMetaObject, "ImageIndex");
    frxHideProperties(&TfrxSubreport::staticMetaObject, "Page");
    frxHideProperties(&TfrxDataPage::staticMetaObject, "Left;Tag;Top;Visible");
    frxHideProperties(&TfrxCustomMemoView::staticMetaObject, "FirstParaBreak;LastParaBreak");
}

} // namespace report
