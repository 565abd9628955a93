#pragma once
// The designer panel of banded reports: a design box that draws a pixel grid and the page
// outline, two rulers measuring the page in a chosen unit, the grid and snapping settings kept
// in the settings file, and the options, page-parameters, report-parameters and grid-size
// dialogs. Design coordinates are screen pixels.
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "auxreport/core/banded/pos_size_units.h"
#include "auxreport/core/banded/report.h"
#include "auxreport/designer/custom_designer_box.h"
#include "auxreport/designer/custom_designer_panel.h"
#include "auxreport/designer/custom_designer_ruler.h"

namespace auxreport {

class TprReport;
class TprDesignerPanel;

// Visibility and units of one ruler; a change calls OnChange.
class TprRulerOptions {
public:
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    TprPosSizeUnits RulerUnits() const { return units_; }
    void SetRulerUnits(TprPosSizeUnits value);
    void Assign(const TprRulerOptions& source);
    void SaveToIni(plat::TCustomIniFile& ini, const std::string& section, const std::string& prefix) const;
    void LoadFromIni(const plat::TCustomIniFile& ini, const std::string& section, const std::string& prefix);
    std::function<void()> OnChange;

private:
    bool visible_ = true;
    TprPosSizeUnits units_ = prpsuSm;
};

// A ruler of the banded designer: ticks at half steps and labels at full steps of its unit.
class TprDesignerRuler : public TprCustomDesignerRuler {
    Q_OBJECT
public:
    TprDesignerRuler(TprDesignerPanel* panel, bool horizontal);
    TprPosSizeUnits Units() const { return units_; }
    void SetUnits(TprPosSizeUnits value);
    bool Horizontal() const { return horizontal_; }
    // The pixels of one step of the unit, and the labels' format.
    int GetStepPixels() const;
    static double UnitStep(TprPosSizeUnits units);
    static const char* LabelFormat(TprPosSizeUnits units);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TprDesignerPanel* BandedPanel() const;
    bool horizontal_;
    TprPosSizeUnits units_ = prpsuSm;
};

class TprDesignerBox : public TprCustomDesignerBox {
    Q_OBJECT
public:
    explicit TprDesignerBox(TprDesignerPanel* panel);

protected:
    void PaintGridInRegion(QPainter& painter, const QRegion& region) override;
    void PaintPageBorder(QPainter& painter) override;
    int GetPageDesignWidth() const override;
    int GetPageDesignHeight() const override;

private:
    TprDesignerPanel* BandedPanel() const;
};

class TprDesignerPanel : public TprCustomDesignerPanel {
    Q_OBJECT
public:
    explicit TprDesignerPanel(QWidget* parent = nullptr);
    ~TprDesignerPanel() override;

    TprReport* Report() const { return report_; }
    void SetReport(TprReport* report);
    TprCustomReport* GetReport() const override;

    TprRulerOptions& HorRulerOptions() { return horRulerOptions_; }
    TprRulerOptions& VerRulerOptions() { return verRulerOptions_; }
    int GridSize() const { return gridSize_; }
    void SetGridSize(int value);
    const QPixmap& GridBitmap() const { return gridBitmap_; }
    bool GetShowGrid() const override { return showGrid_; }
    void SetShowGrid(bool value) override;
    bool GetUseGrid() const override { return useGrid_; }
    void SetUseGrid(bool value) override { useGrid_ = value; }
    void SnapToGrid(int& x, int& y) const override;
    int GetGridStepX() const override { return gridSize_; }
    int GetGridStepY() const override { return gridSize_; }
    int GetNewHBandHeight() const override { return 40; }
    int GetNewVBandWidth() const override { return 40; }
    std::string GetBandClassName(TprBandType type) const override;

    // The active page's design size in pixels (0 without one) and its band area.
    int PageDesignWidth() const;
    int PageDesignHeight() const;
    plat::TRect PageBandsRect() const;

    void UpdateDesigner() override;
    // "&File" and "&Page", then "&Edit" (front, back, the grid alignments, groups, aggregate
    // variables, variables) and "&View" (the grid and the options).
    QAction* AddMainMenuItems(QMenu* popup, QMenu* parent) override;
    void SaveToIni(plat::TCustomIniFile& ini, const std::string& section) const override;
    void LoadFromIni(const plat::TCustomIniFile& ini, const std::string& section) override;
    bool ShowOptionsDialog() override;
    bool EditPageParams(int pageIndex) override;
    void EditReportParams() override;
    void EditGridSize();

protected:
    TprCustomDesignerBox* CreateDesignerBox() override;
    void CreateRulers(QWidget*& horRuler, QWidget*& verRuler) override;
    TprToolWindowForm* CreatePosSizeForm() override;

private:
    void RulerOptionsChanged(TprRulerOptions& options, TprDesignerRuler* ruler);

    QPointer<TprReport> report_;
    TprRulerOptions horRulerOptions_, verRulerOptions_;
    TprDesignerRuler* horDesignerRuler_ = nullptr;
    TprDesignerRuler* verDesignerRuler_ = nullptr;
    int gridSize_ = 8;
    QPixmap gridBitmap_;
    bool showGrid_ = false;
    bool useGrid_ = false;
};

} // namespace auxreport
