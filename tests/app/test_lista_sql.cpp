// The main window's stored SQL texts come from the item stream built into the program.
#include <gtest/gtest.h>

#include "app/core/lista_sql.h"

TEST(ListaSQLTest, ItemsByPositionFromTheProgramsResource)
{
    struct Case {
        int index;
        std::string description;
        std::string textPart;
    };
    const std::vector<Case> cases = {
        {app::sqlLoginIsAdmin, "LoginIsAdmin", "WHERE rolname = :Login AND rolsuper"},
        {app::sqlSetPolski, "SetPolski", "SET DateStyle"},
        {app::sqlSetData, "SetData", "AS \"DataSQL\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::ListaSQLDescription(c.index), c.description);
        EXPECT_NE(app::ListaSQLText(c.index).find(c.textPart), std::string::npos) << c.description;
    }
    EXPECT_EQ(app::ListaSQLText(99), "");
    EXPECT_EQ(app::ListaSQLText(-1), "");
}
