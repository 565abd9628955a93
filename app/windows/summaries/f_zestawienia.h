#pragma once
// The summaries window: collects the parameters of one summary (its mode is fixed when the
// window is made, from the session's SummaryMode) and runs it. Everything about a mode comes
// from its descriptor (summary_mode.h). Most modes preview one of the report forms; the
// document print and the two template summaries (modes 3, 7 and 13) run a template of the report
// library.
//
// Settings under "WinPrefs\fZestawienia": "Zamknij" ("1"/"0": close the window after a run,
// written on close), "Wzorzec3", "Wzorzec7", "Wzorzec13" (template files of the template
// modes; read only).
#include <QFrame>
#include <string>

#include "app/windows/summaries/summary_mode.h"
#include "app/reports/summary_params.h"
#include "app/windows/main/task_window.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace plat {
class TADODataSet;
class TDataSource;
} // namespace plat

namespace app {

class TSummaryReports;
class TVusk_DateTime;
class TVusk_DBLookupComboBox;

// A parameter panel: its caption is the prompt, beside it one control.
class TParamPanel : public QFrame {
    Q_OBJECT
public:
    TParamPanel(const char* name, const char* caption, QWidget* parent);
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    void SetControl(QWidget* control);

private:
    QLabel* caption_;
};

class TfZestawienia : public TTaskWindow {
    Q_OBJECT
public:
    explicit TfZestawienia(TSession& session, QWidget* parent = nullptr);
    ~TfZestawienia() override;

    // Parameter area and the hidden store of panels.
    QScrollArea* sPar = nullptr;
    QScrollArea* wPar = nullptr;
    TParamPanel* paDataOd = nullptr;
    TParamPanel* paDataDo = nullptr;
    TParamPanel* paGrupa = nullptr;
    TParamPanel* paUz = nullptr;
    TParamPanel* paGrupa1 = nullptr;
    TParamPanel* paSymbol = nullptr;
    TParamPanel* paKolejnosc = nullptr;
    TParamPanel* paTyp = nullptr;
    TParamPanel* paNieZero = nullptr;
    TParamPanel* paOsoba = nullptr;
    TParamPanel* paDruk = nullptr;
    TParamPanel* paCo = nullptr;
    TParamPanel* paLokalizacja = nullptr;
    TParamPanel* paWzorzec = nullptr;
    TParamPanel* paEdWydr = nullptr;
    QWidget* paKlawisze = nullptr;

    TVusk_DateTime* xDataOd = nullptr;
    TVusk_DateTime* xDataDo = nullptr;
    TVusk_DBLookupComboBox* xGrupa = nullptr;
    TVusk_DBLookupComboBox* xUz = nullptr;
    QCheckBox* xTak = nullptr;
    QLineEdit* xSymbol = nullptr;
    QComboBox* xKolejnosc = nullptr;
    QComboBox* xTyp = nullptr;
    QCheckBox* xNieZero = nullptr;
    QCheckBox* xOsoba = nullptr;
    QCheckBox* xDruk = nullptr;
    QComboBox* xCo = nullptr;
    QLineEdit* xLokalizacja = nullptr;
    QLineEdit* xWzorzec = nullptr;
    QPushButton* klWzorzec = nullptr;
    QPushButton* klEdWydr = nullptr;
    QPushButton* btnYES = nullptr;
    QPushButton* btnNO = nullptr;
    QCheckBox* kZamknij = nullptr;

    plat::TADODataSet* qGrupy = nullptr;
    plat::TADODataSet* qUz = nullptr;
    // The report, its data-set adapters and export components (made on first template run).
    TSummaryReports* Reports();

    // The collected parameters (SummaryMode fixed at creation).
    TSummaryParams Params;

    // The panels shown in the parameter area, in order.
    std::vector<TParamPanel*> ShownPanels() const;
    // The report form the mode runs (empty for the template modes and the others).
    std::string ReportFormName() const;

    void FormShow();
    // Reads the shown panels into Params; false when a parameter the run needs is missing (a
    // missing document number says so and puts the focus on it).
    bool CollectParameters();
    void btnYESClick();
    void btnNOClick();
    void klWzorzecClick();
    void klEdWydrClick();
    // Whether the report was shown or the designer opened (see TSummaryReports).
    bool RunReportTemplate(int summaryMode, bool design);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // "&Tak" is the window's default button and "&Nie" its cancel button: Enter and Escape that
    // no field has taken press them.
    void keyPressEvent(QKeyEvent* event) override;

private:
    TParamPanel* Panel(const char* name, const char* caption, QWidget* control);
    void ShowPanel(TParamPanel* panel, const char* caption = nullptr);
    void SetDate(TVusk_DateTime* field, plat::TDateTime date);
    void OpenLists(bool users, bool groups, bool usersFirst);
    void FillDocumentFromSource();
    bool ReadDate(TVusk_DateTime* field, std::string& text, plat::TDateTime& date) const;
    std::string Code(TVusk_DBLookupComboBox* combo) const;
    void FormClose();
    TParamPanel* PanelOf(TSummaryPanel panel) const;
    // Reads one shown panel into Params; false when its value stops the run.
    bool CollectPanel(const TPanelUse& use);

    QVBoxLayout* shown_ = nullptr;
    QVBoxLayout* stored_ = nullptr;
    std::vector<TParamPanel*> shownPanels_;
    plat::TDataSource* dsGrupy = nullptr;
    plat::TDataSource* dsUz = nullptr;
    bool shownOnce_ = false;
    const TSummaryModeInfo* mode_ = nullptr; // nullptr: no such summary
    TSummaryReports* reports_ = nullptr;
};

// The text handed to a template as "Ograniczenia" (quoted) in modes 3 and 13.
std::string TemplateRestrictions(const TSummaryParams& params);

// Registers the report previews of the main window's menu and the preview window as the
// program's report preview.
void RegisterReportPreviews();

} // namespace app
