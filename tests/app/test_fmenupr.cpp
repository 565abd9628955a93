// The stored-menu window: writing the main menu into toolSysMenu, the tree it shows, and the
// rights a clerk gets from the stored names.
#include <QAction>
#include <QLabel>
#include <QToolButton>
#include <QTreeWidget>

#include "app/windows/main/f_menupr.h"
#include "dict_support.h"
#include "support/screens.h"

using namespace dicttest;

namespace {

const char* const kMenuDb = "MENU";

class MenuWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        Cluster(kMenuDb);
        Sql("DELETE FROM toolSysMenu", kMenuDb);
        Sql("INSERT INTO toolSysMenu (IDMod, Name, Nazwa, Poziom, Lp, wsk) VALUES "
            "(1, 'dok_1', 'Stara nazwa', 3, 99, 1), (1, 'Usuniety', 'Zniknie', 0, 1, 1), "
            "(2, 'Dok_1', 'Inny moduł', 0, 1, 1)", kMenuDb);
        LoginTo(kMenuDb, "ADMIN", "admin", 1);
    }
    void TearDown() override
    {
        delete Session().OpenWindow("TF_MenuPr");
        QApplication::processEvents();
        WindowTest::TearDown();
    }

    app::TF_MenuPr* OpenWindow()
    {
        auto* w = Open<app::TF_MenuPr>("TF_MenuPr");
        EXPECT_NE(w, nullptr);
        return w;
    }

    // Every node of the tree as depth + text, in order.
    static std::vector<std::string> TreeLines(QTreeWidget* tree)
    {
        std::vector<std::string> lines;
        std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* node, int depth) {
            lines.push_back(std::string(depth * 2, ' ') + node->text(0).toStdString());
            EXPECT_TRUE(node->childCount() == 0 || node->isExpanded()) << lines.back();
            for (int i = 0; i < node->childCount(); ++i)
                walk(node->child(i), depth + 1);
        };
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            walk(tree->topLevelItem(i), 0);
        return lines;
    }

    DialogAnswerer answerer_;
};

TEST_F(MenuWindowTest, OpensFromTheMenuShowingTheStoredRows)
{
    main_->FindAction("InfMenu")->trigger();
    QApplication::processEvents();
    auto* w = Session().OpenWindow<app::TF_MenuPr>("TF_MenuPr");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Caption(), "Menu programu zapisane w bazie");
    EXPECT_EQ(w->StatusBar1->text(), "OK");
    EXPECT_EQ(w->btnReload->toolTip(), "Zaktualizuj");
    EXPECT_EQ(w->btnClose->toolTip(), "Zamknij");
    // Only this module's rows, in Lp order; a row without a parent row shows at the top.
    EXPECT_EQ(TreeLines(w->DMenu), (std::vector<std::string>{"Zniknie", "Stara nazwa"}));
    w->btnClose->click();
    QApplication::processEvents();
    EXPECT_EQ(Session().OpenWindow("TF_MenuPr"), nullptr);
}

TEST_F(MenuWindowTest, UpdateWritesTheMainMenuAndShowsItAsTheTree)
{
    app::TF_MenuPr* w = OpenWindow();
    ASSERT_NE(w, nullptr);
    const std::string before = Sql("SELECT ID FROM toolSysMenu WHERE IDMod = 1 AND Name = 'dok_1'", kMenuDb);
    w->btnReload->click();
    QApplication::processEvents();
    EXPECT_TRUE(answerer_.shown().empty());
    EXPECT_EQ(w->StatusBar1->text(), "OK");

    // Names as the items bear them (a row found case-insensitively keeps its name and its
    // identity), captions without "&", depths and running numbers in menu order; the row of
    // an item the menu no longer holds is gone, the other module's row stays.
    EXPECT_EQ(Sql("SELECT string_agg(Name || '|' || Nazwa || '|' || Poziom || '|' || Lp || '|' || wsk, ';' ORDER BY Lp) "
                  "FROM toolSysMenu WHERE IDMod = 1 AND Lp <= 7", kMenuDb),
              "Pro|Program|0|1|1;Pro_par|Ustawienia programu|1|2|1;Pro_zmH|Zmiana hasła|1|3|1;"
              "Pro_Zak|Zakończ|1|4|1;Dok|Dokumenty|0|5|1;dok_1|Przychód|1|6|1;Dok_2|Rozchód|1|7|1");
    EXPECT_EQ(Sql("SELECT ID FROM toolSysMenu WHERE IDMod = 1 AND Name = 'dok_1'", kMenuDb), before);
    EXPECT_EQ(Sql("SELECT count(*) || ' ' || max(Lp) FROM toolSysMenu WHERE IDMod = 1", kMenuDb), "39 39");
    EXPECT_EQ(Sql("SELECT Lp || ' ' || Nazwa FROM toolSysMenu WHERE Name = 'N1'", kMenuDb), "18 -");
    EXPECT_EQ(Sql("SELECT count(*) FROM toolSysMenu WHERE Name = 'Usuniety'", kMenuDb), "0");
    EXPECT_EQ(Sql("SELECT Nazwa FROM toolSysMenu WHERE IDMod = 2", kMenuDb), "Inny moduł");

    const std::vector<std::string> tree = TreeLines(w->DMenu);
    ASSERT_EQ(tree.size(), 39u);
    EXPECT_EQ(tree[0], "Program");
    EXPECT_EQ(tree[1], "  Ustawienia programu");
    EXPECT_EQ(tree[38], "  3. Pomoc");
    EXPECT_EQ(w->DMenu->currentItem(), w->DMenu->topLevelItem(0));

    // The window as the user sees it (kept for a look, support/screens.h).
    testsupport::SaveShot(main_->grab().toImage(), "F_MenuPr.png");

    // A second update gives the same rows with the same numbers.
    const std::string rows = Sql("SELECT string_agg(ID || Name || Lp || Poziom, ',' ORDER BY ID) FROM toolSysMenu", kMenuDb);
    w->btnReload->click();
    QApplication::processEvents();
    EXPECT_EQ(Sql("SELECT string_agg(ID || Name || Lp || Poziom, ',' ORDER BY ID) FROM toolSysMenu", kMenuDb), rows);
}

TEST_F(MenuWindowTest, AClerksRightsComeFromTheStoredNames)
{
    app::TF_MenuPr* w = OpenWindow();
    ASSERT_NE(w, nullptr);
    w->btnReload->click();
    QApplication::processEvents();
    w->btnClose->click();
    QApplication::processEvents();

    // The rights of the demo clerk name the stored items: a right on "Dok_1" allows "Przychód"
    // (the stored row is "dok_1": names match case-insensitively), a refused "Slo_JK" and a
    // missing "Pro_par" row keep those two off.
    main_->ApplyMenuRights(1, "REFERENT");
    main_->EnableActions(true);
    EXPECT_TRUE(main_->FindAction("Dok_p")->isEnabled());
    EXPECT_FALSE(main_->FindAction("JednKalk")->isEnabled());
    EXPECT_FALSE(main_->FindAction("Ustawienia")->isEnabled());
    EXPECT_FALSE(main_->FindAction("InfMenu")->isEnabled());
}

TEST_F(MenuWindowTest, WithoutAModuleNothingIsLoadedOrWritten)
{
    app::TF_MenuPr* w = OpenWindow();
    ASSERT_NE(w, nullptr);
    w->ModuleIdText.clear();
    const std::string rows = Sql("SELECT string_agg(Name || Lp, ',' ORDER BY ID) FROM toolSysMenu", kMenuDb);
    w->btnReload->click();
    QApplication::processEvents();
    EXPECT_EQ(Sql("SELECT string_agg(Name || Lp, ',' ORDER BY ID) FROM toolSysMenu", kMenuDb), rows);
}

} // namespace
