// The component editors of the report objects: the context-menu items (captions, order, ticks),
// what choosing an item does to the selected objects, rfDontModify, and the double-click
// actions with their dialogs answered from a timer.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QPushButton>

#include "designer_dialogs_fixture.h"
#include "report/core/model/bands/subreport.h"
#include "report/core/model/objects/dmp_objects.h"
#include "report/core/model/objects/line_view.h"
#include "report/core/model/objects/picture_view.h"
#include "report/core/model/registries.h"
#include "report/designer/inspector/component_editors.h"

using namespace report;

namespace {

class InspectorComponentEditors : public ::testing::Test {
protected:
    TfrxCustomDesigner* Designer() { return fx.designer.get(); }

    std::unique_ptr<TfrxComponentEditor> EditorFor(TfrxComponent* object, QMenu* menu = nullptr)
    {
        auto editor = frxGetComponentEditorRegistry().CreateEditor(object, Designer(), menu);
        EXPECT_TRUE(editor) << object->Name();
        return editor;
    }

    // The object's menu as "caption" / "caption*" (ticked) / "-", with the tags.
    std::vector<std::string> MenuOf(TfrxComponent* object, std::vector<int>* tags = nullptr)
    {
        QMenu menu;
        auto editor = EditorFor(object, &menu);
        editor->GetMenuItems();
        std::vector<std::string> items;
        for (QAction* action : menu.actions()) {
            if (action->isSeparator()) {
                items.push_back("-");
                continue;
            }
            items.push_back(action->text().toStdString() + (action->isChecked() ? "*" : ""));
            if (tags)
                tags->push_back(action->data().toInt());
        }
        return items;
    }

    void Select(const TfrxObjectList& objects) { Designer()->SelectedObjects() = objects; }

    bool Execute(TfrxComponent* object, int tag, bool checked) { return EditorFor(object)->Execute(tag, checked); }

    dialogtest::TDialogsReport fx;
};

using Items = std::vector<std::string>;

TEST_F(InspectorComponentEditors, MemoMenuListsCommandsFlagsStretchAndViewItems)
{
    Select({fx.memo});
    std::vector<int> tags;
    EXPECT_EQ(MenuOf(fx.memo, &tags),
              (Items{"Display Format...", "Clear Contents", "-", "Auto Width", "Word Wrap*", "Suppress Repeated Values",
                     "Hide Zeros", "Allow Expressions*", "Allow HTML Tags", "-", "Stretch", "Stretch to Max Height",
                     "Shift*", "Shift When Overlapped", "Visible*", "Printable*"}));
    EXPECT_EQ(tags, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 40, 41, 50, 51, 52, 53}));

    TfrxDMPMemoView dmp(fx.masterData);
    dmp.SetName("DMPMemo1");
    Select({&dmp});
    const Items dmpItems = MenuOf(&dmp);
    EXPECT_EQ(std::count(dmpItems.begin(), dmpItems.end(), "Allow HTML Tags"), 0);
    EXPECT_EQ(dmpItems.size(), 15u);
}

TEST_F(InspectorComponentEditors, MemoItemsGoToEverySelectedMemoThatMayBeModified)
{
    TfrxMemoView second(fx.masterData);
    second.SetName("Memo2");
    TfrxMemoView locked(fx.masterData);
    locked.SetName("Memo3");
    locked.SetRestrictions(TfrxComponent::rfDontModify);
    for (TfrxMemoView* memo : {fx.memo, &second, &locked})
        memo->SetText(u"[Orders.\"Amount\"]");
    Select({fx.memo, &second, &locked});

    EXPECT_TRUE(Execute(fx.memo, 2, true)); // Clear Contents
    EXPECT_EQ(fx.memo->Text(), u"");
    EXPECT_EQ(second.Text(), u"");
    EXPECT_EQ(locked.Text(), u"[Orders.\"Amount\"]\r\n");

    struct Case {
        int tag;
        bool checked;
        std::function<bool(const TfrxMemoView&)> holds;
    };
    const Case cases[] = {
        {4, false, [](const TfrxMemoView& m) { return !m.GetWordWrap(); }},
        {3, true, [](const TfrxMemoView& m) { return m.GetAutoWidth(); }},
        {40, true, [](const TfrxMemoView& m) { return m.StretchMode() == TfrxStretcheable::smActualHeight; }},
        {41, true, [](const TfrxMemoView& m) { return m.StretchMode() == TfrxStretcheable::smMaxHeight; }},
        {41, false, [](const TfrxMemoView& m) { return m.StretchMode() == TfrxStretcheable::smDontStretch; }},
        {51, true, [](const TfrxMemoView& m) { return m.ShiftMode() == TfrxView::smWhenOverlapped; }},
        {50, false, [](const TfrxMemoView& m) { return m.ShiftMode() == TfrxView::smDontShift; }},
        {52, false, [](const TfrxMemoView& m) { return !m.Visible(); }},
        {53, false, [](const TfrxMemoView& m) { return !m.Printable(); }},
    };
    for (const Case& c : cases) {
        const bool lockedBefore = c.holds(locked);
        EXPECT_TRUE(Execute(fx.memo, c.tag, c.checked)) << c.tag;
        EXPECT_TRUE(c.holds(*fx.memo)) << c.tag;
        EXPECT_TRUE(c.holds(second)) << c.tag;
        EXPECT_EQ(c.holds(locked), lockedBefore) << c.tag;
    }
    Select({fx.memo});
    EXPECT_EQ(MenuOf(fx.memo)[3], "Auto Width*");
    EXPECT_EQ(MenuOf(fx.memo)[4], "Word Wrap");

    Select({&locked});
    EXPECT_FALSE(Execute(&locked, 4, false));
    EXPECT_TRUE(locked.GetWordWrap());
    EXPECT_FALSE(Execute(&locked, 2, true));
}

TEST_F(InspectorComponentEditors, LineAndPictureMenus)
{
    TfrxLineView line(fx.masterData);
    line.SetName("Line1");
    Select({&line});
    EXPECT_EQ(MenuOf(&line), (Items{"Diagonal", "Stretch", "Shift*", "Shift When Overlapped", "Visible*", "Printable*"}));
    EXPECT_TRUE(Execute(&line, 0, true));
    EXPECT_TRUE(line.GetDiagonal());
    EXPECT_TRUE(Execute(&line, 1, true));
    EXPECT_EQ(line.StretchMode(), TfrxStretcheable::smMaxHeight);
    EXPECT_EQ(MenuOf(&line)[0], "Diagonal*");

    TfrxDMPLineView dmpLine(fx.masterData);
    dmpLine.SetName("DMPLine1");
    Select({&dmpLine});
    EXPECT_EQ(MenuOf(&dmpLine).front(), "Stretch");

    TfrxPictureView picture(fx.masterData);
    picture.SetName("Picture1");
    Select({&picture});
    EXPECT_EQ(MenuOf(&picture), (Items{"Auto Size", "Stretch*", "Center", "Keep Aspect Ratio*", "-", "Shift*",
                                       "Shift When Overlapped", "Visible*", "Printable*"}));
    EXPECT_TRUE(Execute(&picture, 2, true));
    EXPECT_TRUE(picture.Center());
}

TEST_F(InspectorComponentEditors, BandMenusFollowTheBandKindAndASingleSelection)
{
    auto* pageHeader = new TfrxPageHeader(fx.page);
    pageHeader->SetName("PageHeader1");
    auto* pageFooter = new TfrxPageFooter(fx.page);
    pageFooter->SetName("PageFooter1");
    auto* columnFooter = new TfrxColumnFooter(fx.page);
    columnFooter->SetName("ColumnFooter1");
    auto* group = new TfrxGroupHeader(fx.page);
    group->SetName("GroupHeader1");
    auto* columnHeader = new TfrxColumnHeader(fx.page);
    columnHeader->SetName("ColumnHeader1");
    auto* subreport = new TfrxSubreport(fx.masterData);
    subreport->SetName("Subreport1");
    struct Case {
        TfrxComponent* band;
        Items items;
    };
    const Case cases[] = {
        {fx.masterData,
         {"Stretch", "Allow Split", "Keep Child Together", "Print Child If Invisible", "Start New Page",
          "Print If Detail Empty", "Footer After Each Row", "Keep Detail Together", "Keep Footer Together",
          "Keep Header Together"}},
        {pageHeader, {"Stretch", "Print Child If Invisible", "Print On First Page*"}},
        {pageFooter, {"Print On First Page*", "Print On Last Page*"}},
        {columnFooter, {}},
        {columnHeader, {"Stretch"}},
        {subreport, {"Print On Parent"}},
        {group,
         {"Stretch", "Allow Split", "Keep Child Together", "Print Child If Invisible", "Start New Page", "Keep Together",
          "Reprint On New Page", "Drill-Down", "Reset Page Numbers"}},
    };
    for (const Case& c : cases) {
        Select({c.band});
        Items shown = MenuOf(c.band);
        for (std::string& item : shown)
            if (item.ends_with("*") && item != "Print On First Page*" && item != "Print On Last Page*")
                item.pop_back(); // the defaults of the other flags are the core's business
        EXPECT_EQ(shown, c.items) << c.band->Name();
    }
    Select({fx.masterData, fx.memo});
    EXPECT_TRUE(MenuOf(fx.masterData).empty());

    Select({group});
    EXPECT_TRUE(Execute(group, 3, true)); // Reset Page Numbers also starts a new page
    EXPECT_TRUE(group->ResetPageNumbers());
    EXPECT_TRUE(group->StartNewPage());
    const Items ticked = MenuOf(group);
    EXPECT_NE(std::find(ticked.begin(), ticked.end(), "Start New Page*"), ticked.end());
    EXPECT_NE(std::find(ticked.begin(), ticked.end(), "Reset Page Numbers*"), ticked.end());

    Select({subreport});
    EXPECT_TRUE(Execute(subreport, 0, true));
    EXPECT_TRUE(subreport->PrintOnParent());

    Select({fx.masterData});
    EXPECT_TRUE(Execute(fx.masterData, 0, true));
    EXPECT_TRUE(fx.masterData->PrintIfDetailEmpty());
    EXPECT_TRUE(Execute(fx.masterData, 11, false));
    EXPECT_FALSE(fx.masterData->AllowSplit());
    fx.masterData->SetRestrictions(TfrxComponent::rfDontModify);
    EXPECT_FALSE(Execute(fx.masterData, 1, true));
    EXPECT_FALSE(fx.masterData->FooterAfterEach());
}

TEST_F(InspectorComponentEditors, DoubleClickActions)
{
    auto* columnFooter = new TfrxColumnFooter(fx.page);
    columnFooter->SetName("ColumnFooter1");
    auto* subreport = new TfrxSubreport(fx.masterData);
    subreport->SetName("Subreport1");
    auto* subPage = new TfrxReportPage(fx.report.get());
    subPage->SetName("Page2");
    subreport->SetPage(subPage);
    struct Case {
        TfrxComponent* object;
        bool hasEditor;
    };
    for (const Case& c : {Case{fx.memo, true}, Case{fx.masterData, true}, Case{fx.page, true}, Case{subreport, true},
                          Case{columnFooter, false}})
        EXPECT_EQ(EditorFor(c.object)->HasEditor(), c.hasEditor) << c.object->Name();
    EXPECT_FALSE(EditorFor(columnFooter)->Edit());

    EXPECT_FALSE(EditorFor(subreport)->Edit()); // goes to the subreport's page, changing nothing
    EXPECT_EQ(Designer()->Page(), subPage);

    // The data band's chooser: Cancel changes nothing, OK applies.
    dialogtest::AnswerNextModal("frxDataBandEditorForm", [](QWidget& window) {
        dialogtest::ClickControl(dialogtest::Child<QPushButton>(window, "CancelB"));
    });
    EXPECT_FALSE(EditorFor(fx.masterData)->Edit());
    EXPECT_EQ(fx.masterData->DataSet(), fx.orders);
    dialogtest::AnswerNextModal("frxDataBandEditorForm", [](QWidget& window) {
        dialogtest::ClickControl(dialogtest::Child<QPushButton>(window, "OkB"));
    });
    EXPECT_TRUE(EditorFor(fx.masterData)->Edit());

    fx.memo->SetText(u"old");
    fx.memo->SetRestrictions(TfrxComponent::rfDontModify);
    EXPECT_FALSE(EditorFor(fx.memo)->Edit());
    EXPECT_EQ(fx.memo->Text(), u"old\r\n");
}

TEST_F(InspectorComponentEditors, MemoDoubleClickTakesTheEditorsTextOnOkOnly)
{
    fx.memo->SetText(u"old");
    fx.memo->SetDataField("Amount");
    dialogtest::AnswerNextModal("frxMemoEditorForm", [](QWidget& window) {
        dialogtest::ClickControl(dialogtest::Child<QPushButton>(window, "CancelB"));
    });
    EXPECT_FALSE(EditorFor(fx.memo)->Edit());
    EXPECT_EQ(fx.memo->Text(), u"old\r\n");
    EXPECT_EQ(fx.memo->DataField(), "Amount");
    dialogtest::AnswerNextModal("frxMemoEditorForm", [](QWidget& window) {
        dialogtest::ClickControl(dialogtest::Child<QPushButton>(window, "OkB"));
    });
    EXPECT_TRUE(EditorFor(fx.memo)->Edit());
    EXPECT_EQ(fx.memo->Text(), u"old\r\n");
    EXPECT_EQ(fx.memo->DataField(), "");
}

} // namespace
