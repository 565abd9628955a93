#include "auxreport/designer/objects_props_form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <map>

#include "auxreport/core/generation/band.h"
#include "auxreport/core/generation/custom_report.h"
#include "auxreport/core/generation/report_obj.h"
#include "auxreport/core/model/registries.h"
#include "auxreport/core/util/ui_texts.h"
#include "auxreport/designer/custom_designer_box.h"
#include "auxreport/designer/custom_designer_panel.h"
#include "auxreport/designer/band_editor.h"
#include "auxreport/designer/object_editors.h"
#include "auxreport/designer/props_form.h"
#include "platform/component/classes.h"
#include "platform/rtl/strings.h"

namespace auxreport {

namespace {

std::map<std::string, TprPropsFormFactory>& PropsForms()
{
    static std::map<std::string, TprPropsFormFactory> forms;
    return forms;
}

// The designer's own forms, registered on first use.
void RegisterDesignerForms()
{
    static const bool registered = [] {
        prRegisterObjectEditors();
        prRegisterBandEditor();
        return true;
    }();
    (void)registered;
}

// The window's caption for one selected component.
std::string ComponentCaption(TprDesignComponent* component)
{
    if (auto* object = dynamic_cast<TprObj*>(component)) {
        std::string text;
        object->GetDesc(text);
        return text;
    }
    if (auto* band = dynamic_cast<TprBand*>(component))
        return band->GetCaption();
    return plat::RegisteredClassName(component);
}

} // namespace

void prRegisterPropsForm(const std::string& className, TprPropsFormFactory factory)
{
    PropsForms()[className] = std::move(factory);
}

std::unique_ptr<TprPropsForm> prCreatePropsForm(const std::string& className, QWidget* parent,
                                                TprCustomDesignerPanel* panel)
{
    RegisterDesignerForms();
    const auto it = PropsForms().find(className);
    if (it == PropsForms().end())
        return nullptr;
    std::unique_ptr<TprPropsForm> form = it->second(parent, panel);
    form->setObjectName(QString::fromStdString(className));
    return form;
}

std::string prGetPropsFormClass(const TprCustomDesignerPanel* panel, const std::string& componentClassName)
{
    RegisterDesignerForms();
    const std::string name = prDesignerFormClassName(panel->GetReport(), componentClassName);
    return PropsForms().count(name) ? name : std::string();
}

// ---- TprObjectsPropsForm ----

TprObjectsPropsForm::TprObjectsPropsForm(TprCustomDesignerPanel* panel) : TprCustomObjectsPropsForm(panel)
{
    setObjectName("TprObjectsPropsForm");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    client_ = new QWidget(this);
    client_->setObjectName("Client");
    auto* clientLayout = new QVBoxLayout(client_);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    empty_ = new QLabel("No objects selected or unaible to show properties of selected objects", client_);
    empty_->setWordWrap(true);
    empty_->setAlignment(Qt::AlignCenter);
    clientLayout->addWidget(empty_);
    layout->addWidget(client_, 1);
    auto* buttons = new QWidget(this);
    buttons->setObjectName("PButtons");
    buttons->setFixedWidth(90);
    const struct { const char* name; const char* caption; int top; } defs[] = {
        {"bOK", "OK", 8}, {"bCancel", "Cancel", 40}, {"bApply", "Apply", 72}};
    QPushButton* made[3];
    for (int i = 0; i < 3; ++i) {
        made[i] = new QPushButton(defs[i].caption, buttons);
        made[i]->setObjectName(defs[i].name);
        made[i]->setGeometry(8, defs[i].top, 75, 25);
    }
    layout->addWidget(buttons);
    connect(made[0], &QPushButton::clicked, this, [this] {
        ApplyClick();
        close();
    });
    connect(made[1], &QPushButton::clicked, this, [this] {
        if (form_)
            form_->Cancel();
        close();
    });
    connect(made[2], &QPushButton::clicked, this, [this] { ApplyClick(); });
    // The window sees these keys before its controls: Esc closes, Ctrl+Enter and Alt+Enter
    // apply and give the focus back to the designer.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this, [this] { close(); });
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    for (const QKeyCombination key :
         {QKeyCombination(Qt::ControlModifier, Qt::Key_Return), QKeyCombination(Qt::ControlModifier, Qt::Key_Enter),
          QKeyCombination(Qt::AltModifier, Qt::Key_Return), QKeyCombination(Qt::AltModifier, Qt::Key_Enter)}) {
        auto* apply = new QShortcut(QKeySequence(key), this, [this] {
            ApplyClick();
            DesignerPanel()->setFocus();
        });
        apply->setContext(Qt::WidgetWithChildrenShortcut);
    }
    resize(538, 173);
}

TprObjectsPropsForm::~TprObjectsPropsForm() = default;

void TprObjectsPropsForm::UpdateInfo()
{
    if (applying_)
        return;
    TprCustomDesignerPanel* panel = DesignerPanel();
    const int count = panel->GetSelectedCount();
    std::string formClass;
    if (count > 0) {
        const std::string first = plat::RegisteredClassName(panel->GetSelectedObject(0));
        bool same = true;
        for (int i = 1; i < count && same; ++i)
            same = plat::SameText(plat::RegisteredClassName(panel->GetSelectedObject(i)), first);
        if (same)
            formClass = prGetPropsFormClass(panel, first);
    }
    if (form_ && formClass != formClass_) {
        form_.reset();
        formClass_.clear();
    }
    if (!formClass.empty() && !form_) {
        form_ = prCreatePropsForm(formClass, client_, panel);
        formClass_ = formClass;
        client_->layout()->addWidget(form_.get());
    }
    empty_->setVisible(!form_);
    // The caption names the selection while a form is hosted for it, and is empty otherwise.
    if (!form_) {
        setWindowTitle(QString());
        return;
    }
    setWindowTitle(count == 1 ? QString::fromStdString(ComponentCaption(panel->GetSelectedObject(0)))
                              : QString::asprintf("%d objects selected", count));
    form_->show();
    form_->LoadFromSelection();
}

void TprObjectsPropsForm::ActivateFirstControl()
{
    if (form_)
        form_->ActivateFirstControl();
    else
        TprCustomObjectsPropsForm::ActivateFirstControl();
}

void TprObjectsPropsForm::ApplyClick()
{
    if (!form_)
        return;
    form_->Apply();
    // The hosted form already shows what it wrote: the refresh that follows skips this window.
    applying_ = true;
    ApplyObjectsProps();
    applying_ = false;
}

} // namespace auxreport
