#pragma once
// The forms and controls scripts build: components whose window is a Qt widget, with the
// property names scripts use (Caption, Left, Text, Checked, ItemIndex, ModalResult, ...) and
// their events as signals for the script event adapters.
//
// A control shows in the window of its Parent; an owner frees what it owns, as components do.
// A control ends with its widget: the widget of a control put on a form or panel ends with that
// form's or panel's, and so the control does too, as a window's controls end with it (its script
// handle at once, the control itself when the window system gets its turn again). A button whose ModalResult is not mrNone sets the modal result of the
// form it is on when clicked, which ends that form's ShowModal.
//
// A script that frees a control or form in the middle of an event (a change handler that frees
// its form, a form's OnShow that frees the form) frees it once the event's work is done
// (TControl::FreeByScript).
//
// A form's own events: OnCreate once, the first time its window is shown (before OnShow; a
// script can give a form handlers only once it is made); OnActivate each time its window becomes
// the active window, OnDeactivate each time it stops being it (another window takes it over, or
// the form is hidden: after OnHide); OnDestroy once, when the form is freed (a script's Free,
// its owner, or the caFree of its OnClose), while it and its controls are still whole. An error
// of OnDestroy does not stop the freeing: it goes to the application's error handling.
//
// A form the user closes (Escape in a modal form, its close button, Alt+F4: any close the window
// system asks for, not the script's own Close) stops the script whose handler of an event of the
// form, or of one of its controls, runs under it at that moment, as Escape stops a report's run
// in its preview: a handler that waits in a loop (Application.ProcessMessages) for the user does
// not outlive its window.
#include <QImage>
#include <QPointer>
#include <QString>
#include <memory>
#include <utility>

#include "platform/component/component.h"
#include "platform/gui/form.h"

class QAbstractButton;
class QWidget;

namespace plat {
class TCanvas;
}

namespace script {

class TWinControl;

class TControl : public plat::TComponent {
    Q_OBJECT
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_PROPERTY(int Top READ Top WRITE SetTop)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)

public:
    ~TControl() override;
    QWidget* Widget() const;

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int v);
    void SetTop(int v);
    void SetWidth(int v);
    void SetHeight(int v);
    void SetBounds(int left, int top, int width, int height);
    bool Enabled() const;
    void SetEnabled(bool v);
    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    QString Hint() const;
    void SetHint(const QString& v);

    TWinControl* Parent() const { return parent_.data(); }
    void SetParent(TWinControl* parent);

    // How a script frees a control: at once, or, inside a handler of an event (of this control or
    // any other), given up at once (its handle ends, its events reach no script, a modal wait on
    // it ends) and freed when the window system's work on the event is done.
    static void FreeByScript(void* control);

signals:
    void OnClick(QObject* sender);
    void OnDblClick(QObject* sender);
    void OnMouseDown(QObject* sender, int button, int shift, int x, int y);
    void OnMouseMove(QObject* sender, int shift, int x, int y);
    void OnMouseUp(QObject* sender, int button, int shift, int x, int y);
    void OnResize(QObject* sender);
    void OnCanResize(QObject* sender, int& newWidth, int& newHeight, bool& resize);

protected:
    TControl(plat::TComponent* owner, QWidget* widget);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void Click() { emit OnClick(this); }

    // Marks the control as on its way out; false when it already was.
    bool StartFreeing() { return !std::exchange(freeing_, true); }

private:
    QPointer<TWinControl> parent_;
    QMetaObject::Connection widgetEnd_; // the control ends with its widget
    bool visible_ = true;
    bool freeing_ = false; // a script's Free or the destructor has begun with it
};

class TWinControl : public TControl {
    Q_OBJECT
public:
    void SetFocus();
signals:
    void OnEnter(QObject* sender);
    void OnExit(QObject* sender);
    void OnKeyDown(QObject* sender, int& key, int shift);
    void OnKeyPress(QObject* sender, QString& key);
    void OnKeyUp(QObject* sender, int& key, int shift);

protected:
    using TControl::TControl;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class TCustomControl : public TWinControl {
    Q_OBJECT
public:
    explicit TCustomControl(plat::TComponent* owner = nullptr);

protected:
    using TWinControl::TWinControl;
};

class TGraphicControl : public TControl {
    Q_OBJECT
public:
    explicit TGraphicControl(plat::TComponent* owner = nullptr);

protected:
    using TControl::TControl;
};

// A control with a caption.
#define VK_CAPTIONED Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)

class TLabel : public TGraphicControl {
    Q_OBJECT
    VK_CAPTIONED
public:
    explicit TLabel(plat::TComponent* owner = nullptr);
    QString Caption() const;
    void SetCaption(const QString& v);
};

class TGroupBox : public TCustomControl {
    Q_OBJECT
    VK_CAPTIONED
public:
    explicit TGroupBox(plat::TComponent* owner = nullptr);
    QString Caption() const;
    void SetCaption(const QString& v);
};

class TPanel : public TCustomControl {
    Q_OBJECT
    VK_CAPTIONED
public:
    explicit TPanel(plat::TComponent* owner = nullptr);
    QString Caption() const;
    void SetCaption(const QString& v);
};

// A push, check or radio button: its caption is the button's text, and a click of the user
// reaches Clicked.
class TButtonControl : public TWinControl {
    Q_OBJECT
    VK_CAPTIONED
public:
    QString Caption() const;
    void SetCaption(const QString& v);

protected:
    TButtonControl(plat::TComponent* owner, QAbstractButton* button);
    virtual void Clicked() { TControl::Click(); }
    // The check and radio buttons publish these.
    bool Checked() const;
    void SetChecked(bool v);
};

class TButton : public TButtonControl {
    Q_OBJECT
    Q_PROPERTY(int ModalResult READ ModalResult WRITE SetModalResult)
    Q_PROPERTY(bool Default READ Default WRITE SetDefault)
    Q_PROPERTY(bool Cancel READ Cancel WRITE SetCancel)
public:
    explicit TButton(plat::TComponent* owner = nullptr);
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int v) { modalResult_ = v; }
    bool Default() const;
    void SetDefault(bool v);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool v) { cancel_ = v; }
    // Clicks the button as the user would.
    void Click();

private:
    void Clicked() override;
    int modalResult_ = 0;
    bool cancel_ = false;
};

class TCheckBox : public TButtonControl {
    Q_OBJECT
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)
public:
    explicit TCheckBox(plat::TComponent* owner = nullptr);
    using TButtonControl::Checked;
    using TButtonControl::SetChecked;
};

class TRadioButton : public TButtonControl {
    Q_OBJECT
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)
public:
    explicit TRadioButton(plat::TComponent* owner = nullptr);
    using TButtonControl::Checked;
    using TButtonControl::SetChecked;
};

class TEdit : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText)
public:
    explicit TEdit(plat::TComponent* owner = nullptr);
    QString Text() const;
    void SetText(const QString& v);
signals:
    void OnChange(QObject* sender);
};

class TMemo : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText)
public:
    explicit TMemo(plat::TComponent* owner = nullptr);
    QString Text() const;
    void SetText(const QString& v);
signals:
    void OnChange(QObject* sender);
};

class TCustomComboBox : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText)
public:
    explicit TCustomComboBox(plat::TComponent* owner = nullptr);
    QString Text() const;
    void SetText(const QString& v);
    int ItemIndex() const;
    void SetItemIndex(int v);
    bool DroppedDown() const;
    void SetDroppedDown(bool v);
    // The items, one per line.
    QString ItemsText() const;
    void SetItemsText(const QString& v);
signals:
    void OnChange(QObject* sender);
    void OnDropDown(QObject* sender);
    void OnCloseUp(QObject* sender);
};

class TComboBox : public TCustomComboBox {
    Q_OBJECT
public:
    using TCustomComboBox::TCustomComboBox;
};

class TCustomListBox : public TWinControl {
    Q_OBJECT
public:
    explicit TCustomListBox(plat::TComponent* owner = nullptr);
    int ItemIndex() const;
    void SetItemIndex(int v);
    int SelCount() const;
    bool Selected(int index) const;
    void SetSelected(int index, bool v);
    QString ItemsText() const;
    void SetItemsText(const QString& v);
};

class TListBox : public TCustomListBox {
    Q_OBJECT
public:
    using TCustomListBox::TCustomListBox;
};

class TScrollingWinControl : public TWinControl {
    Q_OBJECT
protected:
    using TWinControl::TWinControl;
};

class TScrollBox : public TScrollingWinControl {
    Q_OBJECT
public:
    explicit TScrollBox(plat::TComponent* owner = nullptr);
};

// The window of a script's form: a platform form that reports its events to the component.
class TfsFormWindow;

class TCustomForm : public TScrollingWinControl {
    Q_OBJECT
    VK_CAPTIONED
    Q_PROPERTY(int ClientWidth READ ClientWidth WRITE SetClientWidth)
    Q_PROPERTY(int ClientHeight READ ClientHeight WRITE SetClientHeight)
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE SetBorderStyle)
public:
    explicit TCustomForm(plat::TComponent* owner = nullptr);
    ~TCustomForm() override;
    plat::TForm& Form() const;
    QString Caption() const;
    void SetCaption(const QString& v);
    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientWidth(int v);
    void SetClientHeight(int v);
    int BorderStyle() const;
    void SetBorderStyle(int v);
    int ModalResult() const;
    void SetModalResult(int v);
    int ShowModal();
    void Close();
    // The drawing surface of the form's client area. What is drawn on it stays until drawn
    // over, and shows under the form's controls each time the form is painted (after OnPaint).
    plat::TCanvas& Canvas();
    // The form that shows a control, or nullptr.
    static TCustomForm* FormOf(TControl* control);
    // Runs OnDestroy, the first time only.
    void DoDestroy();

signals:
    void OnActivate(QObject* sender);
    void OnCreate(QObject* sender);
    void OnDestroy(QObject* sender);
    void OnDeactivate(QObject* sender);
    void OnHide(QObject* sender);
    void OnPaint(QObject* sender);
    void OnShow(QObject* sender);
    void OnClose(QObject* sender, int& action);
    void OnCloseQuery(QObject* sender, bool& canClose);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Grows the surface to the client area, keeping what was drawn.
    void FitSurface();
    // The window became the active one, or stopped being it.
    void SetActive(bool active);
    // Stops the scripts whose handlers of events of this form or of its controls are running.
    void StopHandlersUnder();
    QImage surface_;
    std::unique_ptr<plat::TCanvas> canvas_;
    bool created_ = false;   // OnCreate has run
    bool destroyed_ = false; // OnDestroy has run
    bool active_ = false;    // OnActivate has run and OnDeactivate not since
    bool closeAsked_ = false; // a close event is being handled
    bool closing_ = false;    // the script's own Close runs
};

class TForm : public TCustomForm {
    Q_OBJECT
public:
    using TCustomForm::TCustomForm;
    // OnDestroy runs while the form is still a TForm to its handler.
    ~TForm() override;
};

class TDataModule : public plat::TComponent {
    Q_OBJECT
public:
    using plat::TComponent::TComponent;
};

// The application as scripts see it.
class TApplication : public plat::TComponent {
    Q_OBJECT
public:
    using plat::TComponent::TComponent;
    static TApplication* Instance();
    std::string ExeName() const;
    void Minimize();
    void Restore();
    void ProcessMessages();
};

} // namespace script
