#pragma once
// The dialog that picks a field of one of the report's data sources and writes it into an edit
// ("Source.Field" as its whole text) or a memo ("[Source.Field]" at the caret).
#include <string>

#include "auxreport/core/forms/pr_form.h"

class QListWidget;

namespace plat {
class TComponent;
}

namespace auxreport {

class TprCustomReport;

class TprSelectFieldForm : public TprForm {
    Q_OBJECT
public:
    explicit TprSelectFieldForm(QWidget* parent = nullptr);
    // Runs the dialog for the report; on OK the target gets the chosen field. True on OK.
    static bool SelectField(TprCustomReport* report, QWidget* target);

    void LoadFromIni(plat::TCustomIniFile& ini, const std::string& section) override;
    void SaveToIni(plat::TCustomIniFile& ini, const std::string& section) override;

private:
    bool Run(TprCustomReport* report, QWidget* target);
    void DataSetClick();
    void OkClick();
    plat::TComponent* ChosenDataSet() const;

    QListWidget* dataSets_;
    QListWidget* fields_;
    std::string dataSetName_;
    std::string fieldName_;
};

} // namespace auxreport
