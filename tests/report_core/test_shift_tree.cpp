// The shift tree of a band against the definition written out as it reads (every pair of areas,
// every area between them): the same children for layouts of every kind, drawn from a table and
// at random; areas with no finite place take no part; a long build asks whether to go on.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/rtl/dot_numbers.h"
#include "report/core/engine/band_split.h"
#include "report/core/engine/shift_tree.h"

using report::TfrxShiftArea;

namespace {

using TTree = std::vector<std::vector<size_t>>;

// The definition, pair by pair, as the engine computed it before the tree was built in n log n.
TTree DefinitionTree(const std::vector<TfrxShiftArea>& areas)
{
    using report::frxSpanOverlap;
    using report::frxSplitEps;
    TTree children(areas.size());
    for (size_t a = 0; a < areas.size(); ++a) {
        const TfrxShiftArea& A = areas[a];
        for (size_t b = a + 1; b < areas.size(); ++b) {
            const TfrxShiftArea& B = areas[b];
            if (frxSpanOverlap(A.Top, A.Bottom, B.Top, B.Bottom) > frxSplitEps || !(A.Top < B.Top) ||
                frxSpanOverlap(A.Left, A.Right, B.Left, B.Right) <= frxSplitEps)
                continue;
            const double commonLeft = std::max(A.Left, B.Left), commonRight = std::min(A.Right, B.Right);
            bool blocked = false;
            for (size_t c = b - 1; c > a && !blocked; --c) {
                const TfrxShiftArea& C = areas[c];
                blocked = frxSpanOverlap(C.Top, C.Bottom, A.Top, A.Bottom) <= frxSplitEps &&
                          frxSpanOverlap(C.Top, C.Bottom, B.Top, B.Bottom) <= frxSplitEps &&
                          frxSpanOverlap(C.Left, C.Right, commonLeft, commonRight) > frxSplitEps;
            }
            if (!blocked)
                children[a].push_back(b);
        }
    }
    return children;
}

std::string Text(const TTree& tree)
{
    std::string text;
    for (size_t a = 0; a < tree.size(); ++a) {
        if (tree[a].empty())
            continue;
        text += std::to_string(a) + ":";
        for (size_t b : tree[a])
            text += " " + std::to_string(b);
        text += "; ";
    }
    return text;
}

TfrxShiftArea ShiftBox(double left, double top, double width, double height)
{
    return {left, top, left + width, top + height};
}

// A band 700 wide at the top of the page: its root line, then the objects.
std::vector<TfrxShiftArea> Band(std::vector<TfrxShiftArea> objects)
{
    objects.insert(objects.begin(), {0, -2, 700, -1});
    return objects;
}

// Areas in the engine's order: by the top written as "%9.2f", as text, keeping the given order
// among equal texts.
std::vector<TfrxShiftArea> InEngineOrder(std::vector<TfrxShiftArea> objects)
{
    std::vector<std::pair<std::string, TfrxShiftArea>> keyed;
    for (const TfrxShiftArea& o : objects)
        keyed.emplace_back(plat::DotFixed(o.Top, 2, 9), o);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<TfrxShiftArea> sorted;
    for (const auto& k : keyed)
        sorted.push_back(k.second);
    return Band(sorted);
}

} // namespace

TEST(ShiftTree, LayoutsGiveTheChildrenTheDefinitionGives)
{
    std::vector<std::pair<std::string, std::vector<TfrxShiftArea>>> layouts = {
        {"a column", {ShiftBox(0, 0, 100, 20), ShiftBox(0, 20, 100, 20), ShiftBox(0, 40, 100, 20), ShiftBox(0, 60, 100, 20)}},
        {"a column with gaps", {ShiftBox(0, 0, 100, 20), ShiftBox(0, 30, 100, 20), ShiftBox(0, 55, 100, 20)}},
        {"a row", {ShiftBox(0, 0, 100, 20), ShiftBox(100, 0, 100, 20), ShiftBox(200, 0, 100, 20)}},
        {"a header over three columns",
         {ShiftBox(0, 0, 300, 20), ShiftBox(0, 20, 100, 20), ShiftBox(100, 20, 100, 20), ShiftBox(200, 20, 100, 20), ShiftBox(0, 40, 300, 20)}},
        {"three columns under a header, a footer under the middle one",
         {ShiftBox(0, 0, 300, 20), ShiftBox(0, 20, 100, 40), ShiftBox(100, 20, 100, 20), ShiftBox(200, 20, 100, 60), ShiftBox(100, 40, 100, 20)}},
        {"overlapping in height", {ShiftBox(0, 0, 100, 30), ShiftBox(50, 20, 100, 30), ShiftBox(0, 45, 100, 30), ShiftBox(0, 90, 200, 10)}},
        {"overlapping in width by no more than the margin",
         {ShiftBox(0, 0, 100, 20), ShiftBox(99.9999, 20, 100, 20), ShiftBox(99.99995, 40, 50, 20), ShiftBox(99.9998, 60, 50, 20)}},
        {"touching in height within the margin",
         {ShiftBox(0, 0, 100, 20), ShiftBox(0, 19.99995, 100, 20), ShiftBox(0, 39.9998, 100, 20), ShiftBox(0, 59.9999, 100, 20)}},
        {"nested", {ShiftBox(0, 0, 300, 100), ShiftBox(10, 10, 50, 20), ShiftBox(10, 40, 50, 20), ShiftBox(0, 110, 300, 10)}},
        {"bricks",
         {ShiftBox(0, 0, 100, 10), ShiftBox(100, 0, 100, 10), ShiftBox(50, 10, 100, 10), ShiftBox(150, 10, 100, 10), ShiftBox(0, 20, 100, 10),
          ShiftBox(100, 20, 100, 10), ShiftBox(50, 30, 100, 10)}},
        {"a staircase", {ShiftBox(0, 0, 60, 10), ShiftBox(40, 10, 60, 10), ShiftBox(80, 20, 60, 10), ShiftBox(120, 30, 60, 10)}},
        {"lines across and down",
         {ShiftBox(0, 0, 300, 0), ShiftBox(0, 10, 100, 20), ShiftBox(0, 30, 300, 0), ShiftBox(150, 0, 0, 50), ShiftBox(0, 30, 100, 20),
          ShiftBox(0, 15, 300, 0)}},
        {"identical", {ShiftBox(10, 10, 50, 20), ShiftBox(10, 10, 50, 20), ShiftBox(10, 10, 50, 20), ShiftBox(10, 30, 50, 20)}},
        {"a tall one beside a column",
         {ShiftBox(0, 0, 50, 200), ShiftBox(60, 0, 100, 20), ShiftBox(60, 20, 100, 20), ShiftBox(0, 200, 200, 20), ShiftBox(60, 190, 100, 20)}},
        {"above the band and left of it", {ShiftBox(-20, -30, 100, 20), ShiftBox(-50, -5, 100, 20), ShiftBox(0, 30, 100, 20)}},
        {"no width, no height", {ShiftBox(0, 0, 0, 20), ShiftBox(0, 0, 100, 0), ShiftBox(0, 20, 100, 20), ShiftBox(0, 20, 0.00005, 20)}},
        {"tops within a hundredth", {ShiftBox(0, 20.004, 100, 10), ShiftBox(0, 20.001, 100, 10), ShiftBox(0, 0, 100, 20.002),
                                     ShiftBox(0, 30.003, 100, 10), ShiftBox(0, 30.006, 100, 0)}},
        {"wider than the band", {ShiftBox(-100, 0, 1000, 20), ShiftBox(650, 20, 200, 20), ShiftBox(-50, 40, 900, 20)}},
        // Two that meet cover the width above, yet a narrow one below their joint overlaps each
        // by no more than the margin: nothing blocks it.
        {"a narrow one below the joint of two",
         {ShiftBox(0, 0, 200, 20), ShiftBox(0, 20, 100, 20), ShiftBox(100, 20, 100, 20), ShiftBox(99.99995, 40, 0.00011, 20)}},
    };
    for (const auto& [name, objects] : layouts) {
        const std::vector<TfrxShiftArea> areas = InEngineOrder(objects);
        EXPECT_EQ(Text(report::frxShiftTree(areas)), Text(DefinitionTree(areas))) << name;
    }
}

// Layouts drawn at random: on a grid of whole pixels (so that edges meet and tops tie), near the
// margin (edges a hair apart), and scattered in fractions, from a few areas to some hundreds.
TEST(ShiftTree, RandomLayoutsGiveTheChildrenTheDefinitionGives)
{
    std::mt19937 random(20261214);
    const auto uniform = [&random](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    for (int round = 0; round < 600; ++round) {
        const int kind = round % 4;
        const int count = 1 + static_cast<int>(random() % (round % 10 == 0 ? 300 : 40));
        std::vector<TfrxShiftArea> objects;
        for (int i = 0; i < count; ++i) {
            double left, top, width, height;
            switch (kind) {
            case 0: // whole pixels on a small grid
                left = 10.0 * (random() % 12), top = 10.0 * (random() % 12);
                width = 10.0 * (random() % 5), height = 10.0 * (random() % 4);
                break;
            case 1: // a hair apart
                left = 10.0 * (random() % 8) + (random() % 3) * 0.00005, top = 10.0 * (random() % 8) - (random() % 3) * 0.00004;
                width = 10.0 * (1 + random() % 3) + (random() % 3) * 0.00006, height = 10.0 * (random() % 3);
                break;
            case 2: // scattered
                left = uniform(-50, 650), top = uniform(-20, 400), width = uniform(0, 200), height = uniform(0, 60);
                break;
            default: // rows and columns, some tall or wide
                left = 50.0 * (random() % 10), top = 20.0 * (random() % 15);
                width = random() % 7 == 0 ? 500 : 50, height = random() % 9 == 0 ? 120 : 20;
                break;
            }
            objects.push_back(ShiftBox(left, top, width, height));
        }
        const std::vector<TfrxShiftArea> areas = InEngineOrder(objects);
        const std::string got = Text(report::frxShiftTree(areas)), expected = Text(DefinitionTree(areas));
        ASSERT_EQ(got, expected) << "round " << round << " kind " << kind << " of " << count;
    }
}

TEST(ShiftTree, AreasWithoutAFinitePlaceTakePartInNothing)
{
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<TfrxShiftArea> areas = Band({ShiftBox(0, 0, 100, 20), {0, 20, inf, 40}, {nan, 20, 100, 40},
                                                   {0, 1e308, 100, inf}, ShiftBox(0, 40, 100, 20)});
    const auto tree = report::frxShiftTree(areas);
    EXPECT_EQ(Text(tree), "0: 1; 1: 5; ");
}

TEST(ShiftTree, ALongBuildAsksWhetherToGoOnAndStopsWhenTold)
{
    std::vector<TfrxShiftArea> objects;
    for (int i = 0; i < 20000; ++i)
        objects.push_back(ShiftBox((i % 20) * 35, (i / 20) * 10.0, 34, 10));
    const std::vector<TfrxShiftArea> areas = Band(objects);
    int asked = 0;
    const auto whole = report::frxShiftTree(areas, [&asked] { return ++asked > 0; });
    EXPECT_GT(asked, 0);
    // Each object of the grid has the one below it as its child; the root the first row.
    EXPECT_EQ(whole[0].size(), 20u);
    EXPECT_EQ(whole[1], std::vector<size_t>{21});
    EXPECT_TRUE(whole.back().empty());
    int answered = 0;
    const auto stopped = report::frxShiftTree(areas, [&answered] { return ++answered < 2; });
    EXPECT_EQ(answered, 2);
    EXPECT_TRUE(stopped.back().empty());
    EXPECT_TRUE(stopped[areas.size() - 21].empty()) << "the last rows were not reached";
}
