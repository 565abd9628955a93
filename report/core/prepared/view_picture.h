#pragma once
// A picture object as the picture cache sees it: its graphic, written and read in the graphic's
// own format, and its image index.
#include "report/core/model/objects/picture_view.h"
#include "report/core/prepared/picture_cache.h"

namespace report {

class TfrxViewPicture : public TfrxCachedPicture {
public:
    explicit TfrxViewPicture(TfrxPictureView& view) : view_(view) {}

    bool HasGraphic() const override { return view_.Picture()->Graphic() != nullptr; }
    void SaveGraphic(plat::TStream& stream) const override { view_.Picture()->Graphic()->SaveToStream(stream); }
    void LoadGraphic(plat::TStream& stream) override { view_.LoadPictureFromStream(stream, true); }
    void ClearPicture() override { view_.Picture()->Clear(); }
    int ImageIndex() const override { return view_.ImageIndex(); }
    void SetImageIndex(int index) override { view_.SetImageIndex(index); }

private:
    TfrxPictureView& view_;
};

} // namespace report
