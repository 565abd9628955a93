#include "report/core/model/pages/dialog_page.h"

#include "platform/rtl/rounding.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"
#include "report/core/model/classes.h"
#include "report/core/model/dialogs/dialog_control.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/report.h"
#include "report/core/model/services.h"
#include "report/core/resources/frx_res.h"
#include "report/core/widestrings/wide_conversions.h"

namespace report {

namespace {

using plat::RoundInt;

plat::TPosition ToFormPosition(TfrxDialogPage::TPosition p)
{
    switch (p) {
    case TfrxDialogPage::poDesigned: return plat::poDesigned;
    case TfrxDialogPage::poDefault:
    case TfrxDialogPage::poDefaultPosOnly:
    case TfrxDialogPage::poDefaultSizeOnly: return plat::poDefault;
    case TfrxDialogPage::poMainFormCenter: return plat::poMainFormCenter;
    case TfrxDialogPage::poOwnerFormCenter: return plat::poOwnerFormCenter;
    default: return plat::poScreenCenter;
    }
}

} // namespace

TfrxDialogPage::TScriptCall& TfrxDialogPage::ScriptHook()
{
    static TScriptCall hook;
    return hook;
}

std::function<void(TfrxDialogPage&)>& TfrxDialogPage::MouseMoveHook()
{
    static std::function<void(TfrxDialogPage&)> hook;
    return hook;
}

TfrxDialogPage::TfrxDialogPage(plat::TComponent* owner)
    : TfrxPage(owner), form_(std::make_unique<TfrxDialogForm>()), color_(plat::clBtnFace)
{
    Font()->SetName("Tahoma");
    Font()->SetSize(8);
    SetPositionsChildrenAlone();
    form_->setAttribute(Qt::WA_AlwaysShowToolTips, true);
    SetColor(plat::clBtnFace);
    FontChanged();
}

TfrxDialogPage::~TfrxDialogPage()
{
    // Under the library's lock: the controls go first, then the window they live on.
    std::lock_guard guard(frxGlobalLock());
    Clear();
    form_.reset();
}

std::string TfrxDialogPage::GetTypeDescription() const { return frxGetResources().Get("obDlgPage"); }

void TfrxDialogPage::SetCaption(const std::string& v)
{
    caption_ = v;
    form_->SetCaption(v);
}

void TfrxDialogPage::SetColor(plat::TColor v)
{
    color_ = v;
    QPalette pal = form_->palette();
    pal.setColor(QPalette::Window, plat::ToQColor(v));
    form_->setPalette(pal);
}

void TfrxDialogPage::FontChanged()
{
    TfrxPage::FontChanged();
    if (form_) form_->setFont(Font()->ToQFont());
}

void TfrxDialogPage::SetLeft(double value)
{
    TfrxPage::SetLeft(value);
    form_->SetLeft(RoundInt(value));
}

void TfrxDialogPage::SetTop(double value)
{
    TfrxPage::SetTop(value);
    form_->SetTop(RoundInt(value));
}

void TfrxDialogPage::SetWidth(double value)
{
    TfrxPage::SetWidth(value);
    if (IsLoadingNow() && clientWidth_ != 0) return;
    form_->SetWidth(RoundInt(value));
}

void TfrxDialogPage::SetHeight(double value)
{
    TfrxPage::SetHeight(value);
    if (IsLoadingNow() && clientHeight_ != 0) return;
    form_->SetHeight(RoundInt(value));
}

double TfrxDialogPage::ClientWidth() const { return form_->ClientWidth(); }

void TfrxDialogPage::SetClientWidth(double value)
{
    clientWidth_ = RoundInt(value);
    form_->SetClientWidth(clientWidth_);
    TfrxPage::SetWidth(form_->Width());
}

double TfrxDialogPage::ClientHeight() const { return form_->ClientHeight(); }

void TfrxDialogPage::SetClientHeight(double value)
{
    clientHeight_ = RoundInt(value);
    form_->SetClientHeight(clientHeight_);
    TfrxPage::SetHeight(form_->Height());
}

void TfrxDialogPage::UpdateBounds()
{
    TfrxComponent::SetLeft(form_->Left());
    TfrxComponent::SetTop(form_->Top());
    TfrxComponent::SetWidth(form_->Width());
    TfrxComponent::SetHeight(form_->Height());
}

void TfrxDialogPage::CallScript(const std::string& event, std::vector<plat::Variant>& params)
{
    if (event.empty() || !ScriptHook()) return;
    ScriptHook()(*this, event, params);
}

void TfrxDialogPage::InstallHandlers()
{
    form_->OnCloseQuery = [this](plat::TForm*, bool& canClose) {
        std::vector<plat::Variant> params{plat::Variant(canClose)};
        CallScript(OnCloseQuery_, params);
        if (!OnCloseQuery_.empty() && !params.empty()) canClose = params[0].AsBoolean();
    };
    form_->OnKeyPress = [this](plat::TForm*, char32_t& key) {
        if (OnKeyPress_.empty()) return;
        std::string text;
        plat::Utf8Append(text, key);
        std::vector<plat::Variant> params{plat::Variant(text)};
        CallScript(OnKeyPress_, params);
        const std::u16string back = params.empty() ? std::u16string() : frxUTF8ToWide(params[0].AsString());
        key = back.empty() ? 0 : back[0];
    };
    form_->OnShow = [this](plat::TForm*) {
        std::vector<plat::Variant> none;
        CallScript(OnShow_, none);
    };
    form_->OnHide = [this](plat::TForm*) {
        std::vector<plat::Variant> none;
        CallScript(OnHide_, none);
    };
    form_->OnModify = [this] { UpdateBounds(); };
    auto plain = [this](const std::string& event) {
        const std::string* name = &event;
        return [this, name] {
            std::vector<plat::Variant> none;
            CallScript(*name, none);
        };
    };
    form_->OnClick = plain(OnClick_);
    form_->OnDeactivate = plain(OnDeactivate_);
    form_->OnResize = plain(OnResize_);
    form_->OnActivate = [this] {
        UpdateBounds();
        std::vector<plat::Variant> none;
        CallScript(OnActivate_, none);
        for (TfrxComponent* c : GetAllObjects())
            if (auto* control = qobject_cast<TfrxDialogControl*>(c); control && control->OnActivate)
                control->OnActivate(*this);
    };
    auto keyEvent = [this](const std::string& event) {
        const std::string* name = &event;
        return [this, name](int& key, int shift) {
            if (name->empty()) return;
            std::vector<plat::Variant> params{plat::Variant(key), plat::Variant(shift)};
            CallScript(*name, params);
            if (!params.empty()) key = params[0].AsInteger();
        };
    };
    form_->OnKeyDown = keyEvent(OnKeyDown_);
    form_->OnKeyUp = keyEvent(OnKeyUp_);
    form_->OnMouseMove = [this] {
        if (MouseMoveHook()) MouseMoveHook()(*this);
    };
}

int TfrxDialogPage::ShowModal()
{
    if (form_->Visible()) form_->Hide();
    form_->SetPosition(ToFormPosition(position_));
    InstallHandlers();
    form_->SetBorderStyle(static_cast<plat::TFormBorderStyle>(borderStyle_));
    form_->SetFormStyle(plat::fsNormal);
    int result;
    try {
        form_->SetWindowState(static_cast<plat::TWindowState>(windowState_));
        result = form_->ShowModal();
    } catch (...) {
        form_->SetFormStyle(plat::fsStayOnTop);
        throw;
    }
    form_->SetFormStyle(plat::fsStayOnTop);
    return result;
}

// --- data page ---------------------------------------------------------------------------------

TfrxDataPage::TfrxDataPage(plat::TComponent* owner) : TfrxPage(owner)
{
    TfrxComponent::SetWidth(1000);
    TfrxComponent::SetHeight(1000);
}

std::string TfrxDataPage::GetTypeDescription() const { return frxGetResources().Get("obDataPage"); }

void frxRegisterPageClasses()
{
    frxRegisterClass<TfrxReportPage>();
    frxRegisterClass<TfrxDialogPage>();
    frxRegisterClass<TfrxDataPage>();
}

} // namespace report
