#pragma once
// The designer window over a report, shown offscreen, with the user's answers given by hooks:
// message boxes answered from a queue (and recorded), file dialogs from a queue of file names,
// and the Preview run replaced by a recorder.
#include <QImage>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "report/core/model/report.h"
#include "report/core/resources/message_boxes.h"
#include "report/designer/designer.h"
#include "report/designer/window/designer_form.h"
#include "support/temp_dir.h"

namespace report {
class TfrxCustomMemoView;
class TfrxMemoView;
class TfrxDMPMemoView;
}

namespace designertest {

// A message box the window showed: its text and the answer given.
struct TShownBox {
    std::string Text;
    int Flags = 0;
};

class TDesignerWindowFixture {
public:
    TDesignerWindowFixture();
    ~TDesignerWindowFixture();
    TDesignerWindowFixture(const TDesignerWindowFixture&) = delete;
    TDesignerWindowFixture& operator=(const TDesignerWindowFixture&) = delete;

    // Opens the window over the report (made first when none was opened).
    report::TfrxDesignerForm& Open(bool previewDesigner = false);
    // Makes the window over the report (it takes the report as the opening does) without showing
    // it; ShowWindow shows it then.
    report::TfrxDesignerForm& Make(bool previewDesigner = false);
    void ShowWindow();
    report::TfrxDesignerForm& Window() { return *window_; }
    report::TfrxReport& Report() { return *report_; }
    void CloseWindow();

    // The answers of the next boxes (IDYES ...); a box without a queued answer gets IDCANCEL.
    std::deque<int> Answers;
    std::vector<TShownBox> Boxes;
    // The names the next file dialogs choose ("" cancels).
    std::deque<std::string> Files;
    int FileDialogs = 0;
    // The Preview runs (each gets the report).
    int PreviewRuns = 0;
    std::function<void(report::TfrxReport&)> OnPreview;

    // A report file with a report page "Page1" holding a master band and a text object.
    std::string WriteTemplate(const std::string& name, const std::u16string& text = u"Stary tekst");
    // A report file whose page "Page1" holds that many objects in all: four bands (title, page
    // header, a master band 600 high, page footer) and text objects and lines, most of them in
    // the master band in rows of ten.
    std::string WriteManyObjectsTemplate(const std::string& name, int objects);
    // Makes the report a dot-matrix report with a dot-matrix page "Page1" holding the master band
    // "MasterData1" and the dot-matrix text object "DMPMemo1"; returns that object.
    report::TfrxDMPMemoView* MakeDotMatrixReport();
    testsupport::TempDir Temp;
    // A window shot (processed events first).
    QImage Shot();

private:
    std::unique_ptr<report::TfrxReport> report_;
    std::unique_ptr<report::TfrxDesignerForm> window_;
};

// Adds to the report a report page "Page1" (A4) holding the master band "MasterData1" and in it
// the text object "Memo1"; returns the text object.
report::TfrxMemoView* AddListPage(report::TfrxReport& report);

// The descendant of that name (none when absent).
report::TfrxComponent* FindNamed(report::TfrxComponent* root, const std::string& name);

// A text object's text without its final line breaks.
std::u16string MemoText(const report::TfrxCustomMemoView* memo);
// Every object of the report with its parent and place, one a line.
std::string ObjectPlaces(report::TfrxReport& report);

} // namespace designertest
