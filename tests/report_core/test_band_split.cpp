// How a band taller than the room on the page is split into parts: a table of objects and rooms
// against the parts printed, each object with the top and height it has in its part.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/rtl/dot_numbers.h"
#include "report/core/engine/band_split.h"

using namespace report;

namespace {

// An object of a band; a text (lines given) stretches and prints the lines that fit.
class FakeObject : public TfrxSplitObject {
public:
    FakeObject(std::string name, double top, double height, double left = 0, double width = 100)
        : name_(std::move(name)), top_(top), height_(height), left_(left), width_(width)
    {
    }
    static FakeObject Text(std::string name, double top, std::vector<double> lines, double left = 0)
    {
        double height = 0;
        for (double line : lines)
            height += line;
        FakeObject text(std::move(name), top, height, left);
        text.lines_ = std::move(lines);
        text.stretches_ = true;
        return text;
    }

    const std::string& Name() const { return name_; }
    double Left() const override { return left_; }
    double Width() const override { return width_; }
    double Top() const override { return top_; }
    void SetTop(double top) override { top_ = top; }
    double Height() const override { return height_; }
    void SetHeight(double height) override { height_ = height; }
    bool Stretches() const override { return stretches_; }
    void BeginParts() override { rest_ = lines_; }
    double FitPart() override
    {
        double used = 0;
        while (!rest_.empty() && used + rest_.front() <= height_) {
            used += rest_.front();
            rest_.erase(rest_.begin());
        }
        return used == 0 ? height_ : height_ - used;
    }
    bool ForceFirstLine() override
    {
        if (!rest_.empty())
            rest_.erase(rest_.begin());
        return !rest_.empty();
    }

private:
    std::string name_;
    double top_, height_, left_, width_;
    bool stretches_ = false;
    std::vector<double> lines_, rest_;
};

struct SplitCase {
    const char* What;
    std::vector<FakeObject> Objects;
    // The room of each part in turn (the last one again for later parts).
    std::vector<double> Spaces;
    // Each part: "name top+height" of its objects, separated by blanks.
    std::vector<std::string> Parts;
};

constexpr double kEmptyPageRoom = 100;

std::vector<std::string> Split(std::vector<FakeObject>& objects, const std::vector<double>& spaces)
{
    std::vector<TfrxSplitObject*> pointers;
    for (FakeObject& object : objects)
        pointers.push_back(&object);
    TfrxBandSplit split(pointers);
    std::vector<std::string> parts;
    while (!split.Done() && parts.size() < 10) {
        const double space = spaces[std::min(parts.size(), spaces.size() - 1)];
        std::string text;
        for (TfrxSplitObject* object : split.NextPart(space, kEmptyPageRoom)) {
            text += (text.empty() ? "" : " ") + static_cast<FakeObject*>(object)->Name() + " " +
                    plat::DotGeneral(object->Top(), 6) + "+" + plat::DotGeneral(object->Height(), 6);
        }
        parts.push_back(text);
        split.MoveRestUp(space);
    }
    return parts;
}

TEST(BandSplit, PartsOfTheTable)
{
    const std::vector<SplitCase> cases = {
        {"everything fits: one part", {{"a", 0, 10}, {"b", 10, 20}}, {50}, {"a 0+10 b 10+20"}},
        {"an object below the room waits and moves up by the room",
         {{"a", 0, 10}, {"b", 60, 10}},
         {50, 100},
         {"a 0+10", "b 10+10"}},
        {"an object across the page end, short enough for an empty page, goes to the next part; "
         "objects below it move with it, objects beside it do not",
         {{"a", 0, 10}, {"b", 40, 20}, {"c", 70, 10}, {"e", 70, 10, 200, 50}},
         {50, 100},
         {"a 0+10", "b 0+20 c 30+10 e 20+10"}},
        {"an object taller than an empty page is printed cut in this part", {{"a", 40, 150}}, {50}, {"a 40+150"}},
        {"a text keeps the lines that fit; what lies below it moves by the height they leave unused",
         {FakeObject::Text("t", 0, {20, 20, 20}), {"b", 60, 10}},
         {50, 100},
         {"t 0+50", "t 0+20 b 20+10"}},
        {"a text whose first line fits no empty page: nothing the first time, the line cut the second",
         {FakeObject::Text("t", 0, {150})},
         {100},
         {"", "t 0+100"}},
        {"a text with no line fitting where it starts, before anything is printed, keeps its place",
         {FakeObject::Text("t", 45, {10, 10})},
         {50, 100},
         {"", "t 45+20"}},
        {"a plain object in the same place starts the next part at the top",
         {{"a", 45, 20}},
         {50, 100},
         {"", "a 0+20"}},
        {"no room three parts running: the rest goes whole", {{"a", 0, 10}}, {0}, {"", "", "a 0+10"}},
    };
    for (const SplitCase& c : cases) {
        std::vector<FakeObject> objects = c.Objects;
        EXPECT_EQ(Split(objects, c.Spaces), c.Parts) << c.What;
    }
}

} // namespace
