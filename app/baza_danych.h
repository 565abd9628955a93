#pragma once
// The data module: the program's one database connection and the shared datasets.
#include "platform/component/component.h"

namespace app {

class TBazaDanych : public plat::TComponent {
    Q_OBJECT
public:
    explicit TBazaDanych(plat::TComponent* owner = nullptr);
};

TBazaDanych* BazaDanych();

} // namespace app
