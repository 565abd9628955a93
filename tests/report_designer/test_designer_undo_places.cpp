// The undo record of a change that only moved objects: the snapshot taken before it with the
// moved objects' places written afresh is, byte for byte, the report written again after it;
// where that cannot be made, none is given (the whole report is written then).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/rtl/streams.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/report.h"
#include "report/designer/undo/snapshot_places.h"

namespace report {

namespace {

std::string Written(TfrxReport& report)
{
    plat::TStringStream stream;
    report.SaveToStream(stream, true);
    return stream.DataString();
}

// A page with a band and objects on it and in the band: a grid sharing its lefts and tops,
// places with fractions, at zero and at negative zero.
struct TPlacesReport {
    TfrxReport Report;
    TfrxReportPage* Page = new TfrxReportPage(&Report);
    std::vector<TfrxComponent*> Objects;

    TPlacesReport()
    {
        Page->SetName("Page1");
        auto* band = new TfrxMasterData(Page);
        band->SetName("MasterData1");
        band->SetBounds(0, 100, 700, 200);
        for (int i = 0; i < 24; ++i) {
            auto* memo = new TfrxMemoView(i % 2 ? static_cast<TfrxComponent*>(band) : Page);
            memo->SetName("Memo" + std::to_string(i + 1));
            memo->SetBounds((i % 4) * 35.3, (i / 4) * 18.9, 30, 15.5);
            memo->SetText(u"Poz. zażółć");
            Objects.push_back(memo);
        }
        auto* odd = new TfrxMemoView(Page);
        odd->SetName("Pole_1");
        odd->SetBounds(0.1 + 0.2, -0.0, 10, 10);
        Objects.push_back(odd);
    }
};

} // namespace

TEST(UndoMovedPlaces, TheSnapshotWithThePlacesIsTheReportWrittenAgain)
{
    struct Case {
        const char* name;
        // Moves objects and gives those it moved, in the order it lists them.
        std::function<std::vector<TfrxComponent*>(TPlacesReport&)> move;
    };
    auto by = [](TfrxComponent* c, double dx, double dy) {
        c->SetLeft(c->Left() + dx);
        c->SetTop(c->Top() + dy);
    };
    const Case cases[] = {
        {"all by one pixel",
         [&](TPlacesReport& r) {
             for (TfrxComponent* c : r.Objects)
                 by(c, 1, 0);
             return r.Objects;
         }},
        {"all by a grid step, listed last first",
         [&](TPlacesReport& r) {
             std::vector<TfrxComponent*> moved(r.Objects.rbegin(), r.Objects.rend());
             for (TfrxComponent* c : moved)
                 by(c, 3.77953, -3.77953);
             return moved;
         }},
        {"some to zero, negative zero and below",
         [&](TPlacesReport& r) {
             r.Objects[0]->SetLeft(-0.0);
             r.Objects[1]->SetLeft(0.0);
             r.Objects[2]->SetTop(-7.25);
             r.Objects[3]->SetTop(1e-9);
             r.Objects.back()->SetLeft(std::nextafter(1.0, 2.0));
             return std::vector<TfrxComponent*>{r.Objects[0], r.Objects[1], r.Objects[2], r.Objects[3], r.Objects.back()};
         }},
        {"none", [](TPlacesReport&) { return std::vector<TfrxComponent*>{}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPlacesReport r;
        const std::string before = Written(r.Report);
        const std::vector<TfrxComponent*> moved = c.move(r);
        const std::optional<std::string> snapshot = frxSnapshotWithPlaces(before, moved);
        ASSERT_TRUE(snapshot);
        EXPECT_EQ(*snapshot, Written(r.Report));
    }
}

TEST(UndoMovedPlaces, NoneWhereTheObjectIsNotFoundOnceOrListedTwice)
{
    TPlacesReport r;
    const std::string before = Written(r.Report);
    auto* stranger = new TfrxMemoView(r.Page);
    stranger->SetName("Memo99");
    EXPECT_FALSE(frxSnapshotWithPlaces(before, {r.Objects[0], stranger}));
    EXPECT_FALSE(frxSnapshotWithPlaces(before, {r.Objects[3], r.Objects[3]}));
    // A name found twice in the text.
    std::string twice = before;
    twice.insert(twice.find("<TfrxMemoView"), "<TfrxMemoView Name=\"Memo5\" Left=\"0\" Top=\"0\"/>");
    EXPECT_FALSE(frxSnapshotWithPlaces(twice, {r.Objects[4]}));
    EXPECT_TRUE(frxSnapshotWithPlaces(twice, {r.Objects[5]}));
}

TEST(UndoMovedPlaces, PlacesReadOnceServeEverySnapshotOfARunOfMoves)
{
    TPlacesReport r;
    std::string snapshot = Written(r.Report);
    TfrxSnapshotPlaces places(snapshot);
    // Each move changes the length of the places' texts (and so where every later attribute
    // stands); some move a part of the objects, one lists them last first, one fails between them.
    const std::vector<std::function<std::vector<TfrxComponent*>()>> moves = {
        [&] {
            for (TfrxComponent* c : r.Objects)
                c->SetLeft(c->Left() + 100.125);
            return r.Objects;
        },
        [&] {
            std::vector<TfrxComponent*> some;
            for (size_t i = 0; i < r.Objects.size(); i += 3) {
                r.Objects[i]->SetTop(-r.Objects[i]->Top() - 1.5);
                some.push_back(r.Objects[i]);
            }
            return some;
        },
        [&] {
            std::vector<TfrxComponent*> moved(r.Objects.rbegin(), r.Objects.rend());
            for (TfrxComponent* c : moved) {
                c->SetLeft(std::round(c->Left()));
                c->SetTop(0);
            }
            return moved;
        },
        [&] {
            r.Objects[5]->SetLeft(7);
            return std::vector<TfrxComponent*>{r.Objects[5]};
        },
    };
    for (size_t i = 0; i < moves.size(); ++i) {
        SCOPED_TRACE(i);
        const std::vector<TfrxComponent*> moved = moves[i]();
        const std::optional<std::string> next = places.WithPlaces(snapshot, moved);
        ASSERT_TRUE(next);
        EXPECT_EQ(*next, Written(r.Report));
        snapshot = *next;
        if (i == 1) {
            // A list that cannot be written changes nothing: the places still describe the snapshot.
            EXPECT_FALSE(places.WithPlaces(snapshot, {r.Objects[2], r.Objects[2]}));
        }
    }
}

} // namespace report
