#include "report/designer/palette/align_palette.h"

#include <QIcon>
#include <QPixmap>
#include <QToolButton>

#include "report/core/model/services.h"
#include "report/core/resources/frx_res.h"

namespace report {

namespace {

QIcon DesignerIcon(int image)
{
    QIcon icon;
    TfrxResources& resources = frxGetResources();
    if (image < resources.GetDesignerButtonImages().Count()) {
        icon.addPixmap(QPixmap::fromImage(resources.GetDesignerButtonImages().Image(image)), QIcon::Normal);
        icon.addPixmap(QPixmap::fromImage(resources.GetDisabledButtonImages().Image(image)), QIcon::Disabled);
    }
    return icon;
}

} // namespace

TfrxAlignPalette::TfrxAlignPalette(TfrxCustomDesigner* designer, QWidget* parent)
    : QToolBar(parent), designer_(designer)
{
    setObjectName("AlignTB");
    setWindowTitle(QString::fromStdString(frxGetResText(2307)));
    setIconSize(QSize(16, 16));
    AddButton("AlignLeftsB", TfrxAlignCommand::AlignLefts, 41, 2308);
    AddButton("AlignHorzCentersB", TfrxAlignCommand::AlignHorzCenters, 42, 2309);
    AddButton("AlignRightsB", TfrxAlignCommand::AlignRights, 45, 2310);
    addSeparator();
    AddButton("AlignTopsB", TfrxAlignCommand::AlignTops, 46, 2311);
    AddButton("AlignVertCentersB", TfrxAlignCommand::AlignVertCenters, 47, 2312);
    AddButton("AlignBottomsB", TfrxAlignCommand::AlignBottoms, 50, 2313);
    addSeparator();
    AddButton("SpaceHorzB", TfrxAlignCommand::SpaceHorz, 44, 2314);
    AddButton("SpaceVertB", TfrxAlignCommand::SpaceVert, 49, 2315);
    addSeparator();
    AddButton("CenterHorzB", TfrxAlignCommand::CenterHorz, 43, 2316);
    AddButton("CenterVertB", TfrxAlignCommand::CenterVert, 48, 2317);
    addSeparator();
    AddButton("SameWidthB", TfrxAlignCommand::SameWidth, 83, 2318);
    AddButton("SameHeightB", TfrxAlignCommand::SameHeight, 84, 2319);
}

void TfrxAlignPalette::AddButton(const char* name, TfrxAlignCommand command, int image, int hint)
{
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setIcon(DesignerIcon(image));
    button->setToolTip(QString::fromStdString(frxGetResText(hint)));
    button->setAutoRaise(true);
    connect(button, &QToolButton::clicked, this, [this, command] { Run(command); });
    addWidget(button);
    buttons_[static_cast<int>(command)] = button;
}

QToolButton* TfrxAlignPalette::Button(TfrxAlignCommand command) const
{
    return buttons_[static_cast<int>(command)];
}

void TfrxAlignPalette::Run(TfrxAlignCommand command)
{
    if (!designer_)
        return;
    const TfrxAlignArea area = WorkspaceArea ? WorkspaceArea() : TfrxAlignArea();
    if (frxAlignObjects(command, designer_->SelectedObjects(), area))
        designer_->SetModified(true);
}

} // namespace report
