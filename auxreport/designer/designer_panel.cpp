#include "auxreport/designer/designer_panel.h"

#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

#include "auxreport/core/banded/page.h"
#include "auxreport/core/banded/report.h"
#include "auxreport/core/text/text_measure.h"
#include "auxreport/core/util/geometry.h"
#include "auxreport/core/util/ui_texts.h"
#include "auxreport/designer/designer_forms.h"
#include "auxreport/preview/page_params_form.h"
#include "auxreport/preview/preview_form.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/inifiles.h"
#include "platform/rtl/sysutils.h"

namespace auxreport {

namespace {

QColor PanelColor(plat::TColor color)
{
    const plat::TColor rgb = vgrColorToRGB(color);
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

} // namespace

// ---- Ruler options ----

void TprRulerOptions::SetVisible(bool value)
{
    if (value == visible_)
        return;
    visible_ = value;
    if (OnChange)
        OnChange();
}

void TprRulerOptions::SetRulerUnits(TprPosSizeUnits value)
{
    if (value == units_)
        return;
    units_ = value;
    if (OnChange)
        OnChange();
}

void TprRulerOptions::Assign(const TprRulerOptions& source)
{
    visible_ = source.visible_;
    units_ = source.units_;
    if (OnChange)
        OnChange();
}

void TprRulerOptions::SaveToIni(plat::TCustomIniFile& ini, const std::string& section, const std::string& prefix) const
{
    ini.WriteBool(section, prefix + "Visible", visible_);
    ini.WriteInteger(section, prefix + "RulerUnits", units_);
}

void TprRulerOptions::LoadFromIni(const plat::TCustomIniFile& ini, const std::string& section,
                                  const std::string& prefix)
{
    SetVisible(ini.ReadBool(section, prefix + "Visible", visible_));
    const int units = ini.ReadInteger(section, prefix + "RulerUnits", units_);
    if (units >= prpsuPixels && units <= prpsuM)
        SetRulerUnits(static_cast<TprPosSizeUnits>(units));
}

// ---- Rulers ----

TprDesignerRuler::TprDesignerRuler(TprDesignerPanel* panel, bool horizontal)
    : TprCustomDesignerRuler(panel), horizontal_(horizontal)
{
    setObjectName(horizontal ? "HorRuler" : "VerRuler");
    const int size = prGetFontCharSize("Arial", 8).Y;
    if (horizontal)
        resize(width(), size);
    else
        resize(size, height());
}

TprDesignerPanel* TprDesignerRuler::BandedPanel() const
{
    return static_cast<TprDesignerPanel*>(GetDesignerPanel());
}

void TprDesignerRuler::SetUnits(TprPosSizeUnits value)
{
    if (value == units_)
        return;
    units_ = value;
    update();
}

double TprDesignerRuler::UnitStep(TprPosSizeUnits units)
{
    static const double steps[] = {30, 10, 1, 0.5, 0.01};
    return steps[units];
}

const char* TprDesignerRuler::LabelFormat(TprPosSizeUnits units)
{
    static const char* const formats[] = {"0", "0", "0", "0.0", "0.00"};
    return formats[units];
}

int TprDesignerRuler::GetStepPixels() const
{
    return prPosSizeUnitsToPixels(units_, horizontal_, UnitStep(units_));
}

void TprDesignerRuler::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), PanelColor(plat::clBtnFace));
    TprDesignerPanel* panel = BandedPanel();
    if (!panel->GetActivePage())
        return;
    const int s = horizontal_ ? panel->GetHorzScrollPos() : panel->GetVertScrollPos();
    const plat::TRect bands = panel->PageBandsRect();
    const int a = horizontal_ ? bands.Left : bands.Top, b = horizontal_ ? bands.Right : bands.Bottom;
    const int length = horizontal_ ? panel->PageDesignWidth() : panel->PageDesignHeight();
    auto span = [&](int from, int to, const QColor& color) {
        if (to > from)
            painter.fillRect(horizontal_ ? QRect(from, 0, to - from, height()) : QRect(0, from, width(), to - from),
                             color);
    };
    span(-s, a - s, PanelColor(plat::clBtnShadow));
    span(a - s, b - s, PanelColor(plat::clWindow));
    span(b - s, length - s, PanelColor(plat::clBtnShadow));
    QFont font("Arial");
    font.setPointSize(8);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QFontMetrics metrics(font);
    const int step = GetStepPixels();
    if (step <= 0)
        return;
    double value = 0;
    int pos = -s;
    for (;;) {
        pos += step / 2;
        if (pos > length - s)
            break;
        if (horizontal_)
            painter.drawLine(pos, 5, pos, height() - 7);
        else
            painter.drawLine(5, pos, width() - 7, pos);
        value += UnitStep(units_);
        const QString text = QString::fromStdString(plat::FormatFloat(LabelFormat(units_), value));
        pos += step - step / 2;
        if (pos > length - s)
            break;
        const int w = metrics.horizontalAdvance(text);
        if (horizontal_) {
            painter.drawText(pos - w / 2, metrics.ascent(), text);
        } else {
            painter.save();
            painter.translate(metrics.ascent(), pos + w / 2);
            painter.rotate(-90);
            painter.drawText(0, 0, text);
            painter.restore();
        }
    }
}

// ---- Design box ----

TprDesignerBox::TprDesignerBox(TprDesignerPanel* panel) : TprCustomDesignerBox(panel) {}

TprDesignerPanel* TprDesignerBox::BandedPanel() const
{
    return static_cast<TprDesignerPanel*>(Panel());
}

void TprDesignerBox::PaintGridInRegion(QPainter& painter, const QRegion& region)
{
    const TprDesignerPanel* panel = BandedPanel();
    prPaintGrid(painter, region, panel->GridBitmap(), -panel->GetHorzScrollPos(), -panel->GetVertScrollPos());
}

void TprDesignerBox::PaintPageBorder(QPainter& painter)
{
    const TprDesignerPanel* panel = BandedPanel();
    const plat::TRect r = plat::OffsetRect(panel->PageBandsRect(), -panel->GetHorzScrollPos(), -panel->GetVertScrollPos());
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawRect(plat::ToQRect(r).adjusted(0, 0, -1, -1));
    painter.restore();
}

int TprDesignerBox::GetPageDesignWidth() const
{
    return BandedPanel()->PageDesignWidth();
}

int TprDesignerBox::GetPageDesignHeight() const
{
    return BandedPanel()->PageDesignHeight();
}

// ---- Panel ----

TprDesignerPanel::TprDesignerPanel(QWidget* parent) : TprCustomDesignerPanel(parent)
{
    setObjectName("TprDesignerPanel");
    CreateParts();
    StuckMode = TprSelectionEnums::prsmCtrlButton;
    StuckOptions = TprDesignerEnums::prsoStuckToBands | TprDesignerEnums::prsoStuckToObjects |
                   TprDesignerEnums::prsoStuckOver;
    StuckOffs = 10;
    gridBitmap_ = prCreateGridBitmap(gridSize_, gridSize_);
    horRulerOptions_.OnChange = [this] { RulerOptionsChanged(horRulerOptions_, horDesignerRuler_); };
    verRulerOptions_.OnChange = [this] { RulerOptionsChanged(verRulerOptions_, verDesignerRuler_); };
}

TprDesignerPanel::~TprDesignerPanel()
{
    if (report_)
        report_->RemoveTemplateLink(&NotifyLink);
}

void TprDesignerPanel::SetReport(TprReport* report)
{
    if (report == report_)
        return;
    TprReport* old = report_;
    report_ = report;
    RelinkReport(old, report);
}

TprCustomReport* TprDesignerPanel::GetReport() const
{
    return report_.data();
}

std::string TprDesignerPanel::GetBandClassName(TprBandType type) const
{
    return TprReport::GetBandClass(type);
}

TprCustomDesignerBox* TprDesignerPanel::CreateDesignerBox()
{
    return new TprDesignerBox(this);
}

void TprDesignerPanel::CreateRulers(QWidget*& horRuler, QWidget*& verRuler)
{
    horDesignerRuler_ = new TprDesignerRuler(this, true);
    verDesignerRuler_ = new TprDesignerRuler(this, false);
    horRuler = horDesignerRuler_;
    verRuler = verDesignerRuler_;
}

void TprDesignerPanel::RulerOptionsChanged(TprRulerOptions& options, TprDesignerRuler* ruler)
{
    ruler->SetUnits(options.RulerUnits());
    ruler->setVisible(options.Visible());
    ArrangeParts();
}

void TprDesignerPanel::SetGridSize(int value)
{
    if (value == gridSize_ || value < 1)
        return;
    gridSize_ = value;
    gridBitmap_ = prCreateGridBitmap(value, value);
    if (showGrid_)
        DesignerBox()->RepaintAll();
}

void TprDesignerPanel::SetShowGrid(bool value)
{
    if (value == showGrid_)
        return;
    showGrid_ = value;
    DesignerBox()->RepaintAll();
}

void TprDesignerPanel::SnapToGrid(int& x, int& y) const
{
    x = prTruncToStep(x, gridSize_);
    y = prTruncToStep(y, gridSize_);
}

int TprDesignerPanel::PageDesignWidth() const
{
    auto* page = qobject_cast<TprPage*>(GetActivePage());
    const int ppi = report_ ? report_->ScreenPixelsPerInchX() : 96;
    return page ? plat::MulDiv(page->DsgnWidth(), ppi * 100, 25400) : 0;
}

int TprDesignerPanel::PageDesignHeight() const
{
    auto* page = qobject_cast<TprPage*>(GetActivePage());
    const int ppi = report_ ? report_->ScreenPixelsPerInchY() : 96;
    return page ? plat::MulDiv(page->DsgnHeight(), ppi * 100, 25400) : 0;
}

plat::TRect TprDesignerPanel::PageBandsRect() const
{
    TprCustomPage* page = GetActivePage();
    return page ? page->GetDsgnBandsRect() : plat::TRect{};
}

void TprDesignerPanel::UpdateDesigner()
{
    TprCustomDesignerPanel::UpdateDesigner();
}

void TprDesignerPanel::SaveToIni(plat::TCustomIniFile& ini, const std::string& section) const
{
    TprCustomDesignerPanel::SaveToIni(ini, section);
    ini.WriteInteger(section, "GridSize", gridSize_);
    ini.WriteBool(section, "GridAlign", useGrid_);
    ini.WriteBool(section, "GridShow", showGrid_);
    ini.WriteInteger(section, "StuckMode", StuckMode);
    ini.WriteInteger(section, "StuckOffs", StuckOffs);
    ini.WriteBool(section, "StuckOptionsprsoStuckToBands", StuckOptions.testFlag(TprDesignerEnums::prsoStuckToBands));
    ini.WriteBool(section, "StuckOptionsprsoStuckToObjects",
                  StuckOptions.testFlag(TprDesignerEnums::prsoStuckToObjects));
    ini.WriteBool(section, "StuckOptionsprsoStuckOver", StuckOptions.testFlag(TprDesignerEnums::prsoStuckOver));
    horRulerOptions_.SaveToIni(ini, section, "HorRulerOptions");
    verRulerOptions_.SaveToIni(ini, section, "VerRulerOptions");
}

void TprDesignerPanel::LoadFromIni(const plat::TCustomIniFile& ini, const std::string& section)
{
    TprCustomDesignerPanel::LoadFromIni(ini, section);
    SetGridSize(ini.ReadInteger(section, "GridSize", gridSize_));
    SetUseGrid(ini.ReadBool(section, "GridAlign", useGrid_));
    SetShowGrid(ini.ReadBool(section, "GridShow", showGrid_));
    const int mode = ini.ReadInteger(section, "StuckMode", StuckMode);
    if (mode >= TprSelectionEnums::prsmDisabled && mode <= TprSelectionEnums::prsmCtrlButton)
        StuckMode = static_cast<TprStuckMode>(mode);
    StuckOffs = ini.ReadInteger(section, "StuckOffs", StuckOffs);
    const std::pair<const char*, TprDesignerEnums::TprStuckOption> options[] = {
        {"StuckOptionsprsoStuckToBands", TprDesignerEnums::prsoStuckToBands},
        {"StuckOptionsprsoStuckToObjects", TprDesignerEnums::prsoStuckToObjects},
        {"StuckOptionsprsoStuckOver", TprDesignerEnums::prsoStuckOver}};
    for (const auto& [key, flag] : options)
        StuckOptions.setFlag(flag, ini.ReadBool(section, key, StuckOptions.testFlag(flag)));
    horRulerOptions_.LoadFromIni(ini, section, "HorRulerOptions");
    verRulerOptions_.LoadFromIni(ini, section, "VerRulerOptions");
}

QAction* TprDesignerPanel::AddMainMenuItems(QMenu* popup, QMenu* parent)
{
    TprCustomDesignerPanel::AddMainMenuItems(popup, parent);
    QMenu* under = parent ? parent : popup;
    AddEditMainMenu(popup, under, [this, popup](QMenu* edit) {
        AddMenuCommand(popup, edit, 104, "", "", GetSelectedCount() > 0, false,
                       [this] { AlignSelectedObjects(TprSelectionEnums::aacAlignToGridLeftTop); });
        AddMenuCommand(popup, edit, 105, "", "", CanAlignToGridAll(), false,
                       [this] { AlignSelectedObjects(TprSelectionEnums::aacAlignToGridAll); });
        edit->addSeparator();
    });
    QMenu* view = under->addMenu(QString::fromStdString(prLoadStr(252)));
    view->setObjectName("ViewMenu");
    AddMenuCommand(popup, view, 62, "SHOWGRID", "Ctrl+G", true, showGrid_, [this] { SetShowGrid(!showGrid_); });
    AddMenuCommand(popup, view, 63, "ALIGNTOGRID", "", true, useGrid_, [this] { SetUseGrid(!useGrid_); });
    AddMenuCommand(popup, view, 75, "", "", true, false, [this] { EditGridSize(); });
    view->addSeparator();
    return AddMenuCommand(popup, view, 327, "", "", true, false, [this] { ShowOptionsDialog(); });
}

bool TprDesignerPanel::ShowOptionsDialog()
{
    TprDesignerPanelOptionsForm form;
    const bool ok = form.EditOptions(this);
    if (ok)
        UpdateDesigner();
    return ok;
}

bool TprDesignerPanel::EditPageParams(int pageIndex)
{
    if (!report_ || pageIndex < 0 || pageIndex >= report_->GetPagesCount())
        return false;
    TprPage* page = report_->GetPage(pageIndex);
    TprPageDesignParams design;
    design.ShowVisible = true;
    design.Visible = page->Visible;
    design.ShowDesign = true;
    design.DesignWidth = page->DsgnWidth();
    design.DesignHeight = page->DsgnHeight();
    TprPageInfo info;
    info.Assign(page->PageInfo());
    TprPageScaleInfo scale;
    scale.Assign(*page->PageScaleInfo());
    TprPageParamsForm form;
    if (!form.EditPageParams(info, scale, report_->Printer().PrinterIndex(), &design))
        return false;
    page->PageInfo().Assign(info);
    page->PageScaleInfo()->Assign(scale);
    page->SetDsgnWidth(design.DesignWidth);
    page->SetDsgnHeight(design.DesignHeight);
    page->Visible = design.Visible;
    if (pageIndex == ActivePageIndex())
        UpdateDesigner();
    NotifyTemplateChanged(true);
    return true;
}

void TprDesignerPanel::EditReportParams()
{
    if (!report_)
        return;
    TprReportParamsForm form;
    if (!form.EditReportParams(report_))
        return;
    UpdateDesigner();
    NotifyTemplateChanged(true);
}

void TprDesignerPanel::EditGridSize()
{
    TprGridSizeForm form;
    int value = gridSize_;
    if (form.EditGridSize(value))
        SetGridSize(value);
}

} // namespace auxreport
