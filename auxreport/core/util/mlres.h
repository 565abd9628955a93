#pragma once
// Binds captions and hints of a form's controls to numbered UI texts: each link names a
// control (any QObject of the form) and, per published string property, the text number.
// ApplyTexts sets every property whose text is not empty; names the control's class does not
// publish, and properties that are not strings, are skipped. A link is dropped when its
// control is destroyed.
#include <QObject>
#include <QPointer>
#include <string>
#include <vector>

#include "platform/component/component.h"

namespace auxreport {

struct TprMLResProp {
    std::string PropName;
    int ResID = 0;
};

struct TprMLResLink {
    QPointer<QObject> Component;
    std::vector<TprMLResProp> Props;
};

class TprMLRes : public plat::TComponent {
    Q_OBJECT
public:
    explicit TprMLRes(plat::TComponent* owner = nullptr) : plat::TComponent(owner) {}

    // Adds a property binding, creating the component's link when it has none.
    void AddLink(QObject* component, const std::string& propName, int resId);
    const std::vector<TprMLResLink>& ResLinks() const { return links_; }
    int IndexOfComponent(const QObject* component) const;

    void ApplyTexts();

private:
    void ComponentDestroyed(QObject* component);

    std::vector<TprMLResLink> links_;
};

} // namespace auxreport
