#pragma once
// TfrxPreviewForm ("Preview"): the window in which a report shows its prepared pages when it has
// no preview control of its own. A tool bar with the preview commands, the preview control, a
// status bar and three menus (the export filters, "Show template" on the Edit button, and the
// window's right-click menu copying the tool bar). Every command is carried out by the control;
// the window stores no settings of its own.
#include <QPointer>
#include <vector>

#include "platform/gui/form.h"
#include "report/core/model/services.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QStatusBar;
class QToolBar;
class QToolButton;

namespace report {

class TfrxComboBox;
class TfrxPreview;
class TfrxReport;
class TfrxTBPanel;

class TfrxPreviewForm : public TfrxCustomPreviewForm {
    Q_OBJECT

public:
    explicit TfrxPreviewForm(QWidget* parent = nullptr);
    ~TfrxPreviewForm() override;

    TfrxPreview* Preview() const { return preview_; }
    TfrxCustomPreview* PreviewControl() override;
    TfrxReport* Report() const;
    // Takes the report's preview options: buttons, zoom, captions, export menu.
    void SetupFromOptions() override;
    // Enables the commands that need finished pages.
    void UpdateControls();
    // A status text: the link panel, or with hint the hint panel.
    void ShowProgressText(const std::string& text, bool hint) override;
    // The zoom box shows the preview's zoom as a percentage.
    void UpdateZoomText();
    void SetCancelCaption(const std::string& text);
    // The outline and thumbnail buttons follow the side panes.
    void SetSideButtons(bool outline, bool thumbnails);
    bool FullScreen() const { return fullScreen_; }
    void ToggleFullScreen();
    bool FreeOnClose() const { return freeOnClose_; }
    void SetFreeOnClose(bool v) { freeOnClose_ = v; }
    // The export filter behind an export menu item (none when it was destroyed meanwhile).
    TfrxCustomExportFilter* ExportFilterOf(const QAction* item) const;

    // --- command handlers (also what the tool bar's buttons call) ---
    void PrintBClick();
    void OpenBClick();
    void SaveBClick();
    void FindBClick();
    void ZoomPlusBClick();
    void ZoomMinusBClick();
    void ZoomCBClick();
    void PageSettingsBClick();
    void DesignerBClick();
    void Showtemplate1Click();
    void FirstBClick();
    void PriorBClick();
    void NextBClick();
    void LastBClick();
    void PageEClick();
    void NewPageBClick();
    void DelPageBClick();
    void OutlineBClick();
    void ThumbBClick();
    void FullScreenBtnClick() { ToggleFullScreen(); }
    void PdfBClick();
    void EmailBClick();
    void ExportItemClick(QAction* item);
    void CancelBClick();
    void CollapseAllClick();
    void ExpandAllClick();
    void PageChanged(int page);

    QToolBar* ToolBar;
    QToolButton* PrintB;
    QToolButton* OpenB;
    QToolButton* SaveB;
    QToolButton* ExportB;
    QToolButton* PdfB;
    QToolButton* EmailB;
    QToolButton* FindB;
    QWidget* Sep1;
    QToolButton* ZoomPlusB;
    TfrxTBPanel* Sep3;
    TfrxComboBox* ZoomCB;
    QToolButton* ZoomMinusB;
    QToolButton* FullScreenBtn;
    QWidget* Sep2;
    QToolButton* OutlineB;
    QToolButton* ThumbB;
    QToolButton* PageSettingsB;
    QToolButton* DesignerB;
    QWidget* Sep5;
    QToolButton* FirstB;
    QToolButton* PriorB;
    TfrxTBPanel* Sep4;
    QLineEdit* PageE;
    QToolButton* NextB;
    QToolButton* LastB;
    TfrxTBPanel* frTBPanel1;
    QToolButton* CancelB;
    QStatusBar* StatusBar;
    QLabel* StatusPanels[3];
    QMenu* ExportPopup;
    QMenu* HiddenMenu;
    QAction* Showtemplate1;
    QMenu* RightMenu;
    QAction* CollapseMI;
    QAction* ExpandMI;
    QAction* N1;

protected:
    bool CloseQuery() override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* AddButton(const char* name, int captionId, int hintId, void (TfrxPreviewForm::*handler)());
    QWidget* AddSeparator(const char* name);
    void SetItemVisible(QWidget* item, bool visible);
    bool ItemVisible(QWidget* item) const;
    void FillExportMenu();
    void CopyToolBarToMenu();
    void SetDrillDown(bool expand);
    // The report's preview buttons.
    bool Has(int button) const;

    TfrxPreview* preview_;
    std::vector<std::pair<QWidget*, QAction*>> toolItems_;
    // Each button's copy in the right-click menu.
    std::vector<std::pair<QToolButton*, QAction*>> menuCopies_;
    std::vector<std::pair<QAction*, QPointer<TfrxCustomExportFilter>>> exportItems_;
    QPointer<TfrxCustomExportFilter> pdfFilter_;
    QPointer<TfrxCustomExportFilter> emailFilter_;
    bool freeOnClose_ = false;
    bool fullScreen_ = false;
    // A key is being handed to the preview: one coming back unhandled is not sent again.
    bool forwardingKey_ = false;
    Qt::WindowStates savedState_;
};

// Makes the preview window the one reports open (unless another was installed).
void frxRegisterPreviewForm();

} // namespace report
