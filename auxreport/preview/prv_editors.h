#pragma once
// The editors of the preview's objects-properties window: the bound editor pages of the five
// object kinds (memo, image, rich text, shape, barcode), found by their registered names, working
// on the selection of a preview panel.
#include <memory>
#include <string>
#include <vector>

#include "auxreport/preview/bound_controls.h"

namespace auxreport {

class TprExObjRecVersion;
class TprPreviewPanel;

class TprPreviewPropsForm : public TprBoundControlsForm {
    Q_OBJECT
public:
    TprPreviewPropsForm(QWidget* parent, TprPreviewPanel* panel);
    TprPreviewPanel* Panel() const { return panel_; }

    virtual void LoadFromVersions(const std::vector<TprExObjRecVersion*>& list);
    virtual void ApplyToVersions(const std::vector<TprExObjRecVersion*>& list);
    void LoadFromSelection();
    // Writes the controls into the selection and tells the report's other previews.
    void Apply();
    void Cancel() {}

private:
    TprPreviewPanel* panel_;
};

// The editor registered under a name ("TprPrvMemoEditorForm" ...); nullptr for an unknown one.
std::unique_ptr<TprPreviewPropsForm> prCreatePreviewEditor(const std::string& className, QWidget* parent,
                                                           TprPreviewPanel* panel);

} // namespace auxreport
