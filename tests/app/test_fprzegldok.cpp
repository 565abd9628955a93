// The document browser: the filter by operation type, re-reading the list when asked and
// activated while keeping the filter and the current row by UID, and the document print.
#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/core/session.h"
#include "app/windows/main/child_windows.h"
#include "card_index_support.h"

using namespace cardtest;

namespace {

class DocumentBrowserTest : public CardIndexFixture {
protected:
    void SetUp() override
    {
        CardIndexFixture::SetUp();
        browser_ = Open<app::TfPrzeglDok>("TfPrzeglDok");
        ASSERT_NE(browser_, nullptr);
    }

    int Rows() const { return browser_->qDokumenty->RecordCount(); }

    app::TfPrzeglDok* browser_ = nullptr;
};

TEST_F(DocumentBrowserTest, FiltersByOperationType)
{
    EXPECT_EQ(browser_->PM_5->text().toStdString(), "Drukuj dokument");
    struct Case {
        QAction* item;
        int rows;
        int type; // 0: any
    };
    const std::vector<Case> cases = {
        {browser_->PM_2, 4, 1}, {browser_->PM_3, 1, 2}, {browser_->PM_4, 2, 3}, {browser_->PM_1, 7, 0}};
    for (const Case& c : cases) {
        c.item->trigger();
        EXPECT_EQ(Rows(), c.rows) << c.item->text().toStdString();
        if (c.type != 0) {
            for (browser_->qDokumenty->First(); !browser_->qDokumenty->Eof(); browser_->qDokumenty->Next())
                EXPECT_EQ(browser_->CurrentDocument()->TypOperacji, c.type);
        }
    }
}

TEST_F(DocumentBrowserTest, RereadsOnActivationKeepingFilterAndRow)
{
    browser_->PM_2Click(); // receipts
    ASSERT_TRUE(browser_->qDokumenty->Locate("NumerDokumentu", plat::Variant("P2/2024")));
    const std::string uid = browser_->qDokumenty->FieldByName("UID")->AsString();
    // A receipt saved by a document window.
    Sql("INSERT INTO qxDokumenty (UID_Kartoteka, DataDokumentu, NumerDokumentu, DataOperacji, TypOperacji, Ilosc, "
        "Cena, Uz_dokad) VALUES ('" + CardUid(101) + "', '2023-12-01', 'P0/2023', '2023-12-01', 1, 1, 850, 'MAG')");
    browser_->FormActivate(); // not asked: nothing re-read
    EXPECT_EQ(Rows(), 4);

    browser_->NeedsRefresh = true;
    // Activating the browser's frame (another window was active) re-reads it.
    auto* cards = Open<app::TfKartoteki>("TfKartoteki");
    ASSERT_NE(cards, nullptr);
    main_->MDIArea->setActiveSubWindow(app::ChildFrame(cards));
    main_->MDIArea->setActiveSubWindow(app::ChildFrame(browser_));
    QApplication::processEvents();
    EXPECT_FALSE(browser_->NeedsRefresh);
    EXPECT_EQ(Rows(), 5);
    EXPECT_TRUE(browser_->qDokumenty->Filtered());
    EXPECT_EQ(browser_->qDokumenty->FieldByName("UID")->AsString(), uid);

    // The current row gone: the first row.
    Sql("DELETE FROM qxDokumenty WHERE UID = '" + uid + "'");
    browser_->NeedsRefresh = true;
    browser_->FormActivate();
    EXPECT_EQ(Rows(), 4);
    EXPECT_EQ(browser_->qDokumenty->RecNo(), 1);
}

TEST_F(DocumentBrowserTest, PrintOpensTheDocumentSummary)
{
    browser_->PM_3Click();
    const auto doc = browser_->CurrentDocument();
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(doc->TypOperacji, 2);
    EXPECT_EQ(doc->NumerDokumentu, "R1/2024");
    browser_->qDokumenty->Next(); // past the end of the one-row list
    browser_->PM_5->trigger();
    EXPECT_EQ(Session().SummaryMode, 7);
    EXPECT_NE(Session().OpenWindow("TfZestawienia"), nullptr);
}

class EmptyDocumentBrowserTest : public CardIndexFixture {};

TEST_F(EmptyDocumentBrowserTest, EmptyListPrintsNothing)
{
    Session().Unit = 77; // a unit without documents
    auto* browser = Open<app::TfPrzeglDok>("TfPrzeglDok");
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->qDokumenty->RecordCount(), 0);
    Session().SummaryMode = 1;
    browser->PM_5Click();
    EXPECT_EQ(Session().SummaryMode, 1);
    EXPECT_EQ(Session().OpenWindow("TfZestawienia"), nullptr);
    EXPECT_FALSE(browser->CurrentDocument().has_value());
}

} // namespace
