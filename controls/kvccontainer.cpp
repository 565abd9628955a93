#include "controls/kvccontainer.h"

namespace kvc {

TKvcContainer::TKvcContainer(plat::TComponent* Owner)
    : TKvcBaseContainer(Owner), bitmapList_(new TKvcBitmapList(this)),
      imageList_(new TKvcImageList(this)), stringList_(new TKvcStringList(this)),
      waveList_(new TKvcWaveList(this))
{
    for (TKvcCustomContainer* list : {static_cast<TKvcCustomContainer*>(bitmapList_),
                                      static_cast<TKvcCustomContainer*>(imageList_),
                                      static_cast<TKvcCustomContainer*>(stringList_),
                                      static_cast<TKvcCustomContainer*>(waveList_)})
        list->OnChange = [this](QObject* Sender) { SubObjectChanged(Sender); };
}

TKvcContainer::~TKvcContainer()
{
    bitmapList_->OnChange = nullptr;
    imageList_->OnChange = nullptr;
    stringList_->OnChange = nullptr;
    waveList_->OnChange = nullptr;
    // The lists are owned components and go with the container.
}

void TKvcContainer::SubObjectChanged(QObject* Sender)
{
    TKvcContainer& global = KvcGlobalContainer();
    if (Designing() && this != &global) {
        // Items report through their list's handler with themselves as sender.
        auto* list = qobject_cast<TKvcCustomContainer*>(Sender);
        if (!list)
            if (auto* item = dynamic_cast<plat::TComponent*>(Sender))
                list = qobject_cast<TKvcCustomContainer*>(item->Owner());
        if (list == bitmapList_)
            global.bitmapList_->Assign(*bitmapList_);
        else if (list == imageList_)
            global.imageList_->Assign(*imageList_);
        else if (list == stringList_)
            global.stringList_->Assign(*stringList_);
        else if (list == waveList_)
            global.waveList_->Assign(*waveList_);
    }
    Change();
}

TKvcContainer& KvcGlobalContainer()
{
    static TKvcContainer* container = new TKvcContainer(nullptr); // lives as long as the process
    return *container;
}

} // namespace kvc
