#include "report/core/engine/band_split.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace report {

namespace {

double Bottom(const TfrxSplitObject* o) { return o->Top() + o->Height(); }

} // namespace

TfrxBandSplit::TfrxBandSplit(std::vector<TfrxSplitObject*> objects)
{
    rest_.reserve(objects.size());
    for (TfrxSplitObject* object : objects) {
        if (object->Stretches())
            object->BeginParts();
        rest_.push_back({object, object->Height()});
    }
}

void TfrxBandSplit::ShiftBelow(const TfrxSplitObject* above, double by,
                               std::unordered_set<const TfrxSplitObject*>& shifted)
{
    for (Entry& entry : rest_) {
        TfrxSplitObject* other = entry.Object;
        if (other != above && !shifted.count(other) && other->Top() >= Bottom(above) - frxSplitEps &&
            frxSpanOverlap(other->Left(), other->Left() + other->Width(), above->Left(), above->Left() + above->Width()) >
                frxSplitEps) {
            other->SetTop(other->Top() + by);
            shifted.insert(other);
        }
    }
}

std::vector<TfrxSplitObject*> TfrxBandSplit::NextPart(double space, double emptyPageRoom)
{
    std::vector<TfrxSplitObject*> part;
    std::unordered_set<const TfrxSplitObject*> shifted;
    std::unordered_set<const TfrxSplitObject*> nowStuck;
    for (size_t i = 0; i < rest_.size();) {
        Entry& entry = rest_[i];
        TfrxSplitObject* object = entry.Object;
        const bool stretches = object->Stretches();
        const auto take = [&] {
            part.push_back(object);
            rest_.erase(rest_.begin() + static_cast<std::ptrdiff_t>(i));
        };
        double full = object->Height();
        double unused = 0;
        bool moreParts = false;
        if (stretches) {
            entry.TopBefore = object->Top();
            if (object->Top() < space) {
                object->SetHeight(space - object->Top());
                unused = object->FitPart();
            }
            full = entry.FullHeight;
            moreParts = object->HasMoreParts();
        }
        // Ends within the room: goes whole.
        if (!moreParts && object->Top() + full <= space + frxSplitEps) {
            object->SetHeight(full);
            take();
            continue;
        }
        // A stretching text that starts within the room: its lines that fit.
        if (stretches && object->Top() < space) {
            const bool nothingFit = std::fabs(unused - object->Height()) < frxSplitEps;
            if (nothingFit && object->Top() < frxSplitEps && stuck_.count(object)) {
                // Not one line fits even on an empty page: the first line goes anyway.
                if (object->ForceFirstLine()) {
                    part.push_back(object);
                    entry.FullHeight = std::max(entry.FullHeight - object->Height(), 1.0);
                    ++i;
                } else {
                    take();
                }
                continue;
            }
            ShiftBelow(object, unused, shifted);
            if (nothingFit) {
                if (object->Top() < frxSplitEps)
                    nowStuck.insert(object);
                object->SetTop(space);
                object->SetHeight(entry.FullHeight);
            } else {
                part.push_back(object);
                entry.FullHeight = entry.FullHeight - object->Height() + unused;
            }
            ++i;
            continue;
        }
        // Below the room, or short enough for an empty page: waits for a later part.
        if (object->Top() >= space || (!stretches && object->Height() <= emptyPageRoom)) {
            if (object->Top() < space) {
                ShiftBelow(object, space - object->Top(), shifted);
                object->SetTop(space);
            }
            ++i;
            continue;
        }
        // Taller than an empty page: printed cut.
        take();
    }
    stuck_ = std::move(nowStuck);
    // Three parts running that take nothing: what is left goes whole.
    emptyParts_ = part.empty() ? emptyParts_ + 1 : 0;
    if (emptyParts_ > 2) {
        for (const Entry& entry : rest_)
            part.push_back(entry.Object);
        rest_.clear();
    }
    if (!part.empty())
        printedAnything_ = true;
    return part;
}

void TfrxBandSplit::MoveRestUp(double space)
{
    for (const Entry& entry : rest_) {
        TfrxSplitObject* object = entry.Object;
        if (object->Stretches() && !printedAnything_)
            object->SetTop(entry.TopBefore);
        else
            object->SetTop(std::max(0.0, object->Top() - space));
        if (object->Stretches())
            object->SetHeight(entry.FullHeight);
    }
}

} // namespace report
