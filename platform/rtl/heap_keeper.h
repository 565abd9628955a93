#pragma once
// Work that allocates and frees blocks of megabytes over and over (generating a long report,
// printing its pages through Qt's PDF engine) holds a heap keeper while it runs. With the C
// library's default thresholds such blocks are mapped and unmapped, or the heap's top is handed
// back to the system, each time, and every reuse faults its pages in afresh: a report of a few
// hundred pages was generated three to six times slower in a fresh process than once the library's
// own adjustment had caught up, and a print spent as long again in Qt's page buffers. While a
// keeper lives the heap keeps what is freed. When the last keeper goes, the kept memory is handed
// back when that pays (a megabyte or more free at the heap's top, or 64 MB free inside it; free
// blocks scattered between blocks in use stay for the next run) and the thresholds stay where the
// library's own adjustment would have put them after freeing the largest block it adjusts to
// (blocks up to 32 MB come from the heap, which is trimmed once 64 MB lie free at its top), as
// setting them switched that adjustment off.
namespace plat {

class THeapKeeper {
public:
    THeapKeeper();
    ~THeapKeeper();
    THeapKeeper(const THeapKeeper&) = delete;
    THeapKeeper& operator=(const THeapKeeper&) = delete;
};

} // namespace plat
