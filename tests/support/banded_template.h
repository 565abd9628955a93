#pragma once
// A small banded template of the auxiliary generator, for the tests of its designer and of the
// windows beside it: a title band and a summary band holding the memos "Nazwa" and "Ilość".
// Header only: the tests that include it link the generator's core.
#include <QRect>
#include <utility>

#include "auxreport/core/banded/memo.h"
#include "auxreport/core/banded/page.h"
#include "auxreport/core/banded/report.h"
#include "auxreport/core/forms/menu_routines.h"
#include "platform/component/classes.h"

namespace testsupport {

inline void BuildBandedTemplate(auxreport::TprReport& report)
{
    using namespace auxreport;
    report.ClearTemplate();
    TprCustomPage* page = report.InsertPage(0);
    page->SetName("Page1");
    auto add = [&](TprBandType type, int height) {
        auto* band = qobject_cast<TprBand*>(plat::CreateComponent(TprReport::GetBandClass(type), &report));
        band->SetName(prMakeUniqueComponentName(band));
        band->SetPage(page);
        if (auto* h = qobject_cast<TprCustomHBand*>(band))
            h->Height = height;
        return band;
    };
    add(bthTitle, 40);
    TprBand* summary = add(bthSummary, 60);
    const std::pair<QRect, const char*> memos[] = {{QRect(10, 10, 120, 24), "Nazwa"},
                                                   {QRect(200, 10, 90, 24), "Ilość"}};
    for (const auto& [r, text] : memos) {
        auto* memo = new TprMemoObj(&report);
        memo->SetName(prMakeUniqueComponentName(memo));
        memo->SetBand(summary);
        memo->DRec()->SetRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
        memo->DefaultMemoVersion()->Memo.Lines = {text};
    }
    page->ArrangeBands();
    report.SetTemplateModified(false);
}

} // namespace testsupport
