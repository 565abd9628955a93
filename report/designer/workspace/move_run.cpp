#include "report/designer/workspace/move_run.h"

namespace report {

std::vector<TfrxObjectPlace> frxPlacesOf(const TfrxObjectList& objects)
{
    std::vector<TfrxObjectPlace> places;
    places.reserve(objects.size());
    for (TfrxComponent* c : objects)
        places.push_back({c, c->Parent(), c->Left(), c->Top(), c->Width(), c->Height()});
    return places;
}

bool frxSameButMoved(const std::vector<TfrxObjectPlace>& then, const std::vector<TfrxObjectPlace>& now,
                     const std::vector<bool>& moves)
{
    if (then.size() != now.size() || moves.size() != now.size())
        return false;
    for (size_t i = 0; i < now.size(); ++i)
        if (moves[i] ? !now[i].SameBut(then[i]) : !(now[i] == then[i]))
            return false;
    return true;
}

bool TfrxMoveRun::ShowsAllBut(const std::vector<TfrxObjectPlace>& drawn, const std::vector<bool>& moves) const
{
    return moves == Moves && frxSameButMoved(Drawn, drawn, moves);
}

void TfrxMoveRun::Drop()
{
    Built = false;
    LayersTried = false;
    Drawn.clear();
    Moves.clear();
    Still = QImage();
    Layers.Clear();
    Edges.clear();
    CutAtEdges = false;
    Handles.clear();
    HandlesOf.clear();
    HandlesMarked = nullptr;
    ComposedAt.reset();
    Before = QImage();
    BeforePlaces.clear();
    BeforeArea = QRegion();
}

} // namespace report
