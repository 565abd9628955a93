#include "platform/rtl/exceptions.h"
#include "script/bindings/fs_bindings.h"
#include "script/bindings/fs_controls.h"
#include "script/fs_events.h"
#include "script/fs_objects.h"

namespace script {

namespace {

using plat::Variant;

template <class T>
T* As(const TfsObjectRef& r) { return qobject_cast<T*>(r.AsQObject()); }

template <class T>
void FormFactory()
{
    fsRegisterComponentFactory(fsClassOf<T>(), [](plat::TComponent* owner) -> QObject* { return new T(owner); });
}

Variant Methods(const TfsObjectRef& instance, const TfsClassType*, const std::string& name, TfsMethodHelper* m)
{
    auto arg = [m](int i) { return m->GetParamValue(i); };
    // A form's own methods; the rest (SetBounds, SetFocus) are those of every control.
    if (auto* form = As<TCustomForm>(instance)) {
        if (name == "SHOWMODAL")
            return Variant(form->ShowModal());
        if (name == "CLOSE" || name == "SHOW" || name == "HIDE") {
            if (name == "CLOSE")
                form->Close();
            else if (name == "SHOW")
                form->Form().Show();
            else
                form->Form().Hide();
            return Variant(0);
        }
    }
    if (auto* list = As<TCustomListBox>(instance)) {
        if (name == "SELECTED.GET")
            return Variant(list->Selected(arg(0).AsInteger()));
        if (name == "SELECTED.SET")
            list->SetSelected(arg(0).AsInteger(), arg(1).AsBoolean());
    }
    if (auto* app = As<TApplication>(instance)) {
        if (name == "MINIMIZE")
            app->Minimize();
        else if (name == "RESTORE")
            app->Restore();
        else if (name == "PROCESSMESSAGES")
            app->ProcessMessages();
        return Variant(0);
    }
    auto* control = As<TControl>(instance);
    if (!control)
        return Variant(0);
    if (name == "HIDE")
        control->Hide();
    else if (name == "SHOW")
        control->Show();
    else if (name == "SETBOUNDS")
        control->SetBounds(arg(0).AsInteger(), arg(1).AsInteger(), arg(2).AsInteger(), arg(3).AsInteger());
    else if (name == "SETFOCUS") {
        if (auto* win = qobject_cast<TWinControl*>(control))
            win->SetFocus();
    }
    return Variant(0);
}

Variant GetProp(const TfsObjectRef& instance, const TfsClassType*, const std::string& name)
{
    if (auto* app = As<TApplication>(instance))
        return Variant(name == "EXENAME" ? app->ExeName() : std::string());
    if (auto* form = As<TCustomForm>(instance); form && name == "MODALRESULT")
        return Variant(form->ModalResult());
    if (auto* form = As<TCustomForm>(instance); form && name == "CANVAS")
        return fsCanvasHandle(&form->Canvas(), form);
    if (auto* box = As<TCustomComboBox>(instance)) {
        if (name == "ITEMINDEX")
            return Variant(box->ItemIndex());
        if (name == "DROPPEDDOWN")
            return Variant(box->DroppedDown());
        if (name == "ITEMS")
            return Variant(box->ItemsText().toStdString());
    }
    if (auto* list = As<TCustomListBox>(instance)) {
        if (name == "ITEMINDEX")
            return Variant(list->ItemIndex());
        if (name == "SELCOUNT")
            return Variant(list->SelCount());
        if (name == "ITEMS")
            return Variant(list->ItemsText().toStdString());
    }
    if (auto* control = As<TControl>(instance); control && name == "PARENT")
        return Variant(fsObjectHandle(control->Parent()));
    return Variant(0);
}

// A property every control has is set first, whatever the control's own class adds.
void SetProp(const TfsObjectRef& instance, const TfsClassType*, const std::string& name, const Variant& value)
{
    if (auto* control = As<TControl>(instance); control && name == "PARENT")
        control->SetParent(qobject_cast<TWinControl*>(fsVariantToObject(value).AsQObject()));
    else if (auto* form = As<TCustomForm>(instance); form && name == "MODALRESULT")
        form->SetModalResult(value.AsInteger());
    else if (auto* box = As<TCustomComboBox>(instance)) {
        if (name == "ITEMINDEX")
            box->SetItemIndex(value.AsInteger());
        else if (name == "DROPPEDDOWN")
            box->SetDroppedDown(value.AsBoolean());
        else if (name == "ITEMS")
            box->SetItemsText(QString::fromStdString(plat::VarToStr(value)));
    } else if (auto* list = As<TCustomListBox>(instance)) {
        if (name == "ITEMINDEX")
            list->SetItemIndex(value.AsInteger());
        else if (name == "ITEMS")
            list->SetItemsText(QString::fromStdString(plat::VarToStr(value)));
    }
}

void Events(TfsClassVariable* c, std::initializer_list<std::pair<const char*, TfsEventFactory>> events)
{
    for (const auto& [name, factory] : events)
        fsAddEvent(c, name, factory);
}

} // namespace

TfsFormsRTTI::TfsFormsRTTI(TfsScript* script) : TfsRTTIModule(script)
{
    TfsScript* s = script;
    const std::pair<const char*, int> constants[] = {
        {"mrNone", 0}, {"mrOk", 1}, {"mrCancel", 2}, {"mrAbort", 3}, {"mrRetry", 4}, {"mrIgnore", 5}, {"mrYes", 6},
        {"mrNo", 7}, {"mrAll", 8}, {"mrNoToAll", 9}, {"mrYesToAll", 10},
        {"crDefault", 0}, {"crNone", -1}, {"crArrow", -2}, {"crCross", -3}, {"crIBeam", -4}, {"crSize", -22},
        {"crSizeNESW", -6}, {"crSizeNS", -7}, {"crSizeNWSE", -8}, {"crSizeWE", -9}, {"crUpArrow", -10},
        {"crHourGlass", -11}, {"crDrag", -12}, {"crNoDrop", -13}, {"crHSplit", -14}, {"crVSplit", -15},
        {"crMultiDrag", -16}, {"crSQLWait", -17}, {"crNo", -18}, {"crAppStart", -19}, {"crHelp", -20},
        {"crHandPoint", -21}, {"crSizeAll", -22},
        {"bsNone", 0}, {"bsSingle", 1}, {"bsSizeable", 2}, {"bsDialog", 3}, {"bsToolWindow", 4}, {"bsSizeToolWin", 5},
        {"VK_RBUTTON", 2}, {"VK_CANCEL", 3}, {"VK_MBUTTON", 4}, {"VK_BACK", 8}, {"VK_TAB", 9}, {"VK_RETURN", 13},
        {"VK_SHIFT", 16}, {"VK_CONTROL", 17}, {"VK_MENU", 18}, {"VK_PAUSE", 19}, {"VK_CAPITAL", 20},
        {"VK_ESCAPE", 27}, {"VK_SPACE", 32}, {"VK_PRIOR", 33}, {"VK_NEXT", 34}, {"VK_END", 35}, {"VK_HOME", 36},
        {"VK_LEFT", 37}, {"VK_UP", 38}, {"VK_RIGHT", 39}, {"VK_DOWN", 40}, {"VK_INSERT", 45}, {"VK_DELETE", 46},
        {"VK_HELP", 47}, {"VK_LWIN", 91}, {"VK_RWIN", 92}, {"VK_APPS", 93}, {"VK_MULTIPLY", 106}, {"VK_ADD", 107},
        {"VK_SEPARATOR", 108}, {"VK_SUBTRACT", 109}, {"VK_DECIMAL", 110}, {"VK_DIVIDE", 111}, {"VK_NUMLOCK", 144},
        {"VK_SCROLL", 145}};
    for (const auto& [name, value] : constants)
        s->AddConst(name, "Integer", Variant(value));
    for (int i = 0; i <= 9; ++i)
        s->AddConst("VK_NUMPAD" + std::to_string(i), "Integer", Variant(96 + i));
    for (int i = 1; i <= 12; ++i)
        s->AddConst("VK_F" + std::to_string(i), "Integer", Variant(111 + i));
    for (const char* type : {"TFormBorderStyle", "TBorderStyle", "TAlignment", "TLeftRight"})
        s->AddType(type, vkInteger);
    s->AddConst("taLeftJustify", "Integer", Variant(0));
    s->AddConst("taRightJustify", "Integer", Variant(1));
    s->AddConst("taCenter", "Integer", Variant(2));
    s->AddEnumSet("TShiftState", "ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble");
    s->AddEnumSet("TAnchors", "akLeft, akTop, akRight, akBottom");
    s->AddEnumSet("TBorderIcons", "biSystemMenu, biMinimize, biMaximize, biHelp");
    s->AddEnum("TAlign", "alNone, alTop, alBottom, alLeft, alRight, alClient");
    s->AddEnum("TMouseButton", "mbLeft, mbRight, mbMiddle");
    s->AddEnum("TBevelCut", "bvNone, bvLowered, bvRaised, bvSpace");
    s->AddEnum("TTextLayout", "tlTop, tlCenter, tlBottom");
    s->AddEnum("TEditCharCase", "ecNormal, ecUpperCase, ecLowerCase");
    s->AddEnum("TScrollStyle", "ssNone, ssHorizontal, ssVertical, ssBoth");
    s->AddEnum("TComboBoxStyle", "csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable");
    s->AddEnum("TCheckBoxState", "cbUnchecked, cbChecked, cbGrayed");
    s->AddEnum("TListBoxStyle", "lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable");
    s->AddEnum("TWindowState", "wsNormal, wsMinimized, wsMaximized");
    s->AddEnum("TFormStyle", "fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop");
    s->AddEnum("TPosition", "poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter");
    s->AddEnum("TCloseAction", "caNone, caHide, caFree, caMinimize");

    fsRegisterObjectDeleter(fsClassOf<TControl>(), &TControl::FreeByScript);
    FormFactory<TCustomControl>();
    FormFactory<TGraphicControl>();
    FormFactory<TGroupBox>();
    FormFactory<TLabel>();
    FormFactory<TEdit>();
    FormFactory<TMemo>();
    FormFactory<TComboBox>();
    FormFactory<TButton>();
    FormFactory<TCheckBox>();
    FormFactory<TRadioButton>();
    FormFactory<TListBox>();
    FormFactory<TScrollBox>();
    FormFactory<TForm>();
    FormFactory<TPanel>();
    FormFactory<TDataModule>();

    const TfsHelperCallHandler methods = Methods;
    const TfsPropertyGetHandler get = GetProp;
    const TfsPropertySetHandler set = SetProp;
    const TfsEventFactory notify = fsEventAdapter<TfsNotifyEvent>(), mouse = fsEventAdapter<TfsMouseEvent>(),
                          mouseMove = fsEventAdapter<TfsMouseMoveEvent>(), key = fsEventAdapter<TfsKeyEvent>(),
                          keyPress = fsEventAdapter<TfsKeyPressEvent>();

    TfsClassVariable* c = s->AddClass(fsClassOf<TControl>(), "TComponent");
    c->AddMethod("procedure Hide", methods);
    c->AddMethod("procedure Show", methods);
    c->AddMethod("procedure SetBounds(ALeft, ATop, AWidth, AHeight: Integer)", methods);
    c->AddProperty("Parent", "TWinControl", get, set);
    Events(c, {{"OnCanResize", fsEventAdapter<TfsCanResizeEvent>()}, {"OnClick", notify}, {"OnDblClick", notify},
               {"OnMouseDown", mouse}, {"OnMouseMove", mouseMove}, {"OnMouseUp", mouse}, {"OnResize", notify}});
    c = s->AddClass(fsClassOf<TWinControl>(), "TControl");
    c->AddMethod("procedure SetFocus", methods);
    Events(c, {{"OnEnter", notify}, {"OnExit", notify}, {"OnKeyDown", key}, {"OnKeyPress", keyPress}, {"OnKeyUp", key}});
    s->AddClass(fsClassOf<TCustomControl>(), "TWinControl");
    s->AddClass(fsClassOf<TGraphicControl>(), "TControl");
    s->AddClass(fsClassOf<TGroupBox>(), "TWinControl");
    s->AddClass(fsClassOf<TPanel>(), "TWinControl");
    s->AddClass(fsClassOf<TLabel>(), "TControl");
    Events(s->AddClass(fsClassOf<TEdit>(), "TWinControl"), {{"OnChange", notify}});
    Events(s->AddClass(fsClassOf<TMemo>(), "TWinControl"), {{"OnChange", notify}});
    c = s->AddClass(fsClassOf<TCustomComboBox>(), "TWinControl");
    c->AddProperty("DroppedDown", "Boolean", get, set);
    c->AddProperty("ItemIndex", "Integer", get, set);
    c->AddProperty("Items", "String", get, set);
    Events(c, {{"OnChange", notify}, {"OnDropDown", notify}, {"OnCloseUp", notify}});
    s->AddClass(fsClassOf<TComboBox>(), "TCustomComboBox");
    s->AddClass(fsClassOf<TButton>(), "TWinControl");
    s->AddClass(fsClassOf<TCheckBox>(), "TWinControl");
    s->AddClass(fsClassOf<TRadioButton>(), "TWinControl");
    c = s->AddClass(fsClassOf<TCustomListBox>(), "TWinControl");
    c->AddProperty("ItemIndex", "Integer", get, set);
    c->AddProperty("SelCount", "Integer", get);
    c->AddProperty("Items", "String", get, set);
    c->AddIndexProperty("Selected", "Integer", "Boolean", methods);
    s->AddClass(fsClassOf<TListBox>(), "TCustomListBox");
    s->AddClass(fsClassOf<TScrollingWinControl>(), "TWinControl");
    s->AddClass(fsClassOf<TScrollBox>(), "TScrollingWinControl");
    c = s->AddClass(fsClassOf<TCustomForm>(), "TScrollingWinControl");
    for (const char* syntax : {"procedure Close", "procedure Hide", "procedure Show", "function ShowModal: Integer"})
        c->AddMethod(syntax, methods);
    c->AddProperty("Canvas", "TCanvas", get);
    c->AddProperty("ModalResult", "Integer", get, set);
    Events(c, {{"OnActivate", notify}, {"OnCreate", notify}, {"OnDestroy", notify}, {"OnDeactivate", notify},
               {"OnHide", notify}, {"OnPaint", notify}, {"OnShow", notify},
               {"OnClose", fsEventAdapter<TfsCloseEvent>()}, {"OnCloseQuery", fsEventAdapter<TfsCloseQueryEvent>()}});
    s->AddClass(fsClassOf<TForm>(), "TCustomForm");
    s->AddClass(fsClassOf<TDataModule>(), "TComponent");
    c = s->AddClass(fsClassOf<TApplication>(), "TComponent");
    for (const char* syntax : {"procedure Minimize", "procedure ProcessMessages", "procedure Restore"})
        c->AddMethod(syntax, methods);
    c->AddProperty("ExeName", "String", get);
    s->AddObject("Application", TApplication::Instance());
}

} // namespace script
