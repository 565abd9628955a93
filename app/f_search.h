#pragma once
// The complex search window, made once at start-up and only shown and hidden afterwards.
#include "platform/gui/form.h"

namespace app {

class TfSearch : public plat::TForm {
    Q_OBJECT
public:
    explicit TfSearch(QWidget* parent = nullptr);
};

} // namespace app
