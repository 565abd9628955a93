#pragma once
// A link through which a window that shows a report hears of changes to the report's template
// or prepared pages.
#include <functional>

namespace auxreport {

class TprDesignComponent;

class TprNotifyLink {
public:
    std::function<void(TprDesignComponent* sender)> OnNotify;

    void Notify(TprDesignComponent* component)
    {
        if (OnNotify)
            OnNotify(component);
    }
};

} // namespace auxreport
