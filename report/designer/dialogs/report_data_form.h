#pragma once
// TfrxReportDataForm ("Select Report Datasets"): ticks the data sets the report uses. With a
// standalone designer it is the "Connections" dialog instead: the named database connections of
// the settings store, of which the report uses the one ticked. The dialog's size is kept for the
// rest of the run.
#include <vector>

#include "report/designer/dialogs/editor_form.h"

class QListWidget;

namespace plat {
class TComponent;
}

namespace report {

class TfrxReportDataForm : public TfrxEditorForm {
    Q_OBJECT

public:
    explicit TfrxReportDataForm(TfrxCustomDesigner* designer);

    bool ConnectionMode() const { return connectionMode_; }

    QListWidget* DataSetsLB;

protected:
    void FormShow() override;
    void FormHide(int modalResult) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FillConnections();
    void FillDataSets();
    // In connection mode a tick clears the others.
    void ItemTicked(int row);

    bool connectionMode_ = false;
    bool filling_ = false;
    // The data set of each row (data-set mode).
    std::vector<plat::TComponent*> dataSets_;
};

} // namespace report
