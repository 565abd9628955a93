#include "platform/graphics/color_idents.h"

#include <array>
#include <utility>

#include "platform/rtl/strings.h"

namespace plat {

namespace {

struct TColorIdent {
    const char* name;
    TColor value;
};

constexpr std::array kIdents = {
    TColorIdent{"clBlack", clBlack}, TColorIdent{"clMaroon", clMaroon}, TColorIdent{"clGreen", clGreen},
    TColorIdent{"clOlive", clOlive}, TColorIdent{"clNavy", clNavy}, TColorIdent{"clPurple", clPurple},
    TColorIdent{"clTeal", clTeal}, TColorIdent{"clGray", clGray}, TColorIdent{"clSilver", clSilver},
    TColorIdent{"clRed", clRed}, TColorIdent{"clLime", clLime}, TColorIdent{"clYellow", clYellow},
    TColorIdent{"clBlue", clBlue}, TColorIdent{"clFuchsia", clFuchsia}, TColorIdent{"clAqua", clAqua},
    TColorIdent{"clWhite", 0xFFFFFF}, TColorIdent{"clMoneyGreen", 0xC0DCC0},
    TColorIdent{"clSkyBlue", 0xF0CAA6}, TColorIdent{"clCream", 0xF0FBFF},
    TColorIdent{"clMedGray", 0xA4A0A0}, TColorIdent{"clScrollBar", clScrollBar},
    TColorIdent{"clBackground", clBackground}, TColorIdent{"clActiveCaption", clActiveCaption},
    TColorIdent{"clInactiveCaption", clInactiveCaption}, TColorIdent{"clMenu", clMenu},
    TColorIdent{"clWindow", clWindow}, TColorIdent{"clWindowFrame", clWindowFrame},
    TColorIdent{"clMenuText", clMenuText}, TColorIdent{"clWindowText", clWindowText},
    TColorIdent{"clCaptionText", clCaptionText}, TColorIdent{"clActiveBorder", clActiveBorder},
    TColorIdent{"clInactiveBorder", clInactiveBorder}, TColorIdent{"clAppWorkSpace", clAppWorkSpace},
    TColorIdent{"clHighlight", clHighlight}, TColorIdent{"clHighlightText", clHighlightText},
    TColorIdent{"clBtnFace", clBtnFace}, TColorIdent{"clBtnShadow", clBtnShadow},
    TColorIdent{"clGrayText", clGrayText}, TColorIdent{"clBtnText", clBtnText},
    TColorIdent{"clInactiveCaptionText", clInactiveCaptionText},
    TColorIdent{"clBtnHighlight", clBtnHighlight}, TColorIdent{"cl3DDkShadow", cl3DDkShadow},
    TColorIdent{"cl3DLight", cl3DLight}, TColorIdent{"clInfoText", clInfoText},
    TColorIdent{"clInfoBk", clInfoBk}, TColorIdent{"clHotLight", clHotLight},
    TColorIdent{"clGradientActiveCaption", clGradientActiveCaption},
    TColorIdent{"clGradientInactiveCaption", clGradientInactiveCaption},
    TColorIdent{"clMenuHighlight", clMenuHighlight}, TColorIdent{"clMenuBar", clMenuBar},
    TColorIdent{"clNone", 0x1FFFFFFF}, TColorIdent{"clDefault", 0x20000000},
};

} // namespace

std::optional<TColor> IdentToColor(std::string_view ident)
{
    for (const TColorIdent& c : kIdents)
        if (SameText(ident, c.name))
            return c.value;
    return std::nullopt;
}

std::string ColorToIdent(TColor color)
{
    for (const TColorIdent& c : kIdents)
        if (c.value == color)
            return c.name;
    return {};
}

std::vector<std::string> GetColorIdents()
{
    std::vector<std::string> names;
    for (const TColorIdent& c : kIdents)
        names.emplace_back(c.name);
    return names;
}

} // namespace plat
