#pragma once
// The main window: the multiple-document frame in which every task window opens.
#include "platform/gui/form.h"

class QLabel;
class QMdiArea;

namespace app {

class TfGlowny : public plat::TForm {
    Q_OBJECT
public:
    explicit TfGlowny(QWidget* parent = nullptr);

    QMdiArea* MDIArea = nullptr;   // holds the child windows
    QLabel* PanelGlowny = nullptr; // the status panel
};

TfGlowny* fGlowny();

} // namespace app
