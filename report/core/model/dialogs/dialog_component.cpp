#include "report/core/model/dialogs/dialog_component.h"

#include <cmath>

#include "platform/graphics/canvas.h"
#include "platform/graphics/edges.h"
#include "platform/rtl/sysutils.h"
#include "report/core/model/registries.h"
#include "report/core/model/report.h"
#include "report/core/resources/frx_res.h"

namespace report {

TfrxDialogComponent::TfrxDialogComponent(plat::TComponent* owner) : TfrxReportComponent(owner)
{
    SetStyleFlags(StyleFlags() & ~TfrxStyleFlags(sfPreviewVisible));
    TfrxComponent::SetWidth(28);
    TfrxComponent::SetHeight(28);
}

void TfrxDialogComponent::WriteExtraProperties(TfrxPropWriter& writer)
{
    if (!GetReport()) return;
    writer.WritePropName("pLeft");
    writer.WriteInteger(static_cast<int32_t>(plat::Round(Left())));
    writer.WritePropName("pTop");
    writer.WriteInteger(static_cast<int32_t>(plat::Round(Top())));
}

bool TfrxDialogComponent::ReadExtraProperty(const std::string& name, TfrxPropReader& reader)
{
    if (name == "pLeft") {
        SetLeft(static_cast<double>(reader.ReadInteger()));
        return true;
    }
    if (name == "pTop") {
        SetTop(static_cast<double>(reader.ReadInteger()));
        return true;
    }
    return false;
}

void TfrxDialogComponent::DrawOnCanvas(plat::TCanvas& canvas, double, double, double, double)
{
    SetWidth(28);
    SetHeight(28);
    const int x = static_cast<int>(plat::Round(Left()));
    const int y = static_cast<int>(plat::Round(Top()));
    const plat::TRect square{x, y, static_cast<int>(plat::Round(Left() + 28)), static_cast<int>(plat::Round(Top() + 28))};
    canvas.Brush().SetColor(plat::clBtnFace);
    canvas.FillRect(square);
    plat::TRect edge = square;
    plat::DrawEdge(canvas, edge, plat::EDGE_RAISED, plat::BF_RECT);

    // The class's image from the object registry, when the class is registered there.
    const TfrxObjectCollection& objects = frxGetObjectRegistry();
    for (int i = 0; i < objects.Count(); ++i) {
        const TfrxObjectItem& item = objects.GetItem(i);
        if (item.ClassRef.Meta != metaObject()) continue;
        const TfrxImageList& images = frxGetResources().GetObjectImages();
        if (item.ButtonImageIndex >= 0 && item.ButtonImageIndex < images.Count())
            images.Draw(canvas, square.Left + 6, square.Top + 6, item.ButtonImageIndex);
        break;
    }

    canvas.Font().SetName("Tahoma");
    canvas.Font().SetSize(8);
    canvas.Font().SetColor(plat::clBlack);
    canvas.Font().SetStyle({});
    canvas.Brush().SetColor(plat::clWindow);
    const std::string name = Name();
    const int textX = square.Left - (canvas.TextWidth(name) - 28) / 2;
    canvas.TextOut(textX, square.Bottom + 4, name);
}

} // namespace report
