// The banded preview panel: construction, layout and zoom, navigation, the context menu and
// the settings.
#include "auxreport/preview/preview_panel.h"

#include <QApplication>
#include <QScrollBar>
#include <climits>
#include <cmath>

#include "auxreport/core/banded/end_page.h"
#include "auxreport/core/banded/report.h"
#include "auxreport/core/forms/menu_routines.h"
#include "auxreport/core/model/registries.h"
#include "auxreport/core/util/geometry.h"
#include "auxreport/core/util/ui_texts.h"
#include "auxreport/preview/preview_clipboard.h"
#include "auxreport/preview/designer_functions.h"
#include "auxreport/preview/preview_options.h"
#include "platform/rtl/sysutils.h"

namespace auxreport {

namespace {

int ReportPpi(const TprEndPage& page, bool horizontal)
{
    const auto* report = qobject_cast<const TprReport*>(page.Report());
    if (!report)
        return 96;
    return horizontal ? report->ScreenPixelsPerInchX() : report->ScreenPixelsPerInchY();
}

int MarginPixels(int ppi, double mm)
{
    return static_cast<int>(std::lround(ppi * mm * 1000 / 25400));
}

} // namespace

int prEndPagePixelWidth(const TprEndPage& page)
{
    return plat::MulDiv(page.PageInfo().Width(), ReportPpi(page, true) * 100, 25400);
}

int prEndPagePixelHeight(const TprEndPage& page)
{
    return plat::MulDiv(page.PageInfo().Height(), ReportPpi(page, false) * 100, 25400);
}

int prEndPagePrintableRight(const TprEndPage& page)
{
    return prEndPagePixelWidth(page) - MarginPixels(ReportPpi(page, true), page.PageInfo().rMargin());
}

int prEndPagePrintableBottom(const TprEndPage& page)
{
    return prEndPagePixelHeight(page) - MarginPixels(ReportPpi(page, false), page.PageInfo().bMargin());
}

TprPreviewPanel::TprPreviewPanel(QWidget* parent) : TprCustomPreviewPanel(parent), box_(new TprPreviewBox(this))
{
    setObjectName("Preview");
    InstallPreviewBox(box_);
    gridBitmap_ = prCreateGridBitmap(gridSize_, gridSize_);
    objectsPropsForm_ = prCreatePreviewObjectsPropsForm(this);
}

TprPreviewPanel::~TprPreviewPanel()
{
    ClearSelectionSilently();
}

TprReport* TprPreviewPanel::Report() const
{
    return qobject_cast<TprReport*>(TprCustomPreviewPanel::Report());
}

int TprPreviewPanel::EndPageCount() const
{
    return Report() ? Report()->GetEndPagesCount() : 0;
}

TprEndPage* TprPreviewPanel::EndPage(int index) const
{
    return Report()->GetEndPage(index);
}

// ---- Settings ----

void TprPreviewPanel::SetShowGrid(bool value)
{
    if (value == showGrid_)
        return;
    showGrid_ = value;
    box_->viewport()->update();
}

void TprPreviewPanel::SetGridSize(int value)
{
    if (value == gridSize_ || value < 1)
        return;
    gridSize_ = value;
    gridBitmap_ = prCreateGridBitmap(value, value);
    if (showGrid_)
        box_->viewport()->update();
}

int TprPreviewPanel::OpacityObjectsPropsForm() const
{
    return objectsPropsForm_ ? prToolWindowOpacity(objectsPropsForm_) : opacity_;
}

void TprPreviewPanel::SetOpacityObjectsPropsForm(int value)
{
    opacity_ = value;
    if (objectsPropsForm_)
        prSetToolWindowOpacity(objectsPropsForm_, value);
}

void TprPreviewPanel::SaveToIni(plat::TCustomIniFile& ini, const std::string& section)
{
    ini.WriteInteger(section, "OpacityObjectsPropsForm", OpacityObjectsPropsForm());
    ini.WriteInteger(section, "GridSize", gridSize_);
    ini.WriteBool(section, "GridAlign", useGrid_);
    ini.WriteBool(section, "GridShow", showGrid_);
    ini.WriteInteger(section, "StuckMode", StuckMode);
    ini.WriteInteger(section, "StuckOffs", StuckOffs);
    ini.WriteBool(section, "StuckOptionsprpsoStuckOver", StuckOptions.testFlag(TprSelectionEnums::prpsoStuckOver));
}

void TprPreviewPanel::LoadFromIni(const plat::TCustomIniFile& ini, const std::string& section)
{
    SetOpacityObjectsPropsForm(ini.ReadInteger(section, "OpacityObjectsPropsForm", OpacityObjectsPropsForm()));
    SetGridSize(ini.ReadInteger(section, "GridSize", gridSize_));
    SetUseGrid(ini.ReadBool(section, "GridAlign", useGrid_));
    SetShowGrid(ini.ReadBool(section, "GridShow", showGrid_));
    const int mode = ini.ReadInteger(section, "StuckMode", StuckMode);
    if (mode >= TprSelectionEnums::prsmDisabled && mode <= TprSelectionEnums::prsmCtrlButton)
        StuckMode = static_cast<TprStuckMode>(mode);
    StuckOffs = ini.ReadInteger(section, "StuckOffs", StuckOffs);
    StuckOptions = {};
    if (ini.ReadBool(section, "StuckOptionsprpsoStuckOver", false))
        StuckOptions |= TprSelectionEnums::prpsoStuckOver;
}

bool TprPreviewPanel::ShowOptionsDialog()
{
    const bool ok = prEditPreviewPanelOptions(this);
    if (ok)
        ArrangePages();
    return ok;
}

// ---- Layout and zoom ----

void TprPreviewPanel::UpdateMaxPageSize()
{
    maxPageWidth_ = maxPageHeight_ = 0;
    for (int i = 0; i < EndPageCount(); ++i) {
        maxPageWidth_ = std::max(maxPageWidth_, prEndPagePixelWidth(*EndPage(i)));
        maxPageHeight_ = std::max(maxPageHeight_, prEndPagePixelHeight(*EndPage(i)));
    }
}

void TprPreviewPanel::SetScaleMode(TprScaleMode value)
{
    if (value == scaleMode_)
        return;
    scaleMode_ = value;
    ArrangePages();
}

int TprPreviewPanel::ScalePercent() const
{
    return scaleDen_ == 0 ? 0 : static_cast<int>(std::lround(double(scaleNum_) / scaleDen_ * 100));
}

void TprPreviewPanel::SetScalePercent(int value)
{
    if (value == ScalePercent() || value < 2)
        return;
    scaleNum_ = value;
    scaleDen_ = 100;
    scaleMode_ = smOnePagePercent;
    ArrangePages();
    if (OnScalePercentChanged)
        OnScalePercentChanged(this);
}

void TprPreviewPanel::SetPagesPerWidth(int value)
{
    if (value == pagesPerWidth_ || value <= 0)
        return;
    pagesPerWidth_ = value;
    scaleMode_ = smPages;
    ArrangePages();
}

void TprPreviewPanel::SetPagesPerHeight(int value)
{
    if (value == pagesPerHeight_ || value <= 0)
        return;
    pagesPerHeight_ = value;
    scaleMode_ = smPages;
    ArrangePages();
}

void TprPreviewPanel::SetPagesLayout(int pagesPerHeight, int pagesPerWidth)
{
    pagesPerHeight_ = std::max(1, pagesPerHeight);
    pagesPerWidth_ = std::max(1, pagesPerWidth);
    scaleMode_ = smPages;
    ArrangePages();
}

void TprPreviewPanel::ArrangePages()
{
    if (arranging_)
        return;
    arranging_ = true;
    ++generation_;
    const int n = IsReportEmpty() ? 0 : EndPageCount();
    previewPages_.resize(static_cast<size_t>(n));
    for (auto& record : previewPages_) {
        if (!record) {
            record = std::make_unique<TprPreviewPage>();
            record->DrawInfo.FindInfo = &findInfo_;
            record->DrawInfo.Report = Report();
        }
    }
    const int cw = box_->ClientWidth(), ch = box_->ClientHeight();
    if (n == 0) {
        scrollWidth_ = cw;
        scrollHeight_ = ch;
        box_->SetScrollRanges(cw, ch);
        box_->viewport()->update();
        arranging_ = false;
        return;
    }
    const double oldRatio = scaleDen_ == 0 ? 0 : double(scaleNum_) / scaleDen_;
    auto scaled = [this](int x) { return plat::MulDiv(x, scaleNum_, scaleDen_); };
    int rangeW = 0, rangeH = 0;
    if (scaleMode_ == smPages) {
        const int w = maxPageWidth_ * pagesPerWidth_ + 5 * (pagesPerWidth_ - 1);
        const int v = maxPageHeight_ * pagesPerHeight_ + 5 * (pagesPerHeight_ - 1);
        if (double(cw - 20) / w < double(ch - 20) / v)
            scaleNum_ = cw - 20, scaleDen_ = w;
        else
            scaleNum_ = ch - 20, scaleDen_ = v;
        if (ScalePercent() <= 0)
            scaleNum_ = 1, scaleDen_ = 100;
        const int rows = (n + pagesPerWidth_ - 1) / pagesPerWidth_;
        rangeW = scaled(maxPageWidth_) * pagesPerWidth_ + 20 + 5 * (pagesPerWidth_ - 1);
        rangeH = scaled(maxPageHeight_) * rows + 20 + 5 * (rows - 1);
    } else {
        if (scaleMode_ == smPageWidth) {
            scaleNum_ = cw - 20;
            scaleDen_ = maxPageWidth_;
            // A box too narrow for a page shows it at 1 %.
            if (ScalePercent() < 1)
                scaleNum_ = 1, scaleDen_ = 100;
            rangeW = cw;
        } else {
            rangeW = scaled(maxPageWidth_) + 20;
        }
        rangeH = scaled(maxPageHeight_) * n + 20 + 5 * (n - 1);
    }
    scrollWidth_ = rangeW;
    scrollHeight_ = rangeH;
    box_->SetScrollRanges(rangeW, rangeH);

    const int slotW = scaled(maxPageWidth_) + 5, slotH = scaled(maxPageHeight_) + 5;
    for (int i = 0; i < n; ++i) {
        const TprEndPage& page = *EndPage(i);
        const int col = scaleMode_ == smPages ? i % pagesPerWidth_ : 0;
        const int row = scaleMode_ == smPages ? i / pagesPerWidth_ : i;
        const int x = col * slotW + 10, y = row * slotH + 10;
        const int pw = prEndPagePixelWidth(page), ph = prEndPagePixelHeight(page);
        const int w = scaled(pw), h = scaled(ph);
        TprPreviewPage& record = *previewPages_[static_cast<size_t>(i)];
        record.PageRect = plat::TRect{x, y, x + w, y + h};
        record.DrawInfo.ZoomX = pw > 0 ? double(w) / pw : 0;
        record.DrawInfo.ZoomY = ph > 0 ? double(h) / ph : 0;
        record.DrawInfo.Report = Report();
    }
    arranging_ = false;
    // Found rectangles depend on the layout.
    if (findInfo_.Mode == 1)
        SearchText();
    box_->viewport()->update();
    const double newRatio = scaleDen_ == 0 ? 0 : double(scaleNum_) / scaleDen_;
    if (std::abs(newRatio - oldRatio) > 0.001 && OnScalePercentChanged)
        OnScalePercentChanged(this);
}

void TprPreviewPanel::ResetLayout()
{
    findInfo_.Mode = 0;
    findInfo_.Found.clear();
    UpdateMaxPageSize();
    box_->HighlightedObject = nullptr;
    box_->HighlightedPage = nullptr;
    ArrangePages();
}

TprPreviewPage* TprPreviewPanel::GetPreviewPage(const TprEndPage* page) const
{
    if (!Report())
        return nullptr;
    const int index = Report()->IndexOfEndPage(page);
    return index >= 0 && index < LaidOutCount() ? PreviewPage(index) : nullptr;
}

bool TprPreviewPanel::FindObjectPage(const TprExObjRecVersion* object, TprEndPage*& page,
                                     TprPreviewPage*& record) const
{
    page = nullptr;
    record = nullptr;
    for (int i = 0; i < LaidOutCount(); ++i) {
        TprEndPage* candidate = EndPage(i);
        for (const auto& o : candidate->Objects) {
            if (o.Holds(object)) {
                page = candidate;
                record = PreviewPage(i);
                return true;
            }
        }
    }
    return false;
}

plat::TRect TprPreviewPanel::GetPageClientRect(const TprPreviewPage& record) const
{
    return plat::OffsetRect(record.PageRect, -box_->HorzPosition(), -box_->VertPosition());
}

plat::TRect TprPreviewPanel::ObjectClientRect(const TprExObjRecVersion* object, const TprPreviewPage& record) const
{
    const plat::TRect page = GetPageClientRect(record);
    return plat::OffsetRect(object->GetScaledDrawRect(record.DrawInfo), page.Left, page.Top);
}

plat::TRect TprPreviewPanel::GetObjectClientRect(const TprExObjRecVersion* object) const
{
    TprEndPage* page;
    TprPreviewPage* record;
    if (!FindObjectPage(object, page, record))
        return {};
    return ObjectClientRect(object, *record);
}

// ---- Navigation ----

int TprPreviewPanel::GetActivePageIndex() const
{
    return Report() && shownPage_ ? Report()->IndexOfEndPage(shownPage_) : -1;
}

int TprPreviewPanel::GetPageCount() const
{
    return Report() ? EndPageCount() : -1;
}

void TprPreviewPanel::SetActivePageIndex(int index)
{
    // Without pages there is nothing to show.
    if (EndPageCount() == 0)
        return;
    ShowPage(EndPage(std::clamp(index, 0, EndPageCount() - 1)));
}

void TprPreviewPanel::FireShowPageChanged(TprEndPage* old)
{
    if (old != shownPage_ && OnShowPageChanged)
        OnShowPageChanged(this);
}

void TprPreviewPanel::ShowPage(TprEndPage* page)
{
    TprEndPage* old = shownPage_;
    shownPage_ = page;
    const TprPreviewPage* record = page ? GetPreviewPage(page) : nullptr;
    box_->SetVertPosition(record ? record->PageRect.Top : 0);
    box_->SetHorzPosition(record ? record->PageRect.Left : 0);
    FireShowPageChanged(old);
}

void TprPreviewPanel::SetCurrentPage(TprEndPage* page)
{
    if (page == currentPage_)
        return;
    currentPage_ = page;
    box_->viewport()->update();
}

void TprPreviewPanel::UpdatePreview()
{
    ++generation_;
    currentPage_ = nullptr;
    box_->HighlightedObject = nullptr;
    box_->HighlightedPage = nullptr;
    box_->SetHorzPosition(0);
    box_->SetVertPosition(0);
    ClearSelectionSilently();
    if (objectsPropsForm_)
        prUpdateObjectsPropsForm(objectsPropsForm_);
    UpdateMaxPageSize();
    findInfo_.Found.clear();
    ArrangePages();
    shownPage_ = EndPageCount() > 0 ? EndPage(0) : nullptr;
    if (shownPage_ && OnShowPageChanged)
        OnShowPageChanged(this);
}

void TprPreviewPanel::LoadPreparedReportFromFile(const std::string& fileName)
{
    if (!Report())
        return;
    Report()->LoadPreparedReportFromFile(fileName);
    UpdateMaxPageSize();
    box_->HighlightedObject = nullptr;
    box_->HighlightedPage = nullptr;
    box_->SetHorzPosition(0);
    box_->SetVertPosition(0);
    ArrangePages();
}

void TprPreviewPanel::SavePreparedReportToFile(const std::string& fileName)
{
    if (Report())
        Report()->SavePreparedReportToFile(fileName);
}

// ---- Context menu ----

void TprPreviewPanel::PopupMenuOpening(QMenu* menu)
{
    prClearPopupMenu(menu);
    auto click = [this](QAction* action) {
        const int tag = action->data().toInt();
        prRunCommand([this, tag] { PopupMenuClick(tag); });
    };
    auto add = [&](QMenu* parent, int id, const char* bitmap, const char* shortcut, int tag, bool enabled,
                   bool checked = false) {
        return prAddPopupMenuItemByStrID(menu, parent, id, bitmap, click, shortcut, tag, enabled, checked);
    };
    auto separator = [&](QMenu* parent) { add(parent, 0, "", "", 0, true); };
    const bool edit = IsEditMode();
    const bool selected = CanCopy();
    const bool prepared = !IsReportEmpty();
    const bool shown = findInfo_.Mode == 1;
    if (edit) {
        add(nullptr, 70, "CUT", "Ctrl+X", 1, selected);
        add(nullptr, 68, "COPY", "Ctrl+C", 2, selected);
        add(nullptr, 69, "PASTE", "Ctrl+V", 3, CanPaste());
        separator(nullptr);
        add(nullptr, 16, "DELETE", "Ctrl+Del", 4, selected);
        separator(nullptr);
        add(nullptr, 71, "NEWPAGE", "", 5, true);
        add(nullptr, 72, "DELPAGE", "", 6, currentPage_ != nullptr);
        add(nullptr, 66, "PAGEPARAMS", "Ctrl+E", 7, currentPage_ != nullptr);
        separator(nullptr);
        add(nullptr, 80, "PROPERTIES", "Alt+Enter", 8, true, IsObjectsPropsFormVisible());
        if (PopupInsertObjectMenu) {
            separator(nullptr);
            QAction* sub = add(nullptr, 257, "", "", 0, true);
            sub->setMenu(new QMenu(menu));
            prFillInsertObjectMenu(sub->menu(), Report(), insertObjectClass_, [this](int tag) {
                if (tag == 1)
                    SetInsertObjectClass({});
                else
                    SetInsertObjectClass(prObjRegInfos().at(static_cast<size_t>(tag - 2)).ClassName);
            });
        }
    } else {
        add(nullptr, 65, "PRINT", "F9", 9, prepared);
        add(nullptr, 283, "EXPORTTOXLS", "", 10, prepared);
        separator(nullptr);
        add(nullptr, 185, "WHOLEPAGE", "", 11, prepared);
        add(nullptr, 189, "PAGEWIDTH", "", 12, prepared);
        add(nullptr, 191, "TWOPAGES", "", 13, prepared);
        add(nullptr, 187, "PAGES", "", 14, prepared);
        separator(nullptr);
        add(nullptr, 193, "FIND", "Ctrl+F", 15, prepared && !shown);
        add(nullptr, 194, "FINDNEXT", "F3", 16, shown);
        add(nullptr, 195, "FINDPREV", "Shift+F3", 17, shown);
        add(nullptr, 196, "FINDCANCEL", "", 18, shown);
    }
    if (!PopupMainMenu)
        return;
    separator(nullptr);
    auto submenu = [&](QMenu* parent, int id) {
        QAction* item = add(parent, id, "", "", 0, true);
        item->setMenu(new QMenu(menu));
        return item->menu();
    };
    QMenu* main = submenu(nullptr, -436);
    QMenu* file = submenu(main, 248);
    add(file, 65, "PRINT", "F9", 9, prepared);
    if (Report() && !Report()->CustomActionInPreviewCaption.empty())
        prAddPopupMenuItem(menu, file, Report()->CustomActionInPreviewCaption, "CUSTOMACTION", click, "Ctrl+P", 20,
                           true, false);
    separator(file);
    add(file, 199, "OPEN", "Ctrl+O", 21, Report() != nullptr);
    add(file, 198, "SAVE", "Ctrl+S", 22, prepared);
    separator(file);
    add(file, 283, "EXPORTTOXLS", "", 10, prepared);
    separator(file);
    add(file, -409, "PREVIEWEDIT", "", 23, prepared);
    QMenu* editMenu = submenu(main, 249);
    add(editMenu, 70, "CUT", "Ctrl+X", 1, selected);
    add(editMenu, 68, "COPY", "Ctrl+C", 2, selected);
    add(editMenu, 69, "PASTE", "Ctrl+V", 3, CanPaste());
    separator(editMenu);
    add(editMenu, 16, "DELETE", "Ctrl+Del", 4, selected);
    separator(editMenu);
    add(editMenu, 193, "FIND", "Ctrl+F", 24, prepared);
    add(editMenu, 194, "FINDNEXT", "F3", 25, shown);
    add(editMenu, 195, "FINDPREV", "Shift+F3", 26, shown);
    add(editMenu, 196, "FINDCANCEL", "", 27, shown);
    separator(editMenu);
    add(editMenu, 78, "SENDTOBACK", "", 28, selected);
    add(editMenu, 79, "BRINGTOFRONT", "", 29, selected);
    separator(editMenu);
    add(editMenu, 80, "PROPERTIES", "Alt+Enter", 8, true, IsObjectsPropsFormVisible());
    QMenu* view = submenu(main, 252);
    add(view, 185, "WHOLEPAGE", "", 11, prepared);
    add(view, 189, "PAGEWIDTH", "", 12, prepared);
    add(view, 191, "TWOPAGES", "", 13, prepared);
    add(view, 187, "PAGES", "", 14, prepared);
    separator(view);
    add(view, 327, "", "", 30, true);
    QMenu* pageMenu = submenu(main, 251);
    add(pageMenu, 71, "NEWPAGE", "", 5, edit);
    add(pageMenu, 72, "DELPAGE", "", 6, CanDeletePage());
    add(pageMenu, 66, "PAGEPARAMS", "Ctrl+E", 7, CanEditPageParams());
}

void TprPreviewPanel::PopupMenuClick(int tag)
{
    // The editing commands act in edit mode only (a selection may outlive a mode switch).
    const bool edit = IsEditMode();
    switch (tag) {
    case 1: if (edit) CutSelection(); break;
    case 2: if (edit) CopySelection(); break;
    case 3: if (edit) PasteFromClipboard(); break;
    case 4: if (edit) DeleteSelection(); break;
    case 5: if (edit) NewPage(); break;
    case 6: if (edit) DeleteCurrentPage(); break;
    case 7: if (edit) EditCurrentPageParams(); break;
    case 8: ShowObjectsPropsForm(true); break;
    case 9: Print(); break;
    case 10: Export(); break;
    case 11: SetPagesLayout(1, 1); break;
    case 12: SetScaleMode(smPageWidth); break;
    case 13: SetPagesLayout(1, 2); break;
    case 14: SetPagesLayout(2, 2); break;
    case 15: case 24: ShowFindDialog(); break;
    case 16: case 25: FindNext(); break;
    case 17: case 26: FindPrior(); break;
    case 18: case 27: CancelFind(); break;
    case 20:
        if (Report() && Report()->OnCustomActionInPreview)
            Report()->OnCustomActionInPreview(Report());
        break;
    case 21: OpenPreparedReportFile(); break;
    case 22: SavePreparedReportFile(); break;
    case 23:
        if (Report())
            Report()->CanUserEdit = !Report()->CanUserEdit;
        break;
    case 28: if (edit) SendToBack(); break;
    case 29: if (edit) BringToFront(); break;
    case 30: ShowOptionsDialog(); break;
    default: break;
    }
}

} // namespace auxreport
