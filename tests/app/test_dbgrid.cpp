// The data grid: rows and columns from the dataset, the current row kept in step both ways,
// cells read without moving the dataset, and the edited row kept while editing.
#include <QHeaderView>
#include <QItemSelectionModel>
#include <gtest/gtest.h>

#include "app/widgets/vusk_dbgrid.h"
#include "platform/data/client_dataset.h"

using namespace app;
using plat::TFieldType;
using plat::Variant;

namespace {

class DBGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.AddField("JM", TFieldType::ftString, 5);
        data.AddField("Nazwa", TFieldType::ftString, 30)->SetDisplayLabel("Nazwa jednostki");
        data.AddField("Precyzja", TFieldType::ftInteger);
        data.CreateDataSet();
        data.AppendRecord({Variant("kg"), Variant("kilogram"), Variant(3)});
        data.AppendRecord({Variant("m"), Variant("metr"), Variant(2)});
        data.AppendRecord({Variant("szt"), Variant("sztuka"), Variant(0)});
        data.First();
        source.SetDataSet(&data);
        grid.SetDataSource(&source);
        data.AfterScroll = [this](plat::TDataSet&) { ++scrolls; };
    }
    std::string Title(int column) const
    {
        return grid.model()->headerData(column, Qt::Horizontal).toString().toStdString();
    }

    plat::TClientDataSet data;
    plat::TDataSource source;
    TVuskDBGrid grid;
    int scrolls = 0;
};

TEST_F(DBGridTest, ShowsEveryRowAndVisibleFieldWithoutMovingTheDataset)
{
    ASSERT_EQ(grid.model()->rowCount(), 3);
    ASSERT_EQ(grid.model()->columnCount(), 3);
    EXPECT_EQ(Title(0), "JM");
    EXPECT_EQ(Title(1), "Nazwa jednostki");
    const std::vector<std::vector<std::string>> expected = {
        {"kg", "kilogram", "3"}, {"m", "metr", "2"}, {"szt", "sztuka", "0"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(grid.CellText(r, c), expected[r][c]) << r << "," << c;
    EXPECT_EQ(data.RecNo(), 1);
    EXPECT_EQ(scrolls, 0);
    const auto align = [&](int c) {
        return grid.model()->data(grid.model()->index(0, c), Qt::TextAlignmentRole).value<Qt::Alignment>();
    };
    EXPECT_TRUE(align(2) & Qt::AlignRight);
    EXPECT_TRUE(align(0) & Qt::AlignLeft);
}

TEST_F(DBGridTest, ColumnsGiveTitlesWidthsAndHiddenFields)
{
    TVuskGridColumn jm;
    jm.FieldName = "JM";
    jm.Width = 60;
    TVuskGridColumn precision;
    precision.FieldName = "Precyzja";
    precision.Title = "Precyzja";
    precision.TitleAlignment = Qt::AlignRight;
    TVuskGridColumn hidden;
    hidden.FieldName = "Nazwa";
    hidden.Visible = false;
    grid.SetColumns({jm, precision, hidden});
    EXPECT_EQ(grid.model()->columnCount(), 3);
    EXPECT_EQ(grid.columnWidth(0), 60);
    EXPECT_EQ(Title(1), "Precyzja");
    EXPECT_TRUE(grid.isColumnHidden(2));
    EXPECT_EQ(grid.CellText(1, 1), "2");
}

TEST_F(DBGridTest, CurrentRowFollowsTheDatasetBothWays)
{
    EXPECT_EQ(grid.currentIndex().row(), 0);
    data.Last();
    EXPECT_EQ(grid.currentIndex().row(), 2);
    grid.setCurrentIndex(grid.model()->index(1, 0));
    EXPECT_EQ(data.RecNo(), 2);

    data.AppendRecord({Variant("l"), Variant("litr"), Variant(1)});
    EXPECT_EQ(grid.model()->rowCount(), 4);
    EXPECT_EQ(grid.currentIndex().row(), 3);
    data.Close();
    EXPECT_EQ(grid.model()->rowCount(), 0);
}

TEST_F(DBGridTest, EditedRowShowsTypedValueAndKeepsTheGridOnIt)
{
    data.SetRecNo(2);
    data.Edit();
    data.FieldByName("Nazwa")->SetAsString("metr bieżący");
    EXPECT_EQ(grid.CellText(1, 1), "metr bieżący");
    EXPECT_EQ(grid.CellText(0, 1), "kilogram");
    grid.setCurrentIndex(grid.model()->index(0, 0)); // a click elsewhere while editing
    EXPECT_EQ(data.State(), plat::TDataSetState::dsEdit);
    EXPECT_EQ(data.RecNo(), 2);
    EXPECT_EQ(grid.currentIndex().row(), 1);
    data.Post();
    EXPECT_EQ(grid.CellText(1, 1), "metr bieżący");
}

} // namespace
