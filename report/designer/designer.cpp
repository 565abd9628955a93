#include "report/designer/designer.h"

namespace report {

namespace {

TfrxDesigner* designerInEffect = nullptr;

} // namespace

TfrxDesigner::TfrxDesigner(plat::TComponent* owner) : plat::TComponent(owner)
{
    defaultFont_.SetName("Arial");
    defaultFont_.SetSize(10);
    designerInEffect = this;
}

TfrxDesigner::~TfrxDesigner()
{
    designerInEffect = nullptr;
}

void TfrxDesigner::SetDefaultFont(plat::TFont* v)
{
    if (v)
        defaultFont_.Assign(*v);
}

TfrxDesigner* frxDesignerComponent()
{
    return designerInEffect;
}

void frxSetDesignerComponent(TfrxDesigner* component)
{
    designerInEffect = component;
}

bool frxDesignerAllows(TfrxDesignerRestriction restriction)
{
    return !designerInEffect || !designerInEffect->Restrictions().testFlag(restriction);
}

} // namespace report
