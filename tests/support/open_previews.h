#pragma once
// The report previews open on the screen (their windows shown, a report in each). Header only:
// its includers link the report library.
#include <QApplication>
#include <vector>

#include "report/core/preview/preview_form.h"

namespace testsupport {

inline std::vector<report::TfrxPreviewForm*> OpenPreviews()
{
    std::vector<report::TfrxPreviewForm*> open;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<report::TfrxPreviewForm*>(window); form && form->isVisible() && form->Report())
            open.push_back(form);
    return open;
}

} // namespace testsupport
