#pragma once
// What the tests of the designer's trees share: a designer window standing in for the real one
// (it keeps the object lists and hands data-tree refreshes to a data tree), and a report with
// a data page of two data sets, variables in categories, a report page with bands and memos
// and a dialog page.
#include <QImage>
#include <QPoint>
#include <QTreeWidgetItem>
#include <QWidget>
#include <memory>
#include <string>

#include "platform/graphics/colors.h"
#include "platform/rtl/stringlist.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/datasets/dataset.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/dialog_page.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/report.h"
#include "report/core/model/services.h"
#include "report/core/util/image_list.h"
#include "report/designer/trees/data_tree.h"

namespace designertest {

class TTreesDesigner : public report::TfrxCustomDesigner {
public:
    explicit TTreesDesigner(report::TfrxReport* report) : TfrxCustomDesigner(nullptr, report) {}
    plat::TStrings& GetScriptLines() override { return lines_; }
    std::string InsertExpression(const std::string& e) override { return e; }
    void ResetSelection() override {}
    void ReloadPages(int) override {}
    void ReloadReport() override {}
    void UpdateDataTree() override
    {
        ++dataTreeUpdates;
        if (dataTree)
            dataTree->UpdateDataTree();
    }
    void RepaintPage() override {}

    report::TfrxDataTreeForm* dataTree = nullptr;
    int dataTreeUpdates = 0;

private:
    plat::TStringList lines_;
};

struct TTreesReport {
    TTreesReport();
    std::unique_ptr<report::TfrxReport> report;
    report::TfrxDataPage* dataPage = nullptr;
    report::TfrxUserDataSet* customers = nullptr;
    report::TfrxUserDataSet* orders = nullptr;
    report::TfrxReportPage* page = nullptr;
    report::TfrxBand* header = nullptr;
    report::TfrxBand* data = nullptr;
    report::TfrxMemoView* title = nullptr;
    report::TfrxMemoView* name = nullptr;
    report::TfrxReportPage* page2 = nullptr;
    report::TfrxMemoView* total = nullptr;
    report::TfrxDialogPage* dialog = nullptr;
};

// A user data set named `userName` with the fields, on the data page, listed in the report.
report::TfrxUserDataSet* AddDataSet(report::TfrxReport& report, report::TfrxComponent* owner,
                                    const std::string& userName, const std::string& fieldLines);

// The colour of a pixel of the image as a TColor (BGR).
plat::TColor PixelColor(const QImage& image, int x, int y);
// Whether the node shows the image of the list at the index (no image for an index the list
// does not have).
bool ShowsImage(const QTreeWidgetItem* node, const report::TfrxImageList& images, int index);
// A user's double click: press, release, double-click press, release.
void DoubleClick(QWidget* widget, const QPoint& at);
// Whether two colours differ by a few steps at most in each channel (styles shade selections).
bool NearColor(const QColor& a, const QColor& b);

} // namespace designertest
