#pragma once
// The lowest free number of names made of a stem and a number (Memo1, Memo2, …), kept per stem
// so that naming many objects in a row costs one look-up each instead of a count from 1.
//
// The table holds, per case-folded stem, a number below which every name is known to be taken.
// Its owner reports each name that leaves its index of names (Freed); a freed name of the stem
// lowers the bound to its number. Names taken by other means only make the bound pessimistic:
// the caller still checks each candidate from the bound upwards.
#include <QHash>
#include <QString>

namespace plat {

class TNumberedNames {
public:
    // The number to try first for the stem (case-folded), 1 when nothing is known.
    int FirstCandidate(const QString& stemKey) const { return nextFree_.value(stemKey, 1); }
    // Every number of the stem below `number` is taken.
    void TakenBelow(const QString& stemKey, int number) { nextFree_.insert(stemKey, number); }
    // A name (case-folded) left the index: if it is a stem and a number, that number is free.
    void Freed(const QString& nameKey);
    void Clear() { nextFree_.clear(); }

private:
    QHash<QString, int> nextFree_;
};

} // namespace plat
