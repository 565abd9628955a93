#pragma once
// The objects-properties tool window of a designer panel: it hosts the property form registered
// for the class of the selected bands or objects and gives it OK, Cancel and Apply.
#include <functional>
#include <memory>
#include <string>

#include "auxreport/designer/designer_tool_forms.h"

class QLabel;
class QWidget;

namespace auxreport {

class TprCustomDesignerPanel;
class TprPropsForm;

using TprPropsFormFactory = std::function<std::unique_ptr<TprPropsForm>(QWidget* parent, TprCustomDesignerPanel*)>;
// The property forms by the names the band and object registries give them.
void prRegisterPropsForm(const std::string& className, TprPropsFormFactory factory);
// The registered form of a name (nullptr for an unknown one), named after its class.
std::unique_ptr<TprPropsForm> prCreatePropsForm(const std::string& className, QWidget* parent,
                                                TprCustomDesignerPanel* panel);
// The property form class of a band or object class for the panel's report; empty when none.
std::string prGetPropsFormClass(const TprCustomDesignerPanel* panel, const std::string& componentClassName);

class TprObjectsPropsForm : public TprCustomObjectsPropsForm {
    Q_OBJECT
public:
    explicit TprObjectsPropsForm(TprCustomDesignerPanel* panel);
    ~TprObjectsPropsForm() override;

    // The hosted form (nullptr when the selection has none).
    TprPropsForm* PropsForm() const { return form_.get(); }
    void UpdateInfo() override;
    void ActivateFirstControl() override;
    void ApplyClick();

private:
    std::unique_ptr<TprPropsForm> form_;
    std::string formClass_;
    QWidget* client_;
    QLabel* empty_;
    bool applying_ = false;
};

} // namespace auxreport
