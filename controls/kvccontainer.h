#pragma once
// TKvcContainer: one bitmap list, one image list, one string list and one wave list under one
// component, and the process-wide default container KvcGlobalContainer whose bitmap and image
// lists controls may refer to.
#include "controls/kvccontainers.h"
#include "controls/kvcimagestrip.h"

namespace kvc {

class TKvcContainer : public TKvcBaseContainer {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TKvcContainer(plat::TComponent* Owner = nullptr);
    ~TKvcContainer() override;

    TKvcBitmapList* BitmapList() const { return bitmapList_; }
    TKvcImageList* ImageList() const { return imageList_; }
    TKvcStringList* StringList() const { return stringList_; }
    TKvcWaveList* WaveList() const { return waveList_; }

    // The lists report their changes here. At design time a container other than the global
    // one passes the changed list on to the global container's list of the same kind.
    void SubObjectChanged(QObject* Sender) override;

private:
    TKvcBitmapList* bitmapList_;
    TKvcImageList* imageList_;
    TKvcStringList* stringList_;
    TKvcWaveList* waveList_;
};

// The default container of the process, created on first use.
TKvcContainer& KvcGlobalContainer();

} // namespace kvc
