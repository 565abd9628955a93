// The inspector's help pane: every published property of the report objects the library
// registers, their sub-objects' included, has a description of its own, never its bare key.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "designer_trees_fixture.h"
#include "platform/component/classes.h"
#include "report/core/model/component.h"
#include "report/core/model/report.h"
#include "report/designer/inspector/object_inspector.h"
#include "report/designer/inspector/property_list.h"
#include "report/designer/startup.h"
#include "support/stub_designer.h"

using namespace report;

namespace {

bool DescriptionsIsEvent(const TfrxPropertyEditor& editor)
{
    const std::string type = editor.PropertyType();
    return type.starts_with("Tfrx") && type.ends_with("Event");
}

// "Class.Property" of every row of the list (sub-objects' rows included) whose description is
// its bare key.
void CollectBareKeys(const TfrxPropertyList& list, const std::string& owner, std::vector<std::string>& bare)
{
    for (int i = 0; i < list.Count(); ++i) {
        const TfrxPropertyItem& item = list.Items(i);
        const std::string name = item.Editor->GetName();
        // Set elements and events get no description.
        if (list.Component() && !dynamic_cast<TfrxSetElementProperty*>(item.Editor.get()) &&
            !DescriptionsIsEvent(*item.Editor)) {
            const std::string text = frxPropertyDescription(list.Component(), name);
            if (text.empty() || text.starts_with("prop"))
                bare.push_back(owner + "." + name);
        }
        if (item.SubProperty && item.Editor->GetPropInfo().Kind != plat::TPropKind::Set)
            CollectBareKeys(*item.SubProperty, owner + "." + name, bare);
    }
}

} // namespace

TEST(DesignerInspectorDescriptions, EveryPublishedPropertyOfTheReportObjectsHasItsOwnText)
{
    frxStartUpDesigner();
    TfrxReport report(nullptr);
    testsupport::TStubDesigner designer(&report, false);
    std::vector<std::string> bare;
    int classes = 0;
    for (const std::string& name : plat::RegisteredClassNames()) {
        const QMetaObject* meta = plat::FindClassMeta(name);
        if (!meta || !meta->inherits(&TfrxComponent::staticMetaObject))
            continue;
        std::unique_ptr<plat::TComponent> object(plat::CreateComponent(name, nullptr));
        if (!object)
            continue;
        ++classes;
        const auto list = frxCreatePropertyList({object.get()}, &designer);
        if (list)
            CollectBareKeys(*list, name, bare);
    }
    EXPECT_GT(classes, 30);
    EXPECT_TRUE(bare.empty()) << ::testing::PrintToString(bare);
}

// A sub-object's own text wins; a key the table lacks still shows the key.
TEST(DesignerInspectorDescriptions, ClassKeysWinAndMissingKeysShowThemselves)
{
    frxStartUpDesigner();
    designertest::TTreesReport data;
    EXPECT_EQ(frxPropertyDescription(data.name, "Left"), "The left position of the object");
    EXPECT_EQ(frxPropertyDescription(data.name->Font(), "Color"), "The colour of the text");
    EXPECT_EQ(frxPropertyDescription(data.name, "Color"), "The colour of the object");
    EXPECT_EQ(frxPropertyDescription(data.name, "NoSuchProperty"), "propNoSuchProperty");
}

// The help pane of the window shows the description of the row the user clicks.
TEST(DesignerInspectorDescriptions, TheHelpPaneShowsTheClickedRowsText)
{
    frxStartUpDesigner();
    designertest::TTreesReport data;
    testsupport::TStubDesigner designer(data.report.get(), false);
    auto* inspector = new TfrxObjectInspector(&designer);
    designer.SelectedObjects() = {data.name};
    inspector->SetSelectedObjects(&designer.SelectedObjects());
    inspector->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(inspector));
    const int left = inspector->RowIndexOf("Left");
    ASSERT_GE(left, 0);
    QWidget* rows = inspector->findChild<QWidget*>("PB");
    QTest::mouseClick(rows, Qt::LeftButton, {}, QPoint(20, left * inspector->RowHeight() + inspector->RowHeight() / 2));
    QApplication::processEvents();
    EXPECT_EQ(inspector->findChild<QLabel*>("PropL")->text(), "Left");
    EXPECT_EQ(inspector->findChild<QLabel*>("DescrL")->text(), "The left position of the object");
}
