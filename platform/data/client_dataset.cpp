#include "platform/data/client_dataset.h"

namespace plat {

void TClientDataSet::EmptyDataSet()
{
    CheckActive();
    Cancel();
    ClearRows();
    DataEvent(TDataEvent::deDataSetChange);
}

} // namespace plat
