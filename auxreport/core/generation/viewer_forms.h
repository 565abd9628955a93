#pragma once
// The bases of the windows that show a report: the preview and the designer. A window
// registers itself with its report when given one and clears that reference (firing the
// report's OnDestroyPreview or OnDestroyDesigner) when it goes, or as soon as it is closed to be
// freed (it goes once control is back in the event loop). Concrete windows register
// their class by name (prRegisterViewerForm), so the report finds them without knowing them.
#include <QPointer>
#include <string>

#include "auxreport/core/forms/pr_form.h"
#include "platform/component/classes.h"

namespace auxreport {

class TprCustomReport;

class TprPreview : public TprDesignerAndPreviewBaseForm {
    Q_OBJECT
public:
    // A preview opens over the window it was called from, unless it has a stored place.
    explicit TprPreview(QWidget* parent = nullptr) : TprDesignerAndPreviewBaseForm(parent) { SetCentredUnlessStored(true); }
    ~TprPreview() override;
    TprCustomReport* Report() const { return report_; }
    // Becomes the report's preview window.
    void SetReport(TprCustomReport* report);
    // Fires the report's OnCustomActionInPreview.
    void DoCustomAction();

protected:
    // Closed to be freed, it is the report's no more: the report's next preview is a new window.
    void ClosedToBeFreed() override { LeaveReport(); }

private:
    void LeaveReport();

    QPointer<TprCustomReport> report_;
};

class TprDesigner : public TprDesignerAndPreviewBaseForm {
    Q_OBJECT
public:
    explicit TprDesigner(QWidget* parent = nullptr) : TprDesignerAndPreviewBaseForm(parent) {}
    ~TprDesigner() override;
    TprCustomReport* Report() const { return report_; }
    // Becomes the report's designer window.
    void SetReport(TprCustomReport* report);
    virtual void UpdateDesignerView() = 0;

protected:
    // Closed to be freed, it is the report's no more: the report's next design is a new window.
    void ClosedToBeFreed() override { LeaveReport(); }

private:
    void LeaveReport();

    QPointer<TprCustomReport> report_;
};

// The export parameters dialog, registered by the preview subsystem under the class name
// "TprExportParamsForm": it shows the report's export settings and writes them back on OK.
class IprExportParamsEditor {
public:
    virtual ~IprExportParamsEditor() = default;
    virtual bool EditExportParams(TprCustomReport* report) = 0;
};

// Registers a preview or designer window class under a name: the registry makes the form and
// hands back the component that stands for it.
template <class Form>
void prRegisterViewerForm(const std::string& name)
{
    plat::RegisterClass(name, [](plat::TComponent*) -> plat::TComponent* { return &(new Form())->Component(); },
                        &Form::staticMetaObject);
}

} // namespace auxreport
