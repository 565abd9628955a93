#pragma once
// The dialog page (a window with controls shown to the user before or during a run) and the data
// page (the design surface of the report's data components).
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/rtl/variant.h"

#include "report/core/model/component.h"
#include "report/core/model/dialogs/dialog_form.h"

namespace report {

class TfrxDialogPage : public TfrxPage {
    Q_OBJECT
    Q_PROPERTY(report::TfrxDialogPage::TFormBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(QString Caption READ QCaption WRITE SetQCaption)
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_CLASSINFO("Type.Color", "TColor")
    Q_PROPERTY(double Height READ Height WRITE SetHeight)
    Q_PROPERTY(double ClientHeight READ ClientHeight WRITE SetClientHeight)
    Q_PROPERTY(double Left READ Left WRITE SetLeft)
    Q_PROPERTY(report::TfrxDialogPage::TPosition Position READ Position WRITE SetPosition)
    Q_PROPERTY(double Top READ Top WRITE SetTop)
    Q_PROPERTY(double Width READ Width WRITE SetWidth)
    Q_PROPERTY(double ClientWidth READ ClientWidth WRITE SetClientWidth)
    Q_PROPERTY(report::TfrxDialogPage::TWindowState WindowState READ WindowState WRITE SetWindowState)
    Q_PROPERTY(QString OnActivate READ QOnActivate WRITE SetQOnActivate)
    Q_CLASSINFO("Type.OnActivate", "TfrxNotifyEvent")
    Q_PROPERTY(QString OnClick READ QOnClick WRITE SetQOnClick)
    Q_CLASSINFO("Type.OnClick", "TfrxNotifyEvent")
    Q_PROPERTY(QString OnCloseQuery READ QOnCloseQuery WRITE SetQOnCloseQuery)
    Q_CLASSINFO("Type.OnCloseQuery", "TfrxCloseQueryEvent")
    Q_PROPERTY(QString OnDeactivate READ QOnDeactivate WRITE SetQOnDeactivate)
    Q_CLASSINFO("Type.OnDeactivate", "TfrxNotifyEvent")
    Q_PROPERTY(QString OnHide READ QOnHide WRITE SetQOnHide)
    Q_CLASSINFO("Type.OnHide", "TfrxNotifyEvent")
    Q_PROPERTY(QString OnKeyDown READ QOnKeyDown WRITE SetQOnKeyDown)
    Q_CLASSINFO("Type.OnKeyDown", "TfrxKeyEvent")
    Q_PROPERTY(QString OnKeyPress READ QOnKeyPress WRITE SetQOnKeyPress)
    Q_CLASSINFO("Type.OnKeyPress", "TfrxKeyPressEvent")
    Q_PROPERTY(QString OnKeyUp READ QOnKeyUp WRITE SetQOnKeyUp)
    Q_CLASSINFO("Type.OnKeyUp", "TfrxKeyEvent")
    Q_PROPERTY(QString OnShow READ QOnShow WRITE SetQOnShow)
    Q_CLASSINFO("Type.OnShow", "TfrxNotifyEvent")
    Q_PROPERTY(QString OnResize READ QOnResize WRITE SetQOnResize)
    Q_CLASSINFO("Type.OnResize", "TfrxNotifyEvent")
    Q_CLASSINFO("Default.BorderStyle", "bsSizeable")
    Q_CLASSINFO("Default.Color", "-2147483633")
    Q_CLASSINFO("Default.Position", "poScreenCenter")
    Q_CLASSINFO("Default.WindowState", "wsNormal")

public:
    enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
    Q_ENUM(TFormBorderStyle)
    enum TPosition {
        poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter,
        poMainFormCenter, poOwnerFormCenter
    };
    Q_ENUM(TPosition)
    enum TWindowState { wsNormal, wsMinimized, wsMaximized };
    Q_ENUM(TWindowState)

    explicit TfrxDialogPage(plat::TComponent* owner);
    ~TfrxDialogPage() override;

    TfrxDialogForm* Form() const { return form_.get(); }
    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle v) { borderStyle_ = v; }
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& v);
    FRX_TEXT_PROPERTY_ACCESSORS(Caption)
    plat::TColor Color() const { return color_; }
    void SetColor(plat::TColor v);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition v) { position_ = v; }
    TWindowState WindowState() const { return windowState_; }
    void SetWindowState(TWindowState v) { windowState_ = v; }

    void SetLeft(double value) override;
    void SetTop(double value) override;
    void SetWidth(double value) override;
    void SetHeight(double value) override;
    double ClientWidth() const;
    void SetClientWidth(double value);
    double ClientHeight() const;
    void SetClientHeight(double value);
    int ModalResult() const { return form_->ModalResult(); }
    void SetModalResult(int v) { form_->SetModalResult(v); }

    // Shows the window modally with the page's script events; the modal result.
    int ShowModal();
    // The page's bounds := the window's.
    void UpdateBounds();

    // Runs a script event of the page (set by the report's script); params in, results out.
    using TScriptCall = std::function<void(TfrxDialogPage& page, const std::string& event, std::vector<plat::Variant>& params)>;
    static TScriptCall& ScriptHook();
    // Mouse moves over the window (the report clears its status text).
    static std::function<void(TfrxDialogPage&)>& MouseMoveHook();

#define FRX_DIALOG_EVENT(Name)                                                                     \
    const std::string& Name() const { return Name##_; }                                            \
    void Set##Name(const std::string& v) { Name##_ = v; }                                          \
    FRX_TEXT_PROPERTY_ACCESSORS(Name)
    FRX_DIALOG_EVENT(OnActivate)
    FRX_DIALOG_EVENT(OnClick)
    FRX_DIALOG_EVENT(OnCloseQuery)
    FRX_DIALOG_EVENT(OnDeactivate)
    FRX_DIALOG_EVENT(OnHide)
    FRX_DIALOG_EVENT(OnKeyDown)
    FRX_DIALOG_EVENT(OnKeyPress)
    FRX_DIALOG_EVENT(OnKeyUp)
    FRX_DIALOG_EVENT(OnShow)
    FRX_DIALOG_EVENT(OnResize)
#undef FRX_DIALOG_EVENT

    std::string BaseName() const override { return "Page"; }
    std::string GetTypeDescription() const override;

protected:
    void FontChanged() override;

private:
    void CallScript(const std::string& event, std::vector<plat::Variant>& params);
    void InstallHandlers();

    std::unique_ptr<TfrxDialogForm> form_;
    TFormBorderStyle borderStyle_ = bsSizeable;
    std::string caption_;
    plat::TColor color_;
    TPosition position_ = poScreenCenter;
    TWindowState windowState_ = wsNormal;
    int clientWidth_ = 0, clientHeight_ = 0;
    std::string OnActivate_, OnClick_, OnCloseQuery_, OnDeactivate_, OnHide_, OnKeyDown_, OnKeyPress_, OnKeyUp_,
        OnShow_, OnResize_;
};

class TfrxDataPage : public TfrxPage {
    Q_OBJECT
    Q_PROPERTY(double Height READ Height WRITE SetHeight)
    Q_PROPERTY(double Left READ Left WRITE SetLeft)
    Q_PROPERTY(double Top READ Top WRITE SetTop)
    Q_PROPERTY(double Width READ Width WRITE SetWidth)

public:
    explicit TfrxDataPage(plat::TComponent* owner);
    std::string BaseName() const override { return "Page"; }
    std::string GetTypeDescription() const override;
};

// Registers the page classes under their plain names (idempotent).
void frxRegisterPageClasses();

} // namespace report
