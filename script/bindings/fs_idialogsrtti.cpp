#include <QInputDialog>
#include <QMessageBox>
#include <mutex>

#include "platform/gui/application.h"
#include "platform/gui/color_dialog.h"
#include "platform/gui/file_dialog.h"
#include "platform/gui/font_dialog.h"
#include "platform/gui/message_box_hook.h"
#include "platform/gui/modal_window.h"
#include "platform/rtl/qt_text.h"
#include "platform/rtl/write_policy.h"
#include "script/bindings/fs_bindings.h"
#include "script/bindings/fs_controls.h"
#include "script/fs_iclassesrtti.h"
#include "script/fs_objects.h"
#include "script/fs_run_guard.h"

namespace script {

class TCommonDialog : public plat::TComponent {
    Q_OBJECT
    Q_PROPERTY(QString FileName READ FileName WRITE SetFileName)
    Q_PROPERTY(QString Filter READ Filter WRITE SetFilter)
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
public:
    using plat::TComponent::TComponent;
    QString FileName() const { return fileName_; }
    void SetFileName(const QString& v) { fileName_ = v; }
    QString Filter() const { return filter_; }
    void SetFilter(const QString& v) { filter_ = v; }
    QString Title() const { return title_; }
    void SetTitle(const QString& v) { title_ = v; }

private:
    QString fileName_, filter_, title_;
};

#define VK_DIALOG(Name)                                \
    class Name : public TCommonDialog {                \
        Q_OBJECT                                       \
    public:                                            \
        using TCommonDialog::TCommonDialog;            \
    };
VK_DIALOG(TOpenDialog)
VK_DIALOG(TSaveDialog)
VK_DIALOG(TColorDialog)
VK_DIALOG(TFontDialog)
VK_DIALOG(TPrintDialog)
VK_DIALOG(TPrinterSetupDialog)

namespace {

using plat::Variant;

TfsDialogHook& Hook()
{
    static TfsDialogHook hook;
    return hook;
}


// The buttons of TMsgDlgButtons (bit i) with their modal results.
struct ButtonEntry {
    QMessageBox::StandardButton button;
    int result;
};
const ButtonEntry kButtons[] = {
    {QMessageBox::Yes, 6},     {QMessageBox::No, 7},       {QMessageBox::Ok, 1},       {QMessageBox::Cancel, 2},
    {QMessageBox::Abort, 3},   {QMessageBox::Retry, 4},    {QMessageBox::Ignore, 5},   {QMessageBox::YesToAll, 10},
    {QMessageBox::NoToAll, 9}, {QMessageBox::YesToAll, 10}, {QMessageBox::Help, 0}};

int ShowMessageBox(const TfsDialogRequest& r)
{
    static const QMessageBox::Icon icons[] = {QMessageBox::Warning, QMessageBox::Critical, QMessageBox::Information,
                                              QMessageBox::Question, QMessageBox::NoIcon};
    QMessageBox box(r.DlgType >= 0 && r.DlgType < 5 ? icons[r.DlgType] : QMessageBox::NoIcon,
                    plat::ToQString(plat::Application().Title()), plat::ToQString(r.Text));
    QMessageBox::StandardButtons buttons;
    for (int i = 0; i < 11; ++i)
        if (r.Buttons & (1 << i))
            buttons |= kButtons[i].button;
    box.setStandardButtons(buttons ? buttons : QMessageBox::Ok);
    const auto pressed = static_cast<QMessageBox::StandardButton>(plat::ExecBox(box));
    for (const ButtonEntry& e : kButtons)
        if (e.button == pressed)
            return e.result;
    return 2;
}

int Ask(TfsDialogRequest& r)
{
    if (Hook())
        return Hook()(r);
    if (r.Kind == "MessageDlg")
        return ShowMessageBox(r);
    if (r.Kind == "InputBox" || r.Kind == "InputQuery") {
        QInputDialog input;
        input.setWindowTitle(plat::ToQString(r.Caption));
        input.setLabelText(plat::ToQString(r.Text));
        input.setTextValue(plat::ToQString(r.Value));
        const bool ok = plat::ExecBox(input) == QDialog::Accepted;
        if (ok)
            r.Value = input.textValue().toStdString();
        return ok ? 1 : 0;
    }
    if (r.Kind == "TOpenDialog" || r.Kind == "TSaveDialog") {
        QString file = plat::ToQString(r.Value);
        if (!plat::AskFileName(r.Kind == "TSaveDialog", plat::ToQString(r.Caption), plat::ToQString(r.Text), file))
            return 0;
        r.Value = file.toStdString();
        return 1;
    }
    if (r.Kind == "TColorDialog") {
        plat::TColor color = plat::clWhite;
        return plat::ChooseColor(color) ? 1 : 0;
    }
    if (r.Kind == "TFontDialog") {
        QFont font;
        return plat::ChooseFont(font) ? 1 : 0;
    }
    return 0; // printer dialogs belong to the report's own print dialog
}

Variant DialogMethods(const TfsObjectRef& instance, const TfsClassType*, const std::string& name, TfsMethodHelper* m)
{
    auto str = [m](int i) { return plat::VarToStr(m->GetParamValue(i)); };
    TfsDialogRequest r;
    if (name == "EXECUTE") {
        auto* dialog = qobject_cast<TCommonDialog*>(instance.AsQObject());
        if (!dialog)
            return Variant(false);
        r.Kind = instance.Class->ClassName();
        r.Caption = dialog->Title().toStdString();
        r.Text = dialog->Filter().toStdString();
        r.Value = dialog->FileName().toStdString();
        const bool confirmed = Ask(r) != 0;
        if (confirmed)
            dialog->SetFileName(plat::ToQString(r.Value));
        if (confirmed && r.Kind == "TSaveDialog") // a file the user chose to save
            plat::TScriptWritePolicy::Global().AddChosen(r.Value);
        return Variant(confirmed);
    }
    if (name == "MESSAGEDLG") {
        r.Kind = "MessageDlg";
        r.Text = str(0);
        r.DlgType = m->GetParamValue(1).AsInteger();
        r.Buttons = m->GetParamValue(2).AsInteger();
        return Variant(Ask(r));
    }
    if (name == "INPUTBOX") {
        r.Kind = "InputBox";
        r.Caption = str(0);
        r.Text = str(1);
        r.Value = str(2);
        const std::string defaultText = r.Value;
        return Variant(Ask(r) != 0 ? r.Value : defaultText);
    }
    if (name == "INPUTQUERY") {
        r.Kind = "InputQuery";
        r.Caption = str(0);
        r.Text = str(1);
        r.Value = str(2);
        const bool confirmed = Ask(r) != 0;
        if (confirmed)
            m->SetParamValue(2, Variant(r.Value));
        return Variant(confirmed);
    }
    return Variant(0);
}

template <class T>
void Factory()
{
    fsRegisterComponentFactory(fsClassOf<T>(), [](plat::TComponent* owner) -> QObject* { return new T(owner); });
}

} // namespace

void fsSetDialogHook(TfsDialogHook hook) { Hook() = std::move(hook); }

void fsShowMessageBox(const std::string& text)
{
    (void)plat::ShowMessageBox(text, plat::Application().Title(), 0);
}

TfsDialogsRTTI::TfsDialogsRTTI(TfsScript* script) : TfsRTTIModule(script)
{
    TfsScript* s = script;
    s->AddEnumSet("TOpenOptions",
                  "ofReadOnly, ofOverwritePrompt, ofHideReadOnly,ofNoChangeDir, ofShowHelp, ofNoValidate, "
                  "ofAllowMultiSelect,ofExtensionDifferent, ofPathMustExist, ofFileMustExist, ofCreatePrompt,"
                  "ofShareAware, ofNoReadOnlyReturn, ofNoTestFileCreate, ofNoNetworkButton,ofNoLongNames, "
                  "ofOldStyleDialog, ofNoDereferenceLinks, ofEnableIncludeNotify,ofEnableSizing");
    s->AddEnumSet("TColorDialogOptions", "cdFullOpen, cdPreventFullOpen, cdShowHelp,cdSolidColor, cdAnyColor");
    s->AddEnumSet("TFontDialogOptions",
                  "fdAnsiOnly, fdTrueTypeOnly, fdEffects,fdFixedPitchOnly, fdForceFontExist, fdNoFaceSel, "
                  "fdNoOEMFonts,fdNoSimulations, fdNoSizeSel, fdNoStyleSel,  fdNoVectorFonts,fdShowHelp, fdWysiwyg, "
                  "fdLimitSize, fdScalableOnly, fdApplyButton");
    s->AddEnumSet("TPrintDialogOptions", "poPrintToFile, poPageNums, poSelection,poWarning, poHelp, poDisablePrintToFile");
    s->AddEnumSet("TMsgDlgButtons",
                  "mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp");
    s->AddEnum("TFileEditStyle", "fsEdit, fsComboBox");
    s->AddEnum("TFontDialogDevice", "fdScreen, fdPrinter, fdBoth");
    s->AddEnum("TPrintRange", "prAllPages, prSelection, prPageNums");
    s->AddEnum("TMsgDlgType", "mtWarning, mtError, mtInformation, mtConfirmation, mtCustom");

    const TfsHelperCallHandler dialogs = DialogMethods;
    s->AddClass(fsClassOf<TCommonDialog>(), "TComponent")->AddMethod("function Execute: Boolean", dialogs);
    Factory<TOpenDialog>();
    Factory<TSaveDialog>();
    Factory<TColorDialog>();
    Factory<TFontDialog>();
    Factory<TPrintDialog>();
    Factory<TPrinterSetupDialog>();
    for (const TfsClassType* cls : {fsClassOf<TOpenDialog>(), fsClassOf<TSaveDialog>(), fsClassOf<TColorDialog>(),
                                    fsClassOf<TFontDialog>(), fsClassOf<TPrintDialog>(), fsClassOf<TPrinterSetupDialog>()})
        s->AddClass(cls, "TCommonDialog");
    s->AddMethod("function MessageDlg(Msg: string; DlgType: TMsgDlgType; Buttons: TMsgDlgButtons; HelpCtx: Longint): Integer",
                 dialogs, "ctOther");
    s->AddMethod("function InputBox(ACaption, APrompt, ADefault: string): string", dialogs, "ctOther");
    s->AddMethod("function InputQuery(ACaption, APrompt: string; var Value: string): Boolean", dialogs, "ctOther");
}

void fsRegisterBindings()
{
    static std::once_flag once;
    std::call_once(once, [] {
        auto& list = fsGetRTTIModuleList();
        list.push_back([](TfsScript* s) -> TfsRTTIModule* { return new TfsGraphicsRTTI(s); });
        list.push_back([](TfsScript* s) -> TfsRTTIModule* { return new TfsFormsRTTI(s); });
        list.push_back([](TfsScript* s) -> TfsRTTIModule* { return new TfsDialogsRTTI(s); });
        fsSetShowMessageHandler(fsShowMessageBox);
        fsSetProgramEnded([] { return plat::Application().Terminated(); });
    });
}

} // namespace script

#include "fs_idialogsrtti.moc"
