#include "report/core/model/objects/dmp_objects.h"

#include <cmath>

#include "platform/rtl/rounding.h"
#include "report/core/model/classes.h"
#include "report/core/model/pages/dmp_page.h"
#include "report/core/model/registries.h"
#include "report/core/resources/frx_res.h"

namespace report {

namespace {

constexpr double kHalfCellWidth = kDMPCellWidth / 2;
constexpr double kHalfCellHeight = kDMPCellHeight / 2;

// Whole cells: to the nearest (a half to the even one) or cut towards zero.
double NearestCells(double value, double cell)
{
    return std::nearbyint(value / cell) * cell;
}

double WholeCells(double value, double cell)
{
    return std::trunc(value / cell) * cell;
}

using plat::RoundInt;

// The styles of the dot-matrix page the object stands on; none elsewhere.
const TfrxDMPPage* DMPPageOf(TfrxComponent& object)
{
    return qobject_cast<const TfrxDMPPage*>(object.GetPage());
}

std::string FontStyleDifference(TfrxDMPFontStyles own, const TfrxDMPFontStyles* reference)
{
    if (reference && *reference == own)
        return {};
    return frxAttr("FontStyle", std::to_string(static_cast<int>(own)));
}

} // namespace

void TfrxDMPFont::Apply(plat::TFont& font, TfrxDMPFontStyles styles)
{
    auto notice = std::move(font.OnChange);
    font.OnChange = nullptr;
    font.SetName("Courier New");
    font.SetSize(12);
    plat::TFontStyles screen;
    if (styles & fsxBold)
        screen |= plat::fsBold;
    if (styles & fsxItalic)
        screen |= plat::fsItalic;
    if (styles & fsxUnderline)
        screen |= plat::fsUnderline;
    font.SetStyle(screen);
    font.OnChange = std::move(notice);
}

// --- text --------------------------------------------------------------------------------------------

TfrxDMPMemoView::TfrxDMPMemoView(plat::TComponent* owner) : TfrxCustomMemoView(owner)
{
    ApplyFixedFont();
    // The base constructor's call could not reach this class's page styles.
    SetParentFont(true);
}

void TfrxDMPMemoView::ApplyFixedFont()
{
    TfrxDMPFont::Apply(*Font(), fontStyle_);
    CharSpacing = 0;
    LineSpacing = 1;
    GapX = 0;
    GapY = 0;
}

void TfrxDMPMemoView::SetFontStyle(TfrxDMPFontStyles styles)
{
    fontStyle_ = styles;
    TfrxCustomMemoView::SetParentFont(false);
    ApplyFixedFont();
}

std::string TfrxDMPMemoView::GetTypeDescription() const
{
    return frxGetResources().Get("obDMPText");
}

void TfrxDMPMemoView::SetLeft(double value)
{
    TfrxCustomMemoView::SetLeft(Align() == baRight ? WholeCells(value, kDMPCellWidth)
                                                   : NearestCells(value, kDMPCellWidth));
}

void TfrxDMPMemoView::SetTop(double value)
{
    TfrxCustomMemoView::SetTop(NearestCells(value, kDMPCellHeight));
}

void TfrxDMPMemoView::SetWidth(double value)
{
    TfrxCustomMemoView::SetWidth(NearestCells(value, kDMPCellWidth));
}

void TfrxDMPMemoView::SetHeight(double value)
{
    TfrxCustomMemoView::SetHeight(NearestCells(value, kDMPCellHeight));
}

void TfrxDMPMemoView::SetParentFont(bool value)
{
    TfrxCustomMemoView::SetParentFont(value);
    if (const TfrxDMPPage* page = value ? DMPPageOf(*this) : nullptr)
        fontStyle_ = page->FontStyle();
    ApplyFixedFont();
}

void TfrxDMPMemoView::PaintFrame()
{
    const int x = DrawX, y = DrawY, x1 = DrawX1, y1 = DrawY1;
    DrawX = RoundInt((AbsLeft() - kHalfCellWidth) * DrawScaleX + DrawOffsetX);
    DrawY = RoundInt((AbsTop() - kHalfCellHeight) * DrawScaleY + DrawOffsetY);
    DrawX1 = RoundInt((AbsLeft() + Width() + kHalfCellWidth) * DrawScaleX + DrawOffsetX);
    DrawY1 = RoundInt((AbsTop() + Height() + kHalfCellHeight) * DrawScaleY + DrawOffsetY);
    TfrxCustomMemoView::PaintFrame();
    DrawX = x, DrawY = y, DrawX1 = x1, DrawY1 = y1;
}

double TfrxDMPMemoView::CalcHeight()
{
    return NearestCells(TfrxCustomMemoView::CalcHeight(), kDMPCellHeight);
}

double TfrxDMPMemoView::CalcWidth()
{
    return NearestCells(TfrxCustomMemoView::CalcWidth(), kDMPCellWidth);
}

std::string TfrxDMPMemoView::DiffAttributes(TfrxComponent* reference)
{
    const auto* other = qobject_cast<TfrxDMPMemoView*>(reference);
    return TfrxCustomMemoView::DiffAttributes(reference) +
           FontStyleDifference(fontStyle_, other ? &other->fontStyle_ : nullptr);
}

bool TfrxDMPMemoView::IsPropStored(std::string_view name) const
{
    if (name == "FontStyle")
        return !ParentFont();
    return TfrxCustomMemoView::IsPropStored(name);
}

// --- lines -------------------------------------------------------------------------------------------

TfrxDMPLineView::TfrxDMPLineView(plat::TComponent* owner) : TfrxCustomLineView(owner)
{
    SetParentFont(true);
}

void TfrxDMPLineView::SetFontStyle(TfrxDMPFontStyles styles)
{
    fontStyle_ = styles;
    TfrxCustomLineView::SetParentFont(false);
}

std::string TfrxDMPLineView::GetTypeDescription() const
{
    return frxGetResources().Get("obDMPLine");
}

void TfrxDMPLineView::SetLeft(double value)
{
    // Lines run through the middle of the cells.
    double left;
    if (value < 0)
        left = WholeCells(value, kDMPCellWidth) - kHalfCellWidth;
    else if (Align() == baRight)
        left = NearestCells(value, kDMPCellWidth) - kHalfCellWidth;
    else
        left = WholeCells(value, kDMPCellWidth) + kHalfCellWidth;
    TfrxCustomLineView::SetLeft(left);
}

void TfrxDMPLineView::SetTop(double value)
{
    TfrxCustomLineView::SetTop(WholeCells(value, kDMPCellHeight) + kHalfCellHeight);
}

void TfrxDMPLineView::SetWidth(double value)
{
    TfrxCustomLineView::SetWidth(Align() == baWidth ? WholeCells(value, kDMPCellWidth)
                                                    : NearestCells(value, kDMPCellWidth));
}

void TfrxDMPLineView::SetParentFont(bool value)
{
    TfrxCustomLineView::SetParentFont(value);
    if (const TfrxDMPPage* page = value ? DMPPageOf(*this) : nullptr)
        fontStyle_ = page->FontStyle();
}

std::string TfrxDMPLineView::DiffAttributes(TfrxComponent* reference)
{
    const auto* other = qobject_cast<TfrxDMPLineView*>(reference);
    return TfrxCustomLineView::DiffAttributes(reference) +
           FontStyleDifference(fontStyle_, other ? &other->fontStyle_ : nullptr);
}

bool TfrxDMPLineView::IsPropStored(std::string_view name) const
{
    if (name == "FontStyle")
        return !ParentFont();
    return TfrxCustomLineView::IsPropStored(name);
}

// --- commands ---------------------------------------------------------------------------------------

std::string TfrxDMPCommand::GetTypeDescription() const
{
    return frxGetResources().Get("obDMPCmd");
}

void TfrxDMPCommand::SetLeft(double value)
{
    TfrxView::SetLeft(NearestCells(value, kDMPCellWidth));
}

void TfrxDMPCommand::SetTop(double value)
{
    TfrxView::SetTop(NearestCells(value, kDMPCellHeight));
}

std::string TfrxDMPCommand::DiffAttributes(TfrxComponent* reference)
{
    std::string text = TfrxView::DiffAttributes(reference);
    const auto* other = qobject_cast<TfrxDMPCommand*>(reference);
    if (!other || other->command_ != command_)
        text += frxAttr("Command", command_);
    return text;
}

// --- registration ------------------------------------------------------------------------------------

void frxRegisterDMPClasses()
{
    frxRegisterClass<TfrxDMPPage>();
    TfrxObjectCollection& objects = frxGetObjectRegistry();
    objects.RegisterObject(frxClassOf<TfrxDMPMemoView>(), nullptr, {}, {}, 0, 2, frxDMPPageMask);
    objects.RegisterObject(frxClassOf<TfrxDMPLineView>(), nullptr, {}, {}, 0, 5, frxDMPPageMask);
    objects.RegisterObject(frxClassOf<TfrxDMPCommand>(), nullptr, {}, {}, 0, 21, frxDMPPageMask);
}

void frxUnregisterDMPClasses()
{
    TfrxObjectCollection& objects = frxGetObjectRegistry();
    objects.UnregisterObject(frxClassOf<TfrxDMPMemoView>());
    objects.UnregisterObject(frxClassOf<TfrxDMPLineView>());
    objects.UnregisterObject(frxClassOf<TfrxDMPCommand>());
    plat::UnRegisterClass("TfrxDMPPage");
}

} // namespace report
