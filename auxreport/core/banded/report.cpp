#include "auxreport/core/banded/report.h"

#include "auxreport/core/banded/page.h"
#include "auxreport/core/generation/viewer_forms.h"
#include "platform/component/classes.h"
#include "auxreport/core/generation/band.h"
#include "auxreport/core/util/messages.h"
#include "auxreport/core/util/ui_texts.h"
#include "platform/rtl/sysutils.h"

namespace auxreport {

TprReport::TprReport(plat::TComponent* owner) : TprCustomReport(owner)
{
    prGetScreenPixelsPerInch(screenX_, screenY_);
    if (screenX_ <= 0)
        screenX_ = 96;
    if (screenY_ <= 0)
        screenY_ = 96;
    storedX_ = screenX_;
    storedY_ = screenY_;
}

void TprReport::SetScreenPixelsPerInch(int x, int y)
{
    screenX_ = x > 0 ? x : 96;
    screenY_ = y > 0 ? y : 96;
    for (int i = 0; i < GetPagesCount(); ++i)
        if (auto* page = qobject_cast<TprPage*>(GetPage(i)))
            page->Recalc();
}

std::string TprReport::GetBandClass(TprBandType type)
{
    const std::string name = prBandTypeName(type); // "bthTitle"
    return std::string("Tpr") + static_cast<char>(std::toupper(name[2])) + name.substr(3) + "Band";
}

std::unique_ptr<TprCustomEndPage> TprReport::CreateEndPageFromPage(TprCustomPage* page)
{
    auto* banded = qobject_cast<TprPage*>(page);
    if (!banded)
        return CreateEndPage();
    return std::make_unique<TprEndPage>(this, *banded);
}

std::unique_ptr<TprCustomEndPage> TprReport::CreateEndPage()
{
    return std::make_unique<TprEndPage>(this);
}

TprCustomPage* TprReport::CreatePage()
{
    auto* page = new TprPage(this);
    page->SetReport(this);
    return page;
}

void TprReport::DefineProperties(TprPropertyDefiner& definer)
{
    TprCustomReport::DefineProperties(definer);
    definer.DefineProperty(
        "LOGPIXELSX",
        [this](TprComponentReader& r) {
            const int64_t v = r.ReadInteger();
            storedX_ = v > 0 ? static_cast<int>(v) : screenX_;
        },
        [this](TprComponentWriter& w) { w.WriteInteger(screenX_); }, true);
    definer.DefineProperty(
        "LOGPIXELSY",
        [this](TprComponentReader& r) {
            const int64_t v = r.ReadInteger();
            storedY_ = v > 0 ? static_cast<int>(v) : screenY_;
        },
        [this](TprComponentWriter& w) { w.WriteInteger(screenY_); }, true);
}

void TprReport::ExportPreparedReport()
{
    if (GetEndPagesCount() == 0)
        throw plat::Exception(prLoadStr(-177));
    TprCustomReport::ExportPreparedReport();
}

bool TprReport::SetupExportParams()
{
    // The dialog frees itself when it closes.
    const char* const name = "TprExportParamsForm";
    plat::TComponent* made = plat::IsClassRegistered(name) ? plat::CreateComponent(name, nullptr) : nullptr;
    QObject* form = made && made->Window() ? made->Window() : made;
    auto* editor = dynamic_cast<IprExportParamsEditor*>(form);
    if (!editor) {
        delete made;
        throw plat::Exception("Export parameters form class not found");
    }
    return editor->EditExportParams(this);
}

TprPage* TprReport::GetPage(int index) const
{
    return qobject_cast<TprPage*>(TprCustomReport::GetPage(index));
}

void TprReport::BeforeLoad()
{
    // Every read starts from the screen's density; 0 or none read counts as the screen's.
    storedX_ = screenX_;
    storedY_ = screenY_;
}

void TprReport::AfterLoad()
{
    TprCustomReport::AfterLoad();
    if (storedX_ == screenX_ && storedY_ == screenY_)
        return;
    auto sx = [this](int v) { return plat::MulDiv(v, screenX_, storedX_); };
    auto sy = [this](int v) { return plat::MulDiv(v, screenY_, storedY_); };
    for (int i = 0; i < GetPagesCount(); ++i) {
        for (TprBand* band : GetPage(i)->Bands()) {
            if (auto* h = qobject_cast<TprCustomHBand*>(band))
                h->Height = sy(h->Height);
            else if (auto* v = qobject_cast<TprCustomVBand*>(band))
                v->Width = sx(v->Width);
            for (TprObj* obj : band->Objects()) {
                TprObjRec* r = obj->DRec();
                r->SetRect(sx(r->Left), sy(r->Top), sx(r->Right), sy(r->Bottom));
            }
        }
        GetPage(i)->ArrangeBands();
    }
}

} // namespace auxreport
