#include "report/core/controls/tb_panel.h"

#include <QPainter>

#include "platform/graphics/colors.h"

namespace report {

TfrxTBPanel::TfrxTBPanel(QWidget* parent) : QWidget(parent)
{
    setFixedSize(8, 8);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

void TfrxTBPanel::SetPanelWidth(int width)
{
    setFixedWidth(width);
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
}

void TfrxTBPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), plat::ToQColor(plat::clBtnFace));
}

} // namespace report
