#pragma once
// A small report for the undo, clipboard and alignment tests: a data page, a report page with a
// page header and a master data band holding text objects and a picture, the designer stand-in
// looking at the report page, and helpers to save the report's template as text.
#include <QImage>
#include <memory>
#include <string>

#include "report/core/model/bands/band.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/objects/picture_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/report.h"
#include "support/stub_designer.h"

namespace designer_undo_test {

struct TUndoFixture {
    TUndoFixture();
    ~TUndoFixture();

    std::unique_ptr<report::TfrxReport> Report;
    report::TfrxReportPage* Page = nullptr;
    report::TfrxPageHeader* Header = nullptr;
    report::TfrxMasterData* Data = nullptr;
    report::TfrxMemoView* Title = nullptr;   // in the header
    report::TfrxMemoView* Name = nullptr;    // in the data band
    report::TfrxMemoView* Amount = nullptr;  // in the data band
    report::TfrxPictureView* Logo = nullptr; // in the header
    std::unique_ptr<testsupport::TStubDesigner> Designer;
};

// A text object in the parent at that place.
report::TfrxMemoView* AddMemo(report::TfrxComponent* parent, const std::string& name, double left, double top,
                              double width, double height, const std::u16string& text);
// A picture of the size in one colour, as PNG bytes loaded into the view.
void LoadPicture(report::TfrxPictureView& view, int width, int height, Qt::GlobalColor color);
// The report's template as text.
std::string SavedTemplate(report::TfrxReport& report);

} // namespace designer_undo_test
