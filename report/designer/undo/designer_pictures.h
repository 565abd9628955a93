#pragma once
// The picture objects of the designer's snapshots and clipboard text: written with their index
// into the designer's picture cache in place of the picture itself.
#include <vector>

namespace report {

class TfrxComponent;
class TfrxPictureCache;
class TfrxPictureView;

// The picture objects among the object and its descendants.
std::vector<TfrxPictureView*> frxPictureViewsOf(TfrxComponent* object);
// Puts the view's picture into the cache unless its index already finds it there unchanged.
void frxCacheViewPicture(TfrxPictureCache& cache, TfrxPictureView& view);
// Gives the view its picture from the cache by its index (none for 0 or beyond the cache).
void frxRestoreViewPicture(TfrxPictureCache& cache, TfrxPictureView& view);

// While it lives, the views are written with their cache index in place of their picture
// (their pictures put into the cache first); afterwards they are written with pictures again.
class TfrxPicturesByIndex {
public:
    TfrxPicturesByIndex(TfrxPictureCache* cache, std::vector<TfrxPictureView*> views);
    ~TfrxPicturesByIndex();
    TfrxPicturesByIndex(const TfrxPicturesByIndex&) = delete;
    TfrxPicturesByIndex& operator=(const TfrxPicturesByIndex&) = delete;

private:
    std::vector<TfrxPictureView*> views_;
};

} // namespace report
