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

bool TfrxMoveRun::ShowsAllBut(const std::vector<TfrxObjectPlace>& drawn, const std::vector<bool>& moves) const
{
    if (drawn.size() != Drawn.size() || moves != Moves)
        return false;
    for (size_t i = 0; i < drawn.size(); ++i)
        if (Moves[i] ? !drawn[i].SameBut(Drawn[i]) : !(drawn[i] == Drawn[i]))
            return false;
    return true;
}

void TfrxMoveRun::Drop()
{
    Built = false;
    Drawn.clear();
    Moves.clear();
    Still = QImage();
    Layers.Clear();
    Edges.clear();
}

} // namespace report
