#include "report/designer/undo/designer_pictures.h"

#include "report/core/model/objects/picture_view.h"
#include "report/core/prepared/picture_cache.h"
#include "report/core/prepared/view_picture.h"

namespace report {

std::vector<TfrxPictureView*> frxPictureViewsOf(TfrxComponent* object)
{
    std::vector<TfrxPictureView*> views;
    if (auto* view = qobject_cast<TfrxPictureView*>(object))
        views.push_back(view);
    for (TfrxComponent* c : object->GetAllObjects())
        if (auto* view = qobject_cast<TfrxPictureView*>(c))
            views.push_back(view);
    return views;
}

void frxCacheViewPicture(TfrxPictureCache& cache, TfrxPictureView& view)
{
    const bool cached = view.ImageIndex() > 0 && view.ImageIndex() <= cache.Count();
    if (cached && !view.PictureDirty)
        return;
    TfrxViewPicture picture(view);
    cache.StorePicture(picture);
    view.PictureDirty = false;
}

void frxRestoreViewPicture(TfrxPictureCache& cache, TfrxPictureView& view)
{
    TfrxViewPicture picture(view);
    cache.RestorePicture(picture);
    // The picture is the cache's: loading it changed nothing that is not stored there.
    view.PictureDirty = false;
}

TfrxPicturesByIndex::TfrxPicturesByIndex(TfrxPictureCache* cache, std::vector<TfrxPictureView*> views)
{
    if (!cache)
        return;
    views_ = std::move(views);
    for (TfrxPictureView* view : views_) {
        frxCacheViewPicture(*cache, *view);
        view->IsPictureStored = false;
        view->IsImageIndexStored = true;
    }
}

TfrxPicturesByIndex::~TfrxPicturesByIndex()
{
    for (TfrxPictureView* view : views_) {
        view->IsPictureStored = true;
        view->IsImageIndexStored = false;
    }
}

} // namespace report
