#include "auxreport/textui/tx_designer_panel.h"

#include <QMenu>
#include <algorithm>
#include <QPainter>
#include <QScrollBar>

#include "auxreport/core/text/text_measure.h"
#include "auxreport/core/util/geometry.h"
#include "auxreport/preview/selection.h"
#include "auxreport/text/tx_page.h"
#include "auxreport/text/tx_report.h"
#include "auxreport/textui/tx_designer_box.h"
#include "auxreport/textui/tx_designer_dialogs.h"
#include "platform/graphics/colors.h"
#include "platform/rtl/inifiles.h"

namespace auxreport {

namespace {

QColor TxRulerColor(plat::TColor color)
{
    return plat::ToQColor(vgrColorToRGB(color));
}

} // namespace

// ---- Ruler options ----

void TprTxRulerOptions::SetVisible(bool value)
{
    if (value == visible_)
        return;
    visible_ = value;
    DoChange();
}

void TprTxRulerOptions::SetRulerStep(int value)
{
    if (value == rulerStep_)
        return;
    rulerStep_ = value;
    DoChange();
}

void TprTxRulerOptions::Assign(const TprTxRulerOptions& source)
{
    visible_ = source.visible_;
    rulerStep_ = source.rulerStep_;
    DoChange();
}

void TprTxRulerOptions::Save(plat::TCustomIniFile& ini, const std::string& section, const std::string& prefix) const
{
    ini.WriteBool(section, prefix + "Visible", visible_);
    ini.WriteInteger(section, prefix + "RulerUnits", rulerStep_);
}

void TprTxRulerOptions::Load(const plat::TCustomIniFile& ini, const std::string& section, const std::string& prefix)
{
    SetVisible(ini.ReadBool(section, prefix + "Visible", visible_));
    // A step below one would draw no labels at all.
    SetRulerStep(std::max(1, ini.ReadInteger(section, prefix + "RulerUnits", rulerStep_)));
}

// ---- Rulers ----

TprTxDesignerRuler::TprTxDesignerRuler(TprTxDesignerPanel* panel, bool horizontal)
    : TprCustomDesignerRuler(panel), horizontal_(horizontal)
{
    setObjectName(horizontal ? "HorRuler" : "VerRuler");
    const int size = prGetFontCharSize("Arial", 8).Y;
    if (horizontal)
        resize(width(), size);
    else
        resize(size, height());
}

TprTxDesignerPanel* TprTxDesignerRuler::Panel() const
{
    return static_cast<TprTxDesignerPanel*>(GetDesignerPanel());
}

void TprTxDesignerRuler::SetRulerStep(int value)
{
    if (value == rulerStep_)
        return;
    rulerStep_ = value;
    update();
}

int TprTxDesignerRuler::GetStepPixels() const
{
    return horizontal_ ? Panel()->UnitsToPixelsX(rulerStep_) : Panel()->UnitsToPixelsY(rulerStep_);
}

int TprTxDesignerRuler::GetLength() const
{
    const TprTxPage* page = Panel()->ActiveTxPage();
    if (!page)
        return 0;
    return horizontal_ ? Panel()->UnitsToPixelsX(page->DsgnColNum()) : Panel()->UnitsToPixelsY(page->DsgnLineNum());
}

void TprTxDesignerRuler::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), TxRulerColor(plat::clBtnFace));
    if (!Panel()->ActiveTxPage())
        return;
    const int offset = horizontal_ ? Panel()->GetHorzScrollPos() : Panel()->GetVertScrollPos();
    const int length = GetLength();
    painter.fillRect(horizontal_ ? QRect(-offset, 0, length, height()) : QRect(0, -offset, width(), length),
                     TxRulerColor(plat::clWindow));
    QFont font("Arial");
    font.setPointSize(8);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QFontMetrics metrics(font);
    const int step = GetStepPixels();
    if (step <= 0)
        return;
    int n = 0;
    for (int p = -offset; p + step / 2 <= length - offset;) {
        const int tick = p + step / 2;
        if (horizontal_)
            painter.drawLine(tick, 5, tick, height() - 7);
        else
            painter.drawLine(5, tick, width() - 7, tick);
        n += rulerStep_;
        p += step;
        if (p > length - offset)
            break;
        const QString label = QString::number(n);
        const int w = metrics.horizontalAdvance(label);
        if (horizontal_) {
            painter.drawText(p - w / 2, metrics.ascent(), label);
        } else {
            // Turned by 90 degrees, reading upwards.
            painter.save();
            painter.translate(metrics.ascent(), p + w / 2);
            painter.rotate(-90);
            painter.drawText(0, 0, label);
            painter.restore();
        }
    }
}

// ---- Panel ----

TprTxDesignerPanel::TprTxDesignerPanel(QWidget* parent) : TprCustomDesignerPanel(parent)
{
    setObjectName("TprTxDesignerPanel");
    UpdateCellSize();
    CreateParts();
    horRulerOptions_.OnChange = [this](TprOptions&) { RulerOptionsChanged(horRulerOptions_, horRuler_); };
    verRulerOptions_.OnChange = [this](TprOptions&) { RulerOptionsChanged(verRulerOptions_, verRuler_); };
    font_.OnChange = [this](TprOptions&) { FontChanged(); };
}

TprTxDesignerPanel::~TprTxDesignerPanel()
{
    if (report_)
        report_->RemoveTemplateLink(&NotifyLink);
}

TprTxReport* TprTxDesignerPanel::Report() const
{
    return report_.data();
}

void TprTxDesignerPanel::SetReport(TprTxReport* report)
{
    if (report == report_)
        return;
    TprTxReport* old = report_;
    report_ = report;
    RelinkReport(old, report);
}

TprCustomReport* TprTxDesignerPanel::GetReport() const
{
    return report_.data();
}

TprTxPage* TprTxDesignerPanel::ActiveTxPage() const
{
    return qobject_cast<TprTxPage*>(GetActivePage());
}

TprTxDesignerBox* TprTxDesignerPanel::Box() const
{
    return static_cast<TprTxDesignerBox*>(DesignerBox());
}

std::string TprTxDesignerPanel::GetBandClassName(TprBandType type) const
{
    return TprTxReport::GetBandClass(type);
}

TprCustomDesignerBox* TprTxDesignerPanel::CreateDesignerBox()
{
    return new TprTxDesignerBox(this);
}

void TprTxDesignerPanel::CreateRulers(QWidget*& horRuler, QWidget*& verRuler)
{
    horRuler_ = new TprTxDesignerRuler(this, true);
    verRuler_ = new TprTxDesignerRuler(this, false);
    horRuler = horRuler_;
    verRuler = verRuler_;
}

TprToolWindowForm* TprTxDesignerPanel::CreatePosSizeForm()
{
    auto* form = new TprTxObjectPosSizeForm(this);
    form->AfterCreate();
    form->SetOpacity(OpacityPosSizeForm());
    return form;
}

// ---- Cells ----

void TprTxDesignerPanel::UpdateCellSize()
{
    cellFont_.Name = font_.Name();
    cellFont_.Size = font_.Size();
    const plat::TPoint size = prGetFontCharSize(cellFont_.Name, cellFont_.Size);
    cellFont_.CharWidth = std::max(1, size.X);
    cellFont_.CharHeight = std::max(1, size.Y);
    gridBitmap_ = prCreateGridBitmap(cellFont_.CharWidth, cellFont_.CharHeight);
}

void TprTxDesignerPanel::FontChanged()
{
    UpdateCellSize();
    UpdateDesigner();
}

void TprTxDesignerPanel::RulerOptionsChanged(TprTxRulerOptions& options, TprTxDesignerRuler* ruler)
{
    ruler->SetRulerStep(options.RulerStep());
    if (ruler->isHidden() == options.Visible())
        ruler->setVisible(options.Visible());
    ArrangeParts();
}

void TprTxDesignerPanel::SnapToGrid(int& x, int& y) const
{
    x = x / CharWidth() * CharWidth();
    y = y / CharHeight() * CharHeight();
}

plat::TRect TprTxDesignerPanel::UnitsRectToPixels(const plat::TRect& r) const
{
    return prMulRect(r, CharWidth(), CharHeight());
}

plat::TRect TprTxDesignerPanel::PixelsRectToUnits(const plat::TRect& r) const
{
    return prDivRect(r, CharWidth(), CharHeight());
}

void TprTxDesignerPanel::UpdateDesigner()
{
    TprCustomDesignerPanel::UpdateDesigner();
    DesignerBox()->horizontalScrollBar()->setSingleStep(CharWidth());
    DesignerBox()->verticalScrollBar()->setSingleStep(CharHeight());
}

// ---- Menus and dialogs ----

QAction* TprTxDesignerPanel::AddMainMenuItems(QMenu* popup, QMenu* parent)
{
    TprCustomDesignerPanel::AddMainMenuItems(popup, parent);
    QMenu* under = parent ? parent : popup;
    AddEditMainMenu(popup, under, [](QMenu*) {});
    return AddMenuCommand(popup, under, 327, "", "", true, false, [this] { ShowOptionsDialog(); });
}

bool TprTxDesignerPanel::EditPageParams(int pageIndex)
{
    TprTxPage* page = report_ && pageIndex >= 0 && pageIndex < report_->GetPagesCount() ? report_->GetTxPage(pageIndex)
                                                                                        : nullptr;
    if (!page)
        return false;
    TprFormPtr<TprTxPageParamsForm> form = prCreateForm<TprTxPageParamsForm>();
    if (!form->EditPage(page))
        return false;
    if (pageIndex == ActivePageIndex())
        UpdateDesigner();
    NotifyTemplateChanged(true);
    return true;
}

void TprTxDesignerPanel::EditReportParams()
{
    if (!report_)
        return;
    TprFormPtr<TprTxReportParamsForm> form = prCreateForm<TprTxReportParamsForm>();
    if (!form->EditReportParams(report_))
        return;
    UpdateDesigner();
    NotifyTemplateChanged(true);
}

bool TprTxDesignerPanel::ShowOptionsDialog()
{
    TprTxDesignerPanelOptions options;
    options.FontName = font_.Name();
    options.FontSize = font_.Size();
    options.OpacityObjectsPropsForm = OpacityObjectsPropsForm();
    options.OpacityObjectLinksForm = OpacityObjectLinksForm();
    options.OpacityFindForm = OpacityFindForm();
    options.OpacityPosSizeForm = OpacityPosSizeForm();
    options.HorRulerVisible = horRulerOptions_.Visible();
    options.HorRulerStep = horRulerOptions_.RulerStep();
    options.VerRulerVisible = verRulerOptions_.Visible();
    options.VerRulerStep = verRulerOptions_.RulerStep();
    options.HorBandsCaptionsVisible = HorBandsCaptionsVisible;
    options.VerBandsCaptionsVisible = VerBandsCaptionsVisible;
    TprFormPtr<TprTxDesignerPanelOptionsForm> form = prCreateForm<TprTxDesignerPanelOptionsForm>();
    if (!form->EditOptions(options))
        return false;
    // Written back in the dialog's order.
    if (!options.FontName.empty())
        font_.SetName(options.FontName);
    font_.SetSize(options.FontSize);
    SetOpacityObjectsPropsForm(options.OpacityObjectsPropsForm);
    SetOpacityObjectLinksForm(options.OpacityObjectLinksForm);
    SetOpacityFindForm(options.OpacityFindForm);
    SetOpacityPosSizeForm(options.OpacityPosSizeForm);
    horRulerOptions_.SetVisible(options.HorRulerVisible);
    horRulerOptions_.SetRulerStep(options.HorRulerStep);
    verRulerOptions_.SetVisible(options.VerRulerVisible);
    verRulerOptions_.SetRulerStep(options.VerRulerStep);
    HorBandsCaptionsVisible = options.HorBandsCaptionsVisible;
    VerBandsCaptionsVisible = options.VerBandsCaptionsVisible;
    ArrangeParts();
    UpdateDesigner();
    return true;
}

// ---- Settings ----

void TprTxDesignerPanel::SaveToIni(plat::TCustomIniFile& ini, const std::string& section) const
{
    TprCustomDesignerPanel::SaveToIni(ini, section);
    ini.WriteString(section, "FontName", font_.Name());
    ini.WriteInteger(section, "FontSize", font_.Size());
    horRulerOptions_.Save(ini, section, "HorRulerOptions");
    verRulerOptions_.Save(ini, section, "VerRulerOptions");
}

void TprTxDesignerPanel::LoadFromIni(const plat::TCustomIniFile& ini, const std::string& section)
{
    TprCustomDesignerPanel::LoadFromIni(ini, section);
    const std::string name = ini.ReadString(section, "FontName", font_.Name());
    if (!name.empty())
        font_.SetName(name);
    const int size = ini.ReadInteger(section, "FontSize", font_.Size());
    if (size > 0)
        font_.SetSize(size);
    horRulerOptions_.Load(ini, section, "HorRulerOptions");
    verRulerOptions_.Load(ini, section, "VerRulerOptions");
}

} // namespace auxreport
