#pragma once
// The designer panel of text reports: the designer panel base turned into a character grid.
// Every design unit is one character cell of the panel's fixed font, so bands and objects sit
// on whole columns and lines; the grid shows one dot per cell, the rulers count characters and
// new bands are five cells deep. Selection, mouse editing, the clipboard, the tool windows and
// the page tabs are the base's.
#include <QPointer>
#include <QWidget>

#include "auxreport/designer/custom_designer_panel.h"
#include "auxreport/designer/custom_designer_ruler.h"
#include "auxreport/text/tx_fixed_font.h"
#include "auxreport/text/tx_obj.h"
#include "auxreport/text/tx_report.h"

namespace auxreport {

class TprTxDesignerBox;
class TprTxDesignerPanel;
class TprTxPage;

// Visibility of a ruler and its step in characters; a change fires OnChange.
class TprTxRulerOptions : public TprOptions {
public:
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    int RulerStep() const { return rulerStep_; }
    void SetRulerStep(int value);
    void Assign(const TprTxRulerOptions& source);
    // Keys prefix + "Visible" and prefix + "RulerUnits" (which holds the step).
    void SaveToIni(plat::TCustomIniFile& ini, const std::string& section, const std::string& prefix) override
    {
        Save(ini, section, prefix);
    }
    void LoadFromIni(plat::TCustomIniFile& ini, const std::string& section, const std::string& prefix) override
    {
        Load(ini, section, prefix);
    }
    void Save(plat::TCustomIniFile& ini, const std::string& section, const std::string& prefix) const;
    // The current values are the defaults.
    void Load(const plat::TCustomIniFile& ini, const std::string& section, const std::string& prefix);

private:
    bool visible_ = true;
    int rulerStep_ = 4;
};

// A ruler counting characters: a tick in the middle of every step and the count at its end,
// up to the page's design size.
class TprTxDesignerRuler : public TprCustomDesignerRuler {
    Q_OBJECT
public:
    TprTxDesignerRuler(TprTxDesignerPanel* panel, bool horizontal);
    TprTxDesignerPanel* Panel() const;
    bool Horizontal() const { return horizontal_; }
    int RulerStep() const { return rulerStep_; }
    void SetRulerStep(int value);
    int GetStepPixels() const;
    // The page's design extent in pixels.
    int GetLength() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool horizontal_;
    int rulerStep_ = 4;
};

class TprTxDesignerPanel : public TprCustomDesignerPanel {
    Q_OBJECT
public:
    explicit TprTxDesignerPanel(QWidget* parent = nullptr);
    ~TprTxDesignerPanel() override;

    TprTxReport* Report() const;
    void SetReport(TprTxReport* report);
    TprCustomReport* GetReport() const override;
    TprTxPage* ActiveTxPage() const;
    TprTxDesignerBox* Box() const;
    TprTxDesignerRuler* HorTxRuler() const { return horRuler_; }
    TprTxDesignerRuler* VerTxRuler() const { return verRuler_; }

    // The cell font; a change measures the cells again.
    TprFixedFont& Font() { return font_; }
    void SetFont(const TprFixedFont& font) { font_.Assign(font); }
    TprTxRulerOptions& HorRulerOptions() { return horRulerOptions_; }
    TprTxRulerOptions& VerRulerOptions() { return verRulerOptions_; }
    void SetHorRulerOptions(const TprTxRulerOptions& value) { horRulerOptions_.Assign(value); }
    void SetVerRulerOptions(const TprTxRulerOptions& value) { verRulerOptions_.Assign(value); }
    // Point size, face name and the cell in pixels, as the in-place editors take them.
    const TprTxCellFont& CellFont() const { return cellFont_; }
    int CharWidth() const { return cellFont_.CharWidth; }
    int CharHeight() const { return cellFont_.CharHeight; }
    const QPixmap& GridBitmap() const { return gridBitmap_; }

    // ---- The base's operations ----
    bool GetShowGrid() const override { return true; }
    bool GetUseGrid() const override { return true; }
    void SnapToGrid(int& x, int& y) const override;
    int GetGridStepX() const override { return CharWidth(); }
    int GetGridStepY() const override { return CharHeight(); }
    int GetNewHBandHeight() const override { return 5; }
    int GetNewVBandWidth() const override { return 5; }
    std::string GetBandClassName(TprBandType type) const override;
    plat::TRect UnitsRectToPixels(const plat::TRect& r) const override;
    int UnitsToPixelsX(int value) const override { return value * CharWidth(); }
    int UnitsToPixelsY(int value) const override { return value * CharHeight(); }
    plat::TRect PixelsRectToUnits(const plat::TRect& r) const override;
    int PixelsToUnitsX(int value) const override { return value / CharWidth(); }
    int PixelsToUnitsY(int value) const override { return value / CharHeight(); }
    // "&File" and "&Page", then "&Edit" (front, back, groups, aggregate variables, variables)
    // and "Options...".
    QAction* AddMainMenuItems(QMenu* popup, QMenu* parent) override;
    // The page dialog on the page at the index; on OK the designer follows and the template is
    // changed. False on Cancel.
    bool EditPageParams(int pageIndex) override;
    // The report dialog (title and recode table); on OK the template is changed.
    void EditReportParams() override;
    bool ShowOptionsDialog() override;
    void UpdateDesigner() override;
    // The base's keys, then "FontName", "FontSize" and the two rulers' "Visible" and
    // "RulerUnits" under "HorRulerOptions" and "VerRulerOptions".
    void SaveToIni(plat::TCustomIniFile& ini, const std::string& section) const override;
    void LoadFromIni(const plat::TCustomIniFile& ini, const std::string& section) override;

protected:
    TprCustomDesignerBox* CreateDesignerBox() override;
    void CreateRulers(QWidget*& horRuler, QWidget*& verRuler) override;
    TprToolWindowForm* CreatePosSizeForm() override;

private:
    void UpdateCellSize();
    void FontChanged();
    void RulerOptionsChanged(TprTxRulerOptions& options, TprTxDesignerRuler* ruler);

    QPointer<TprTxReport> report_;
    TprFixedFont font_;
    TprTxCellFont cellFont_;
    QPixmap gridBitmap_;
    TprTxRulerOptions horRulerOptions_, verRulerOptions_;
    TprTxDesignerRuler* horRuler_ = nullptr;
    TprTxDesignerRuler* verRuler_ = nullptr;
};

} // namespace auxreport
