// The export driver over real prepared pages, seen by a recording filter: the call order with
// the page background, pages moved by their margins, page ranges, data only, suppressed page
// headers and footers, page macros, and how a stopped or failing export ends.
#include <gtest/gtest.h>

#include <cmath>

#include "prepared_fixture.h"
#include "report/core/model/objects/picture_view.h"
#include "report/core/resources/frx_res.h"

using namespace report;
using preparedtest::PreparedTest;
using preparedtest::Template;

namespace {

class RecordingFilter : public TfrxCustomExportFilter {
public:
    using TfrxCustomExportFilter::TfrxCustomExportFilter;
    std::vector<std::string> calls;
    int modalResult = plat::mrOk;
    bool accept = true;
    std::function<void(TfrxComponent*)> onObject;
    std::function<void(int page)> onFinishPage;
    std::function<void()> onFinish;
    bool abortedAtFinish = false;
    double pageLeft = -1, pageTop = -1;
    std::string background;

    int ShowModal() override
    {
        calls.push_back("ShowModal");
        return modalResult;
    }
    bool Start() override
    {
        calls.push_back("Start");
        return accept;
    }
    void StartPage(TfrxComponent* page, int index) override
    {
        calls.push_back("StartPage" + std::to_string(index));
    }
    void ExportObject(TfrxComponent* object) override
    {
        std::string call = object->Name();
        if (auto* memo = qobject_cast<TfrxCustomMemoView*>(object))
            call += "=" + memo->StoredText();
        if (object->Name() == "_pagebackground")
            background = std::to_string(std::lround(object->Left())) + "," + std::to_string(std::lround(object->Top())) +
                         " " + std::to_string(std::lround(object->Width())) + "x" +
                         std::to_string(std::lround(object->Height())) + " colour " +
                         std::to_string(qobject_cast<TfrxView*>(object)->Color());
        if (TfrxComponent* page = object->Parent(); page && !page->Parent()) {
            pageLeft = page->Left();
            pageTop = page->Top();
        }
        calls.push_back(call);
        if (onObject)
            onObject(object);
    }
    void FinishPage(TfrxComponent*, int index) override
    {
        calls.push_back("FinishPage" + std::to_string(index));
        if (onFinishPage)
            onFinishPage(index);
    }
    void Finish() override
    {
        calls.push_back("Finish");
        abortedAtFinish = Aborted();
        if (onFinish)
            onFinish();
    }
};

class ExportPages : public PreparedTest {
protected:
    void SetUp() override
    {
        PreparedTest::SetUp();
        t.title->SetStoredText("Wykaz, stron: [TOTALPAGES#]");
        t.page->SetColor(0xF0F0F0);
        t.Run(5, 2);
        filter.SetShowProgress(false);
    }
    std::vector<std::string> PageCalls(int page) const
    {
        std::vector<std::string> calls;
        bool in = false;
        for (const std::string& call : filter.calls) {
            if (call == "StartPage" + std::to_string(page))
                in = true;
            else if (call == "FinishPage" + std::to_string(page))
                in = false;
            else if (in)
                calls.push_back(call);
        }
        return calls;
    }

    Template t;
    std::unique_ptr<RecordingFilter> filter_ = TfrxCustomExportFilter::CreateUnregistered<RecordingFilter>();
    RecordingFilter& filter = *filter_;
};

} // namespace

TEST_F(ExportPages, PagesGoOutInOrderMovedByTheirMargins)
{
    EXPECT_TRUE(t.Pages().Export(filter));
    EXPECT_EQ(PageCalls(0), (std::vector<std::string>{"_pagebackground", "PageHeader1", "Title=Wykaz, stron: 3",
                                                      "MasterData1", "Memo1=Wiersz 1", "MasterData1", "Memo1=Wiersz 2",
                                                      "PageFooter1", "PageNo=Strona 1"}));
    EXPECT_EQ(std::vector<std::string>(filter.calls.begin(), filter.calls.begin() + 3),
              (std::vector<std::string>{"ShowModal", "Start", "StartPage0"}));
    EXPECT_EQ(filter.calls.back(), "Finish");
    EXPECT_EQ(filter.calls[filter.calls.size() - 2], "FinishPage2");
    // While exported the page stands at its margins of 10 mm; the background covers the printable area in the page's colour.
    EXPECT_NEAR(filter.pageLeft, 37.7953, 1e-6);
    EXPECT_NEAR(filter.pageTop, 37.7953, 1e-6);
    EXPECT_EQ(filter.background, "38,38 718x1047 colour 15790320");
    EXPECT_EQ(filter.Report(), &t.report);
}

TEST_F(ExportPages, RangesDataOnlyAndSuppressedHeadersAndFooters)
{
    filter.SetPageNumbers("1,3");
    filter.SetSuppressPageHeadersFooters(true);
    EXPECT_TRUE(t.Pages().Export(filter));
    EXPECT_TRUE(PageCalls(1).empty());
    const std::vector<std::string> first = PageCalls(0), last = PageCalls(2);
    EXPECT_NE(std::find(first.begin(), first.end(), "PageHeader1"), first.end());
    EXPECT_EQ(std::find(first.begin(), first.end(), "PageFooter1"), first.end());
    EXPECT_EQ(std::find(last.begin(), last.end(), "PageHeader1"), last.end());
    EXPECT_NE(std::find(last.begin(), last.end(), "PageFooter1"), last.end());

    filter.calls.clear();
    filter.SetPageNumbers("");
    filter.SetSuppressPageHeadersFooters(false);
    filter.SetDataOnly(true);
    filter.SetCurPage(true); // without a preview: the first page
    EXPECT_TRUE(t.Pages().Export(filter));
    EXPECT_EQ(filter.PageNumbers(), "1");
    EXPECT_EQ(PageCalls(0), (std::vector<std::string>{"Memo1=Wiersz 1", "Memo1=Wiersz 2"}));
    EXPECT_TRUE(PageCalls(2).empty());
}

TEST_F(ExportPages, HowAnExportEnds)
{
    // A dialog answered with Cancel, and a Start that refuses: nothing more happens.
    filter.modalResult = plat::mrCancel;
    EXPECT_FALSE(t.Pages().Export(filter));
    EXPECT_EQ(filter.calls, (std::vector<std::string>{"ShowModal"}));
    filter.calls.clear();
    filter.modalResult = plat::mrOk;
    filter.accept = false;
    EXPECT_FALSE(t.Pages().Export(filter));
    EXPECT_EQ(filter.calls, (std::vector<std::string>{"ShowModal", "Start"}));
    filter.accept = true;

    // Ended early by the filter, or by a stop of the report: cancelled (false, so that nobody
    // takes the old file for the new one), and finished properly.
    for (bool byReport : {false, true}) {
        filter.calls.clear();
        filter.onObject = [&](TfrxComponent* object) {
            if (object->Name() != "Memo1")
                return;
            if (byReport)
                t.report.SetTerminated(true);
            else
                throw EExportTerminated("stop");
        };
        EXPECT_FALSE(t.Pages().Export(filter)) << byReport;
        EXPECT_TRUE(filter.Aborted());
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(filter.calls.back(), "Finish");
        EXPECT_EQ(filter.calls[filter.calls.size() - 2], "FinishPage0");
    }

    // Any other error: false, in the report's error list and reported.
    filter.calls.clear();
    filter.onObject = [](TfrxComponent* object) {
        if (object->Name() == "PageFooter1")
            throw plat::EWriteError("Brak miejsca na dysku");
    };
    EXPECT_FALSE(t.Pages().Export(filter));
    EXPECT_EQ(filter.calls.back(), "Finish");
    EXPECT_GE(t.report.Errors().IndexOf("Brak miejsca na dysku"), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind(frxGetResources().Get("clErrors") + "\r\n", 0), 0u) << messages[0];
    EXPECT_NE(messages[0].find("Brak miejsca na dysku"), std::string::npos);
}

TEST_F(ExportPages, WriteErrorsOfFinishPageAndFinishAreTheExportsErrors)
{
    // Filters write their pages in FinishPage and their files in Finish: an error there (a full
    // disk) ends the export with false and reaches the user, the program running on.
    const std::string full = "Cannot write file \"/tmp/x.txt\". No space left on device";
    struct Case {
        std::function<void(int)> finishPage;
        std::function<void()> finish;
        std::vector<std::string> tail;
        bool aborted;
    };
    const std::vector<Case> cases = {
        {[&](int page) { if (page == 1) throw plat::EWriteError(full); }, nullptr, {"FinishPage1", "Finish"}, true},
        {nullptr, [&] { throw plat::EWriteError(full); }, {"FinishPage2", "Finish"}, false},
        // An error while cleaning up after the first one does not hide it.
        {[&](int page) { if (page == 0) throw plat::EWriteError(full); }, [] { throw plat::EWriteError("later"); },
         {"FinishPage0", "Finish"}, true},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        filter.calls.clear();
        messages.clear();
        t.report.Errors().Clear();
        filter.onFinishPage = cases[i].finishPage;
        filter.onFinish = cases[i].finish;
        EXPECT_FALSE(t.Pages().Export(filter)) << i;
        EXPECT_EQ(std::vector<std::string>(filter.calls.end() - 2, filter.calls.end()), cases[i].tail) << i;
        EXPECT_EQ(filter.abortedAtFinish, cases[i].aborted) << i;
        EXPECT_EQ(t.report.Errors().Text(), full + "\r\n") << i;
        ASSERT_EQ(messages.size(), 1u) << i;
        EXPECT_NE(messages[0].find(full), std::string::npos) << messages[0];
    }
}
