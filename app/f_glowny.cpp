#include "app/f_glowny.h"

#include <QLabel>
#include <QMdiArea>
#include <QVBoxLayout>

namespace app {

namespace {
TfGlowny* mainWindow = nullptr;
}

TfGlowny::TfGlowny(QWidget* parent) : plat::TForm(parent)
{
    SetName("fGlowny");
    SetCaption("Vuskan (ewidencja wyposażenia)");

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    MDIArea = new QMdiArea(this);
    MDIArea->setObjectName("MDIArea");
    MDIArea->setBackground(QColor(0, 128, 128)); // teal
    layout->addWidget(MDIArea, 1);

    PanelGlowny = new QLabel(this);
    PanelGlowny->setObjectName("PanelGlowny");
    PanelGlowny->setFixedHeight(25);
    PanelGlowny->setFrameShape(QFrame::Panel);
    PanelGlowny->setFrameShadow(QFrame::Sunken);
    PanelGlowny->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(PanelGlowny);

    // Stays disabled until a login succeeds.
    setEnabled(false);
    SetWindowState(plat::wsMaximized);

    mainWindow = this;
    connect(this, &QObject::destroyed, [] { mainWindow = nullptr; });
}

TfGlowny* fGlowny()
{
    return mainWindow;
}

} // namespace app
