#include "report/designer/inspector/object_inspector.h"

#include "platform/rtl/exceptions.h"
#include "report/core/model/services.h"
#include "report/designer/inspector/property_list.h"

namespace report {

namespace {

TfrxCustomDesigner* DesignerOf(QWidget* owner)
{
    auto* designer = dynamic_cast<TfrxCustomDesigner*>(owner);
    if (!designer)
        throw plat::Exception("The Owner of the object inspector should be TfrxCustomDesigner");
    return designer;
}

} // namespace

TfrxObjectInspector::TfrxObjectInspector(QWidget* owner) : plat::TForm(owner), designer_(DesignerOf(owner))
{
    setWindowFlags(Qt::Tool);
    setObjectName("frxObjectInspector");
}

TfrxObjectInspector::~TfrxObjectInspector() = default;

void TfrxObjectInspector::SetObjects(const TfrxObjectList&) {}
void TfrxObjectInspector::SetSelectedObjects(TfrxObjectList* selection) { selection_ = selection; }
void TfrxObjectInspector::UpdateProperties() {}
void TfrxObjectInspector::SetItemIndex(int index) { itemIndex_ = index; }
void TfrxObjectInspector::Lock() { locked_ = true; }
void TfrxObjectInspector::Unlock() { locked_ = false; }
int TfrxObjectInspector::SplitterPos() const { return 65; }
void TfrxObjectInspector::SetSplitterPos(int) {}
void TfrxObjectInspector::SetListColor(plat::TColor) {}
void TfrxObjectInspector::FormDeactivate() {}
int TfrxObjectInspector::TabIndex() const { return 0; }
void TfrxObjectInspector::SetTabIndex(int) {}
int TfrxObjectInspector::RowCount() const { return 0; }
std::string TfrxObjectInspector::RowName(int) const { return {}; }
void TfrxObjectInspector::resizeEvent(QResizeEvent* event) { plat::TForm::resizeEvent(event); }
void TfrxObjectInspector::showEvent(QShowEvent* event) { plat::TForm::showEvent(event); }
void TfrxObjectInspector::changeEvent(QEvent* event) { plat::TForm::changeEvent(event); }
bool TfrxObjectInspector::eventFilter(QObject* watched, QEvent* event) { return plat::TForm::eventFilter(watched, event); }

} // namespace report
