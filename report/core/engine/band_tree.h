#pragma once
// The engine's run-time view of a report page's bands: for each band its header, footer, group
// and detail bands, its row counters and printing state; for each page its top-level master
// data bands. Built before every run (TfrxEngine::PrepareBandTree) and kept apart from the
// template's objects, so a run leaves the template as it was.
#include <unordered_map>
#include <vector>

#include "platform/rtl/variant.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/views/view.h"

namespace report {

class TfrxDataSet;
class TfrxReportPage;

using TfrxBandList = std::vector<TfrxBand*>;

struct TfrxBandRun {
    // Data band: its detail data bands. Group header: itself and the group headers nested in
    // it, outermost first.
    TfrxBandList SubBands;
    TfrxBand* HeaderBand = nullptr; // data band: its TfrxHeader
    TfrxBand* FooterBand = nullptr; // data band: its TfrxFooter; group header: its footer
    TfrxBand* GroupBand = nullptr;  // data band: its outermost group header
    TfrxDataSet* DataSet = nullptr; // data band: its data set, or its own row counter
    int RowNo = 0;                  // restarted by the master row and by groups
    int RowNoThrough = 0;           // restarted by the master row only
    plat::Variant LastConditionValue;
    TfrxExpressionSlot ConditionSlot; // group header: its condition as the report keeps it
    bool HasVBands = false;         // objects were moved into vertical bands
    double PrintedHeight = 0;       // height after preparation
    int OwnObjectCount = -1;        // own objects while copies are attached; -1 otherwise
    bool Overflow = false;          // printed again from the header list
};

class TfrxBandTree {
public:
    // The state of a band (made on first use). The band asked last is answered at once: the
    // engine asks about one band several times in a row (the map's entries never move).
    TfrxBandRun& Of(const TfrxBand* band)
    {
        if (band != lastBand_ || !lastRun_) {
            lastRun_ = &bands_[band];
            lastBand_ = band;
        }
        return *lastRun_;
    }
    // The state of a band, or none when the band has not been met.
    const TfrxBandRun* Find(const TfrxBand* band) const
    {
        auto it = bands_.find(band);
        return it == bands_.end() ? nullptr : &it->second;
    }
    // The page's top-level master data bands (horizontal or vertical).
    TfrxBandList& Masters(const TfrxReportPage* page, bool vertical)
    {
        return vertical ? verticalMasters_[page] : masters_[page];
    }
    // The horizontal band an object moved into a vertical band came from; none otherwise.
    TfrxBand* SourceBand(const TfrxComponent* object) const
    {
        auto it = sourceBands_.find(object);
        return it == sourceBands_.end() ? nullptr : it->second;
    }
    void SetSourceBand(const TfrxComponent* object, TfrxBand* band) { sourceBands_[object] = band; }
    void Clear()
    {
        lastBand_ = nullptr;
        lastRun_ = nullptr;
        bands_.clear();
        masters_.clear();
        verticalMasters_.clear();
        sourceBands_.clear();
    }

private:
    std::unordered_map<const TfrxBand*, TfrxBandRun> bands_;
    const TfrxBand* lastBand_ = nullptr;
    TfrxBandRun* lastRun_ = nullptr;
    std::unordered_map<const TfrxReportPage*, TfrxBandList> masters_, verticalMasters_;
    std::unordered_map<const TfrxComponent*, TfrxBand*> sourceBands_;
};

} // namespace report
