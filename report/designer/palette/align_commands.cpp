#include "report/designer/palette/align_commands.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "report/core/model/classes.h"

namespace report {

namespace {

bool MayMove(const TfrxComponent* object)
{
    return !object->Restrictions().testFlag(TfrxComponent::rfDontMove);
}

bool MaySize(const TfrxComponent* object)
{
    return !object->Restrictions().testFlag(TfrxComponent::rfDontSize);
}

void MoveLeft(TfrxComponent* object, double left)
{
    if (MayMove(object))
        object->SetLeft(left);
}

void MoveTop(TfrxComponent* object, double top)
{
    if (MayMove(object))
        object->SetTop(top);
}

// The Top that puts the object's absolute top at the given one.
double TopForAbsTop(const TfrxComponent* object, double absTop)
{
    if (std::fabs(object->Top() - object->AbsTop()) < 0.0001)
        return absTop;
    return absTop - object->AbsTop() + object->Top();
}

void AlignOthers(TfrxAlignCommand command, TfrxComponent* ref, TfrxComponent* other)
{
    switch (command) {
    case TfrxAlignCommand::AlignLefts:
        MoveLeft(other, ref->Left());
        break;
    case TfrxAlignCommand::AlignRights:
        MoveLeft(other, ref->Left() + ref->Width() - other->Width());
        break;
    case TfrxAlignCommand::AlignHorzCenters:
        MoveLeft(other, ref->Width() / 2 + ref->Left() - other->Width() / 2);
        break;
    case TfrxAlignCommand::AlignTops:
        MoveTop(other, TopForAbsTop(other, ref->AbsTop()));
        break;
    case TfrxAlignCommand::AlignBottoms:
        MoveTop(other, TopForAbsTop(other, ref->AbsTop()) + ref->Height() - other->Height());
        break;
    case TfrxAlignCommand::AlignVertCenters:
        MoveTop(other, ref->Height() / 2 + ref->Top() - other->Height() / 2);
        break;
    case TfrxAlignCommand::SameWidth:
        if (MaySize(other))
            other->SetWidth(ref->Width());
        break;
    case TfrxAlignCommand::SameHeight:
        if (MaySize(other))
            other->SetHeight(ref->Height());
        break;
    default:
        break;
    }
}

// Objects ordered by their left (top) edge as numbers, ties in selection order; the edges of
// those between the first and the last are spread evenly.
void Space(const TfrxObjectList& selected, bool horizontal)
{
    auto edge = [horizontal](const TfrxComponent* c) { return horizontal ? c->Left() : c->Top(); };
    std::vector<TfrxComponent*> ordered(selected.begin(), selected.end());
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&edge](const TfrxComponent* a, const TfrxComponent* b) { return edge(a) < edge(b); });
    const double step = (edge(ordered.back()) - edge(ordered.front())) / static_cast<double>(ordered.size() - 1);
    for (size_t i = 1; i + 1 < ordered.size(); ++i) {
        const double place = edge(ordered[i - 1]) + step;
        if (horizontal)
            MoveLeft(ordered[i], place);
        else
            MoveTop(ordered[i], place);
    }
}

void Center(const TfrxObjectList& selected, const TfrxAlignArea& area, bool horizontal)
{
    for (TfrxComponent* c : selected) {
        if (!frxInheritsFrom(c, "TfrxView"))
            continue;
        const TfrxComponent* parent = c->Parent();
        const bool inBand = parent && frxInheritsFrom(parent, "TfrxBand");
        if (horizontal)
            MoveLeft(c, ((inBand ? parent->Width() : area.Width) - c->Width()) * 0.5);
        else
            MoveTop(c, ((inBand ? parent->Height() : area.Height) - c->Height()) * 0.5);
    }
}

} // namespace

bool frxAlignObjects(TfrxAlignCommand command, const TfrxObjectList& selected, const TfrxAlignArea& area)
{
    switch (command) {
    case TfrxAlignCommand::CenterHorz:
    case TfrxAlignCommand::CenterVert:
        if (selected.empty())
            return false;
        Center(selected, area, command == TfrxAlignCommand::CenterHorz);
        return true;
    case TfrxAlignCommand::SpaceHorz:
    case TfrxAlignCommand::SpaceVert:
        if (selected.size() < 3)
            return false;
        Space(selected, command == TfrxAlignCommand::SpaceHorz);
        return true;
    default:
        if (selected.size() < 2)
            return false;
        for (size_t i = 1; i < selected.size(); ++i)
            AlignOthers(command, selected.front(), selected[i]);
        return true;
    }
}

} // namespace report
