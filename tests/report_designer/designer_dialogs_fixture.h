#pragma once
// What the tests of the designer's editor dialogs share: a designer window standing in for the
// real one (it answers the expression editor with a prepared text and gives a unit), a report
// with the data sets Orders and Customers, an A4 page with margins of 10 mm holding the data
// band MasterData1 (bound to Orders) and a memo, and the answering of modal dialogs from a timer.
#include <QImage>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/stringlist.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/datasets/dataset.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/report.h"
#include "report/core/model/services.h"
#include "report/designer/dialogs/editor_form.h"
#include "support/modal_answer.h"
#include "support/stub_designer.h"
#include "support/temp_dir.h"

namespace dialogtest {

class TDialogsDesigner : public testsupport::TStubDesigner {
public:
    explicit TDialogsDesigner(report::TfrxReport* report) : TStubDesigner(report, false) {}

    std::string EditExpressionText(const std::string& text) override
    {
        expressionAsked = text;
        return expressionAnswer;
    }
    int GetUnits() const override { return units; }

    std::string expressionAnswer;
    std::string expressionAsked;
    int units = 0;
};

struct TDialogsReport {
    TDialogsReport();
    ~TDialogsReport();
    // The report's settings (the memo editor's) go to a file of the test.
    testsupport::TempDir settings;
    std::unique_ptr<report::TfrxReport> report;
    report::TfrxUserDataSet* orders = nullptr;
    report::TfrxUserDataSet* customers = nullptr;
    report::TfrxReportPage* page = nullptr;
    report::TfrxMasterData* masterData = nullptr;
    report::TfrxMemoView* memo = nullptr;
    std::unique_ptr<TDialogsDesigner> designer;
};

// Runs the step on the next shown modal window whose objectName is `name` (support/modal_answer.h).
using testsupport::AnswerNextModal;

// The child of the window with that objectName and type (fails the test when missing).
template <class T>
T* Child(QWidget& window, const char* name)
{
    T* child = window.findChild<T*>(name);
    if (!child)
        ADD_FAILURE() << "no " << name << " in " << window.objectName().toStdString();
    return child;
}

// Answers the message boxes while it lives (Yes to questions, else OK), keeping their texts.
struct TDialogMessages {
    TDialogMessages();
    ~TDialogMessages();
    TDialogMessages(const TDialogMessages&) = delete;
    TDialogMessages& operator=(const TDialogMessages&) = delete;
    std::vector<std::string> texts;
};

// The window's shot, kept for a look (testsupport::SaveShot).
QImage DialogShot(QWidget& window, const QString& name);

// Replaces the text of an edit or an editable combo box the way a user does: a click into it,
// Ctrl+A and the new text typed key by key to the focus (letters outside ASCII as keys that carry
// their text).
void TypeInto(QWidget& dialog, QWidget* box, const QString& text);

// Clicks the control where a user does (a button in its middle, a check box or radio button on
// its box), through the event loop.
void ClickControl(QWidget* widget);

} // namespace dialogtest
