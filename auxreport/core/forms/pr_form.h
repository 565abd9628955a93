#pragma once
// Window bases of the generator. Every window keeps its placement in the settings file under a
// section named after its class; tool windows can be semi-transparent; designer and preview
// windows hand their menu shortcuts over to each other, so only the active one answers them.
//
// Life cycle: AfterCreate (texts of the form's TprMLRes, then LoadFromIni) runs when the form is
// created through prCreateForm, or at the latest when it is first shown; BeforeDestroy
// (SaveToIni) runs when the form is deleted through TprFormPtr or deleteLater, or else from the
// base destructor with the base keys only.
#include <QKeySequence>
#include <QPointer>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/gui/form.h"
#include "platform/rtl/inifiles.h"

class QAction;

namespace auxreport {

class TprForm : public plat::TForm {
    Q_OBJECT
public:
    explicit TprForm(QWidget* parent = nullptr);
    ~TprForm() override;

    // The settings section: the class name (without a C++ namespace).
    std::string SectionName() const;

    void AfterCreate();
    void BeforeDestroy();

    // Window state; for the normal state Left and Top, and for sizeable borders Width and
    // Height (each defaulting to the current value). A minimised form restores nothing.
    virtual void LoadFromIni(plat::TCustomIniFile& ini, const std::string& section);
    virtual void SaveToIni(plat::TCustomIniFile& ini, const std::string& section);

    // While a window waits modally nothing else of the program answers, so it must not be lost
    // from sight: it offers neither minimising nor maximising, whatever its border icons say
    // (they are given back when it is hidden), and one minimised anyway comes back (plat::TForm).
    void setVisible(bool visible) override;

protected:
    virtual void DoAfterCreate();
    virtual void DoBeforeDestroy();
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    // Shown for the first time, a window whose place the settings do not give is centred on the
    // active window (on the screen when there is none). Every window, centred or at its stored
    // place, opens whole on the screen (plat::TForm).
    void SetCentredUnlessStored(bool value) { centreUnlessStored_ = value; }

private:
    void CentreOnActiveWindow();
    bool created_ = false;
    bool saved_ = false;
    bool centreUnlessStored_ = false;
    bool placeRead_ = false;
    bool firstShown_ = false;
    plat::TBorderIcons iconsHeldWhileModal_ = 0; // the icons taken while modal, given back on hiding
    std::string section_; // fixed at AfterCreate (the destructor no longer knows the class)
};

// A control of a window, given its design name as its objectName.
template <class T>
T* prNamed(T* control, const char* name)
{
    control->setObjectName(name);
    return control;
}

struct TprFormDeleter {
    void operator()(TprForm* form) const;
};
template <class T>
using TprFormPtr = std::unique_ptr<T, TprFormDeleter>;

// Runs BeforeDestroy of every form among the owner's children (at any depth): a control that
// owns windows of its own calls it when it goes, so that they keep their settings, which their
// deletion as Qt children would lose. Their SaveToIni must not rely on the owner, which is
// being destroyed.
void prBeforeDestroyChildForms(QObject* owner);

// Creates a form and runs its AfterCreate.
template <class T, class... Args>
TprFormPtr<T> prCreateForm(Args&&... args)
{
    TprFormPtr<T> form(new T(std::forward<Args>(args)...));
    form->AfterCreate();
    return form;
}

// A non-modal tool window serving a control of another window.
class TprToolWindowForm : public TprForm {
    Q_OBJECT
public:
    explicit TprToolWindowForm(QWidget* parent = nullptr);

    int Opacity() const { return opacity_; } // 0 to 255
    int GetOpacity() const;                  // percent
    void SetOpacity(int percent);

    // The control of the window the tool window serves.
    virtual QWidget* GetOwnerControl() = 0;
    // Refreshes the window from the current selection.
    virtual void UpdateInfo() = 0;
    virtual void ActivateFirstControl();

    void setVisible(bool visible) override;

private:
    void ApplyOpacity();
    int opacity_ = 255;
};

// One recorded shortcut of a main-menu item.
struct TprShortCut {
    QPointer<QAction> Item;
    QKeySequence ShortCut;
};
using TprShortCutsList = std::vector<TprShortCut>;

// Base of designer and preview windows: the shortcuts of the main menu (a QMenuBar of the form)
// are recorded after creation, removed while the window is inactive and given back when it is
// activated.
class TprDesignerAndPreviewBaseForm : public TprForm {
    Q_OBJECT
public:
    explicit TprDesignerAndPreviewBaseForm(QWidget* parent = nullptr);

    const TprShortCutsList& ShortCuts() const { return shortCuts_; }
    void ClearShortCuts();
    void RestoreShortCuts();

protected:
    void DoAfterCreate() override;
    void DoBeforeDestroy() override;
    void changeEvent(QEvent* event) override;

private:
    TprShortCutsList shortCuts_;
};

} // namespace auxreport
