#pragma once
// TfrxDialogControl: the base of window controls of a dialog page, each wrapping a widget; and the
// hidden parent window that holds wrapped controls without a dialog page.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "report/core/model/component.h"

namespace report {

class TfrxDialogPage;

class TfrxDialogControl : public TfrxReportComponent {
    Q_OBJECT
    Q_PROPERTY(QString Description READ QDescription WRITE SetQDescription)
    Q_PROPERTY(double Left READ Left WRITE SetLeft)
    Q_PROPERTY(double Top READ Top WRITE SetTop)
    Q_PROPERTY(double Width READ Width WRITE SetWidth)
    Q_PROPERTY(double Height READ Height WRITE SetHeight)
    Q_PROPERTY(plat::TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(int GroupIndex READ GroupIndex WRITE SetGroupIndex)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(QString Hint READ QHint WRITE SetQHint)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("Default.GroupIndex", "0")
    Q_CLASSINFO("Default.ParentFont", "True")
    Q_CLASSINFO("Default.Enabled", "True")
    Q_CLASSINFO("Default.ShowHint", "False")
    Q_CLASSINFO("Default.Visible", "True")

public:
    explicit TfrxDialogControl(plat::TComponent* owner);
    ~TfrxDialogControl() override;

    // The wrapped control (owned; none in the base class). A descendant sets it in its constructor
    // and then calls AttachControl.
    QWidget* Control() const { return control_.data(); }
    void SetControl(std::unique_ptr<QWidget> control);

    void SetName(const std::string& value) override;
    std::string BaseName() const override;
    void SetParent(TfrxComponent* parent) override;
    void SetLeft(double value) override;
    void SetTop(double value) override;
    void SetWidth(double value) override;
    void SetHeight(double value) override;
    void SetVisible(bool value) override;
    void SetParentFont(bool value) override;

    bool Enabled() const;
    void SetEnabled(bool v);
    std::string Hint() const;
    void SetHint(const std::string& v);
    FRX_TEXT_PROPERTY_ACCESSORS(Hint)
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool v) { showHint_ = v; }
    // The control's caption text (for descendants that publish it).
    std::string Caption() const;
    void SetCaption(const std::string& v);

    // Called by the dialog page when its window is activated.
    std::function<void(TfrxDialogPage&)> OnActivate;

    // Paints the wrapped control into a bitmap drawn at the absolute position.
    void DrawOnCanvas(plat::TCanvas& canvas, double scaleX, double scaleY, double offsetX, double offsetY) override;

protected:
    void FontChanged() override;

private:
    void AttachWindow();
    // Owned; a window that is destroyed first takes its child widgets with it.
    QPointer<QWidget> control_;
    bool enabledNoControl_ = true;
    std::string hintNoControl_;
    bool showHint_ = false;
};

// The hidden window holding controls that have no dialog page; created on first use.
QWidget* frxParentForm();
// Detaches every control from the hidden window and frees it.
void frxReleaseParentForm();

// Registers the dialog base classes (idempotent; no concrete controls exist in this library).
void frxRegisterDialogClasses();

} // namespace report
