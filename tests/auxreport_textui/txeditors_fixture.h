#pragma once
// The text editors and dialogs over a small text template: a designer panel of text reports
// (cells as design units) hosted in a plain window, a page with a detail band holding memos,
// lines and command objects, the settings file in a temporary folder, and the message box
// answered by a hook.
#include <QImage>
#include <gtest/gtest.h>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "auxreport/designer/custom_designer_box.h"
#include "auxreport/designer/custom_designer_panel.h"
#include "auxreport/designer/objects_props_form.h"
#include "auxreport/designer/props_form.h"
#include "auxreport/preview/bound_controls.h"
#include "auxreport/text/tx_bands.h"
#include "auxreport/text/tx_command.h"
#include "auxreport/text/tx_line.h"
#include "auxreport/text/tx_memo.h"
#include "auxreport/text/tx_report.h"
#include "support/temp_dir.h"

namespace txedtest {

// A designer panel of a text report in its simplest form: one cell is one design unit.
class TxTestPanel : public auxreport::TprCustomDesignerPanel {
public:
    explicit TxTestPanel(QWidget* parent);
    ~TxTestPanel() override;
    void SetReport(auxreport::TprTxReport* report);
    auxreport::TprCustomReport* GetReport() const override { return report_; }
    int GetGridStepX() const override { return 1; }
    int GetGridStepY() const override { return 1; }
    int GetNewHBandHeight() const override { return 5; }
    int GetNewVBandWidth() const override { return 5; }

protected:
    auxreport::TprCustomDesignerBox* CreateDesignerBox() override;
    void CreateRulers(QWidget*& horRuler, QWidget*& verRuler) override;
    auxreport::TprToolWindowForm* CreatePosSizeForm() override;

private:
    auxreport::TprTxReport* report_ = nullptr;
};

// The message boxes while it lives: their texts are kept, each is answered with OK.
class MessageLog {
public:
    MessageLog();
    ~MessageLog();
    std::vector<std::string> Texts;
};

struct EditorHost {
    EditorHost();
    ~EditorHost();
    testsupport::TempDir Dir;
    auxreport::TprTxReport Report;
    std::unique_ptr<QWidget> Window;
    TxTestPanel* Panel = nullptr;
    auxreport::TprTxPage* Page = nullptr;
    auxreport::TprBand* Band = nullptr;

    // Objects on the detail band at band cells (left, top, width, height).
    auxreport::TprTxMemoObj* AddMemo(const std::string& text, int left, int top, int width, int height);
    auxreport::TprTxHLineObj* AddHLine(int left, int top, int width);
    auxreport::TprTxCommandObj* AddCommand(int left, int top);
    void Select(const std::vector<auxreport::TprDesignComponent*>& components);

    // The objects-properties window shown on the selection, and the form it hosts.
    auxreport::TprObjectsPropsForm* ShowProps();
    template <class Form>
    Form* Editor()
    {
        return dynamic_cast<Form*>(ShowProps()->PropsForm());
    }
    // Clicks a button of the properties window ("bOK", "bCancel", "bApply") with the mouse.
    void PropsButton(const char* name);
    // A screenshot of the widget's window, kept for a look (testsupport::SaveShot).
    QImage Shot(QWidget* widget, const QString& name) const;
};

// The catalogue's command of a name.
const auxreport::TprTxCommand* Command(const char* name);
// The first test widget of a type and name under a parent; fails the test when missing.
template <class T>
T* Child(QWidget* parent, const char* name)
{
    T* child = parent->findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
}
// Clicks the middle of a widget with the mouse through the event loop.
void ClickOn(QWidget* widget);
// Types text (Polish letters too) into the focused widget (or the one given), key by key,
// through the event loop.
void TypeText(const QString& text, QWidget* to = nullptr);
// Keys a control does not handle (F1, Ctrl+C, Ctrl+A, Q) sent to the focused control of the
// window change nothing on screen; Tab moves the focus on, where Q leaves the window shown.
void SweepUnhandledKeys(QWidget* window);
// Clicks the tab of the caption in the editor's page control.
void ClickTab(auxreport::TprBoundControlsForm* form, const QString& caption);
// Waits (bounded) until the widget's window is the active one.
bool WaitActive(QWidget* widget);

} // namespace txedtest
