#pragma once
// The window in which a text report shows its prepared text: a tool bar, the text preview
// panel and a status bar with the caret's line and column and the page. The panel's mouse
// events go on to the report's preview events.
#include <string>

#include "auxreport/core/generation/viewer_forms.h"

class QAction;
class QComboBox;
class QLabel;
class QStatusBar;
class QToolBar;

namespace auxreport {

class TprTxPreviewPanel;
class TprTxReport;

class TprTxPreviewForm : public TprPreview {
    Q_OBJECT
public:
    explicit TprTxPreviewForm(QWidget* parent = nullptr);

    TprTxPreviewPanel* Preview() const { return preview_; }
    TprTxReport* TxReport() const;
    QAction* Action(const std::string& name) const;
    QString StatusText(int panel) const;
    // Takes over the report set with SetReport (done once, at the latest when first shown).
    void BindReport();
    void UpdateCursorInfo();

    // The window placement, then the panel's settings in the section "Preview".
    void LoadFromIni(plat::TCustomIniFile& ini, const std::string& section) override;
    void SaveToIni(plat::TCustomIniFile& ini, const std::string& section) override;
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QAction* AddAction(const std::string& name, const QString& text, const QString& shortcut,
                       std::function<void()> run);
    void CreateActions();
    void CreateToolBar();
    void CreateStatusBar();
    // Enter in the line and page boxes; what is no number in range is ignored.
    void LineEntered();
    void PageEntered();
    static void Remember(QComboBox* box, const QString& text);

    TprTxPreviewPanel* preview_;
    QToolBar* toolBar_ = nullptr;
    QStatusBar* statusBar_ = nullptr;
    QLabel* statusPanels_[3] = {};
    QComboBox* edLine_ = nullptr;
    QComboBox* edPage_ = nullptr;
    bool bound_ = false;
};

// Registers the windows of the text reports (preview and designer) by name, and starts the
// text reports.
void prInitTextReportWindows();

} // namespace auxreport
