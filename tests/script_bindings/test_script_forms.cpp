// Scripts that build forms and run them modally, draw on bitmaps and answer dialogs.
#include "platform/component/component.h"
#include "platform/graphics/bitmap.h"
#include "platform/gui/application.h"
#include "platform/gui/file_dialog.h"
#include "platform/gui/message_box_hook.h"
#include "platform/rtl/write_policy.h"
#include "script/bindings/fs_bindings.h"
#include "script/bindings/fs_controls.h"
#include "script/fs_script.h"
#include "support/click_error.h"
#include "support/hostile_scripts.h"
#include "support/monkey.h"
#include "support/script_languages.h"
#include "support/temp_dir.h"
#include "support/xvfb_rerun.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <fstream>

using namespace script;

namespace {

class ScriptForms : public ::testing::Test {
protected:
    ScriptForms()
    {
        fsRegisterBindings();
        fsSetShowMessageHandler([this](const std::string& text) { log += text + "\n"; });
        script.AddRTTIModules();
    }
    ~ScriptForms() override
    {
        fsSetShowMessageHandler(fsShowMessageBox); // as the program has it
        fsSetDialogHook(nullptr);
    }
    void Run(const std::string& text, const std::string& language = "PascalScript")
    {
        script.SyntaxType = language;
        script.SetText(text);
        ASSERT_TRUE(script.Compile()) << script.ErrorPosition << ": " << script.ErrorMessage;
        script.Execute();
    }
    TfsScript script;
    std::string log;
};

// Clicks the named button of the shown form every few milliseconds until the form is gone.
void ClickWhileShown(const QString& buttonName)
{
    auto* timer = new QTimer;
    int ticks = 0;
    QObject::connect(timer, &QTimer::timeout, [timer, buttonName, ticks]() mutable {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible())
                if (auto* button = top->findChild<QPushButton*>(buttonName)) {
                    button->click();
                    break;
                }
        bool shown = false;
        for (QWidget* top : QApplication::topLevelWidgets())
            shown = shown || (top->isVisible() && top->findChild<QPushButton*>(buttonName));
        if (!shown || ++ticks > 50)
            timer->deleteLater();
    });
    timer->start(10);
}

const char* const kModalForm = R"(
var
  f: TForm;
  b: TButton;
  tries: Integer;

procedure OkClick(Sender: TObject);
begin
  ShowMessage('clicked ' + TButton(Sender).Caption);
  f.ModalResult := mrOk;
end;

procedure AskClose(Sender: TObject; var CanClose: Boolean);
begin
  tries := tries + 1;
  CanClose := tries > 1;
  ShowMessage('close query ' + IntToStr(tries));
end;

begin
  f := TForm.Create(nil);
  f.Caption := 'Script form';
  f.ClientWidth := 200;
  f.ClientHeight := 100;
  b := TButton.Create(f);
  b.Name := 'OkButton';
  b.Parent := f;
  b.Caption := 'OK';
  b.SetBounds(10, 10, 80, 25);
  b.OnClick := 'OkClick';
  f.OnCloseQuery := 'AskClose';
  ShowMessage(f.ShowModal);
  ShowMessage(b.Left);
  f.Free;
end.
)";

} // namespace

TEST_F(ScriptForms, ClickAndCloseQueryHandlersRunInsideShowModal)
{
    ClickWhileShown("OkButton");
    Run(kModalForm);
    EXPECT_EQ(log, "clicked OK\nclose query 1\nclicked OK\nclose query 2\n1\n10\n");
}

TEST_F(ScriptForms, AButtonWithAModalResultEndsTheModalForm)
{
    ClickWhileShown("Yes");
    Run("var f: TForm; b: TButton;\n"
        "begin\n"
        "  f := TForm.Create(nil);\n"
        "  b := TButton.Create(f); b.Name := 'Yes'; b.Parent := f; b.ModalResult := mrYes;\n"
        "  ShowMessage(f.ShowModal = mrYes);\n"
        "  ShowMessage(b is TWinControl);\n"
        "  f.Free;\n"
        "end.");
    EXPECT_EQ(log, "True\nTrue\n");
}

// Found by the fuzzer of script sequences: a form or control put inside itself, or inside a
// control it holds, hung the run in a ring of windows. It is a script error; the control stays
// where it was, and the form still shows and closes.
TEST_F(ScriptForms, AControlPutInsideItselfIsAScriptErrorAndStaysWhereItWas)
{
    std::string moves;
    for (const char* move : {"f.Parent := f", "p.Parent := p", "f.Parent := p", "f.Parent := q", "p.Parent := q"})
        moves += std::string("  try ") + move + "; except ShowMessage(ExceptionMessage); end;\n";
    ClickWhileShown("Yes");
    Run("var f: TForm; p, q: TPanel; b: TButton;\n"
        "begin\n"
        "  f := TForm.Create(nil); p := TPanel.Create(f); p.Parent := f;\n"
        "  q := TPanel.Create(f); q.Parent := p;\n"
        "  b := TButton.Create(f); b.Name := 'Yes'; b.Parent := q; b.ModalResult := mrYes;\n" +
        moves +
        "  ShowMessage((f.Parent = nil) and (p.Parent = f) and (q.Parent = p));\n"
        "  ShowMessage(f.ShowModal = mrYes);\n"
        "  f.Free;\n"
        "end.");
    std::string expected;
    for (int i = 0; i < 5; ++i)
        expected += "A control cannot be put inside itself\n";
    EXPECT_EQ(log, expected + "True\nTrue\n");
}

TEST_F(ScriptForms, CheckAndRadioButtonsShowCaptionStateAndClicks)
{
    Run("var f: TForm; c: TCheckBox; r: TRadioButton;\n"
        "begin\n"
        "  f := TForm.Create(nil);\n"
        "  c := TCheckBox.Create(f); c.Caption := 'Zgoda'; c.Checked := True;\n"
        "  r := TRadioButton.Create(f); r.Caption := 'Wybór';\n"
        "  ShowMessage(c.Caption); ShowMessage(c.Checked);\n"
        "  ShowMessage(r.Caption); ShowMessage(r.Checked);\n"
        "  ShowMessage(c is TWinControl);\n"
        "  f.Free;\n"
        "end.");
    EXPECT_EQ(log, "Zgoda\nTrue\nWybór\nFalse\nTrue\n");

    // A click of the user toggles the state and reaches OnClick once.
    TCheckBox check;
    TRadioButton radio;
    for (TWinControl* control : std::initializer_list<TWinControl*>{&check, &radio}) {
        int clicks = 0;
        QObject::connect(control, &TControl::OnClick, [&clicks] { ++clicks; });
        static_cast<QAbstractButton*>(control->Widget())->click();
        EXPECT_EQ(clicks, 1);
    }
    EXPECT_TRUE(check.Checked());
    EXPECT_TRUE(radio.Checked());
}

TEST_F(ScriptForms, CanvasDrawingLandsInTheBitmap)
{
    Run("var bmp: TBitmap;\n"
        "begin\n"
        "  bmp := TBitmap.Create;\n"
        "  bmp.Width := 20;\n"
        "  bmp.Height := 10;\n"
        "  bmp.Canvas.Brush.Color := clRed;\n"
        "  bmp.Canvas.Pen.Color := clBlue;\n"
        "  bmp.Canvas.Rectangle(0, 0, 10, 10);\n"
        "  bmp.Canvas.Pixels[15, 5] := clLime;\n"
        "  bmp.Canvas.MoveTo(12, 0);\n"
        "  bmp.Canvas.LineTo(12, 10);\n"
        "  ShowMessage(bmp.Canvas.Pixels[5, 5]);\n"
        "  ShowMessage(bmp.Canvas.TextWidth('Ab') > 0);\n"
        "end.");
    EXPECT_EQ(log, "255\nTrue\n");
    auto* bitmap = qobject_cast<plat::TBitmap*>(fsVariantToObject(script.GetVariableValue("bmp")).AsQObject());
    ASSERT_NE(bitmap, nullptr);
    const QImage& image = bitmap->Image();
    EXPECT_EQ(image.pixelColor(5, 5), QColor(255, 0, 0));   // the brush inside
    EXPECT_EQ(image.pixelColor(0, 5), QColor(0, 0, 255));   // the pen on the frame
    EXPECT_EQ(image.pixelColor(15, 5), QColor(0, 255, 0));  // the pixel written
    EXPECT_EQ(image.pixelColor(12, 3), QColor(0, 0, 255));  // the line
    EXPECT_EQ(image.pixelColor(18, 2), QColor(255, 255, 255));
    delete bitmap;
}

TEST_F(ScriptForms, AMetafileRecordedByItsCanvasPlaysBackOntoABitmap)
{
    Run("var mf: TMetafile; mc: TMetafileCanvas; bmp: TBitmap;\n"
        "begin\n"
        "  mf := TMetafile.Create;\n"
        "  mf.Width := 20; mf.Height := 20;\n"
        "  mc := TMetafileCanvas.Create(mf, 0);\n"
        "  mc.Brush.Color := clBlue;\n"
        "  mc.Pen.Color := clBlue;\n"
        "  mc.Rectangle(0, 0, 10, 10);\n"
        "  mc.Free;\n"
        "  bmp := TBitmap.Create;\n"
        "  bmp.Width := 40; bmp.Height := 40;\n"
        "  bmp.Canvas.Brush.Color := clWhite;\n"
        "  bmp.Canvas.Rectangle(-1, -1, 41, 41);\n"
        "  bmp.Canvas.Draw(20, 20, mf);\n"
        "  ShowMessage(bmp.Canvas.Pixels[25, 25] = clBlue);\n"
        "  ShowMessage(bmp.Canvas.Pixels[5, 5] = clWhite);\n"
        "  ShowMessage(mf is TGraphic);\n"
        "  mf.Free;\n"
        "end.");
    EXPECT_EQ(log, "True\nTrue\nTrue\n");
}

TEST_F(ScriptForms, APictureLoadsAndSavesBitmapsAndRejectsUnknownContent)
{
    testsupport::TempDir dir;
    script.AddVariable("Folder", "String", plat::Variant(dir.path() + "/"));
    std::ofstream(dir.file("c.txt")) << "plain text";
    Run("var bmp: TBitmap; pic: TPicture;\n"
        "begin\n"
        "  bmp := TBitmap.Create;\n"
        "  bmp.Width := 7; bmp.Height := 5;\n"
        "  bmp.Canvas.Pixels[2, 3] := clRed;\n"
        "  bmp.SaveToFile(Folder + 'a.bmp');\n"
        "  bmp.Free;\n"
        "  pic := TPicture.Create;\n"
        "  ShowMessage(IntToStr(pic.Width) + 'x' + IntToStr(pic.Height));\n"
        "  pic.LoadFromFile(Folder + 'a.bmp');\n"
        "  pic.SaveToFile(Folder + 'b.bmp');\n"
        "  pic.LoadFromFile(Folder + 'b.bmp');\n"
        "  ShowMessage(IntToStr(pic.Width) + 'x' + IntToStr(pic.Height));\n"
        "  try\n"
        "    pic.LoadFromFile(Folder + 'c.txt');\n"
        "  except\n"
        "    ShowMessage(ExceptionClassName + ': ' + ExceptionMessage);\n"
        "  end;\n"
        "  ShowMessage(IntToStr(pic.Width) + 'x' + IntToStr(pic.Height));\n"
        "  pic.Free;\n"
        "  bmp := TBitmap.Create;\n"
        "  bmp.LoadFromFile(Folder + 'b.bmp');\n"
        "  ShowMessage(bmp.Canvas.Pixels[2, 3] = clRed);\n"
        "  bmp.Free;\n"
        "end.");
    EXPECT_EQ(log, "0x0\n7x5\nEInvalidGraphic: Unknown picture file extension (.txt)\n7x5\nTrue\n");
}

TEST_F(ScriptForms, WhatOnPaintDrawsOnTheFormCanvasShowsOnTheForm)
{
    Run("var f: TForm;\n"
        "procedure Paint(Sender: TObject);\n"
        "begin\n"
        "  f.Canvas.Brush.Color := clRed;\n"
        "  f.Canvas.Pen.Color := clRed;\n"
        "  f.Canvas.Rectangle(10, 10, 30, 30);\n"
        "end;\n"
        "begin\n"
        "  f := TForm.Create(nil);\n"
        "  f.ClientWidth := 100;\n"
        "  f.ClientHeight := 60;\n"
        "  f.OnPaint := 'Paint';\n"
        "  f.Canvas.Pixels[50, 40] := clBlue;\n"
        "end.");
    auto* form = qobject_cast<TForm*>(fsVariantToObject(script.GetVariableValue("f")).AsQObject());
    ASSERT_NE(form, nullptr);
    const QImage shot = form->Form().grab().toImage();
    EXPECT_EQ(shot.pixelColor(20, 20), QColor(255, 0, 0));     // drawn by OnPaint
    EXPECT_EQ(shot.pixelColor(50, 40), QColor(0, 0, 255));     // drawn before the form showed
    EXPECT_EQ(shot.pixelColor(80, 10), form->Form().palette().color(QPalette::Window));
    delete form;
}

TEST_F(ScriptForms, ConstantsOfTheGraphicsAndFormsModules)
{
    Run("begin ShowMessage(clRed); ShowMessage(clBlue); ShowMessage(clNone); ShowMessage(clBtnFace);"
        " ShowMessage(fsBold + fsStrikeout); ShowMessage(crSize = crSizeAll); ShowMessage(mbYes + mbNo);"
        " ShowMessage(VK_F12); end.");
    EXPECT_EQ(log, "255\n16711680\n536870911\n-2147483633\n9\nTrue\n3\n123\n");
}

TEST_F(ScriptForms, DialogsAreAnsweredThroughTheHook)
{
    std::vector<TfsDialogRequest> asked;
    fsSetDialogHook([&asked](TfsDialogRequest& r) {
        asked.push_back(r);
        if (r.Kind == "MessageDlg")
            return 7; // mrNo
        if (r.Kind == "InputBox")
            return 0; // cancelled: the default comes back
        r.Value = "typed";
        return 1;
    });
    Run("var s: String;\n"
        "begin\n"
        "  ShowMessage(MessageDlg('Sure?', mtConfirmation, mbYes + mbNo, 0));\n"
        "  ShowMessage(InputBox('Title', 'Name:', 'default'));\n"
        "  s := 'old';\n"
        "  ShowMessage(InputQuery('Title', 'Name:', s));\n"
        "  ShowMessage(s);\n"
        "  with TOpenDialog.Create(nil) do begin FileName := 'a.txt'; ShowMessage(Execute); ShowMessage(FileName); Free; end;\n"
        "end.");
    EXPECT_EQ(log, "7\ndefault\nTrue\ntyped\nTrue\ntyped\n");
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_EQ(asked[0].DlgType, 3);
    EXPECT_EQ(asked[0].Buttons, 3);
    EXPECT_EQ(asked[2].Value, "old");
    EXPECT_EQ(asked[3].Kind, "TOpenDialog");
}

// Without a script hook, a script's open and save dialogs are the program's file dialogs: the
// script's title, filter and file name are shown, and the name chosen comes back; a dialog
// cancelled leaves the file name as it was.
TEST_F(ScriptForms, FileDialogsAreTheProgramsFileDialogs)
{
    testsupport::TempDir dir;
    const std::string chosen = dir.file("wybrany.txt");
    std::ofstream(chosen) << "x";
    struct Shown {
        QString title;
        QStringList filters;
        bool save;
        QString proposed;
    };
    std::vector<Shown> shown;
    plat::SetFileDialogHook([&](const plat::TFileDialogRequest& request) {
        shown.push_back({request.caption, request.nameFilters, request.kind == plat::TFileDialogKind::Save,
                         request.fileName});
        // The first open and save dialogs are answered, the second ones cancelled.
        return plat::TFileChoice{shown.size() <= 2, QString::fromStdString(chosen), {}};
    });
    Run("procedure Ask(Save: Boolean);\n"
        "var D: TOpenDialog; S: TSaveDialog;\n"
        "begin\n"
        "  if Save then begin\n"
        "    S := TSaveDialog.Create(nil); S.Title := 'Zapisz'; S.FileName := 'b.txt';\n"
        "    ShowMessage(S.Execute); ShowMessage(S.FileName); S.Free;\n"
        "  end else begin\n"
        "    D := TOpenDialog.Create(nil); D.Title := 'Otwórz'; D.Filter := 'Teksty|*.txt|Wszystkie|*.*';\n"
        "    D.FileName := 'a.txt'; ShowMessage(D.Execute); ShowMessage(D.FileName); D.Free;\n"
        "  end;\n"
        "end;\n"
        "begin\n"
        "  Ask(False); Ask(True); Ask(False); Ask(True);\n"
        "end.");
    EXPECT_EQ(log, "True\n" + chosen + "\nTrue\n" + chosen + "\nFalse\na.txt\nFalse\nb.txt\n");
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].title, "Otwórz");
    EXPECT_EQ(shown[0].filters, (QStringList{"Teksty (*.txt)", "Wszystkie (*)"}));
    EXPECT_FALSE(shown[0].save);
    EXPECT_EQ(shown[0].proposed, "a.txt");
    EXPECT_EQ(shown[1].title, "Zapisz");
    EXPECT_TRUE(shown[1].save);
    plat::SetFileDialogHook({});
    plat::ResetLastFileDialogFolder();
    plat::TScriptWritePolicy::Global().ForgetChosen();
}

TEST_F(ScriptForms, AScriptWritesTheFileChosenInItsSaveDialogOnly)
{
    testsupport::TempDir dir;
    const std::string chosen = dir.file("chosen.txt");
    plat::TScriptWritePolicy::Global().SetTempAllowed(false);
    fsSetDialogHook([&chosen](TfsDialogRequest& r) {
        r.Value = chosen;
        return 1;
    });
    script.AddVariable("Chosen", "String", plat::Variant(chosen));
    script.AddVariable("Beside", "String", plat::Variant(dir.file("beside.txt")));
    Run("var L: TStringList; D: TOpenDialog; S: TSaveDialog;\n"
        "procedure Save(const Name: String);\n"
        "begin\n"
        "  try L.SaveToFile(Name); ShowMessage('saved'); except ShowMessage(ExceptionMessage); end;\n"
        "end;\n"
        "begin\n"
        "  L := TStringList.Create; L.Add('x');\n"
        "  D := TOpenDialog.Create(nil); D.Execute; D.Free;\n"
        "  Save(Chosen);\n"
        "  S := TSaveDialog.Create(nil); S.Execute; S.Free;\n"
        "  Save(Chosen);\n"
        "  Save(Beside);\n"
        "  L.Free;\n"
        "end.");
    EXPECT_EQ(log, "Script may not write to " + chosen + "\nsaved\nScript may not write to " + dir.file("beside.txt") +
                       "\n");
    plat::TScriptWritePolicy::Global().ForgetChosen();
    plat::TScriptWritePolicy::Global().SetTempAllowed(true);
}

TEST_F(ScriptForms, OtherLanguagesBuildFormsToo)
{
    ClickWhileShown("Go");
    Run("var f = new TForm(nil), b = new TButton(f);\n"
        "function GoClick(Sender) { ShowMessage(\"go\"); f.ModalResult = mrOk; }\n"
        "b.Name = \"Go\"; b.Parent = f; b.OnClick = &GoClick;\n"
        "ShowMessage(f.ShowModal());\n"
        "f.Free();\n",
        "JScript");
    EXPECT_EQ(log, "go\n1\n");
}

// A form's bounds, set by the methods and properties every control has, in each language: the
// window stands where the script put it once shown.
TEST_F(ScriptForms, TheBoundsAScriptGivesAFormPlaceIt)
{
    struct TRow {
        const char* statement;
        QRect rect;
    };
    const TRow rows[] = {
        {"F.SetBounds(70, 80, 300, 150)", QRect(70, 80, 300, 150)},
        {"F.Left = 90", QRect(90, 40, 200, 100)},
        {"F.Width = 333", QRect(30, 40, 333, 100)},
    };
    int turn = 0;
    for (const TRow& row : rows)
        for (const char* language : testsupport::kScriptLanguages) {
            SCOPED_TRACE(std::string(language) + ": " + row.statement);
            const std::string caption = "Okno " + std::to_string(++turn);
            TfsScript own;
            own.AddRTTIModules();
            own.SyntaxType = language;
            own.SetText(testsupport::ProgramIn(language, "F", {},
                                               {"F = TForm.Create(nil)", "F.Caption = \"" + caption + "\"",
                                                "F.SetBounds(30, 40, 200, 100)", row.statement, "F.Show()"}));
            ASSERT_TRUE(own.Compile()) << own.ErrorPosition << ": " << own.ErrorMessage;
            own.Execute();
            QWidget* shown = nullptr;
            for (QWidget* window : QApplication::topLevelWidgets())
                if (window->isVisible() && window->windowTitle() == QString::fromStdString(caption))
                    shown = window;
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->geometry(), row.rect);
            delete plat::TComponent::FromWindow(shown);
        }
}

// Controls a script puts on a form giving them only a place (a button also a width) have the
// size of their kind, whatever they were made without a parent: a button does not stand over the
// edit below it, its caption is drawn where it is, and a label is as wide as its caption.
TEST_F(ScriptForms, AFormsControlsGivenNoSizeHaveTheirKindsSizeAndTakeOnlyTheirOwnClicks)
{
    struct TRow {
        const char* name;
        const char* made; // the statement that makes it
        QPoint place;
        QSize size;
    };
    const TRow rows[] = {
        {"E", "TEdit.Create(F)", {20, 60}, {121, 21}},
        {"B", "TButton.Create(F)", {20, 20}, {150, 25}}, // its width given
        {"C", "TCheckBox.Create(F)", {20, 100}, {97, 17}},
        {"R", "TRadioButton.Create(F)", {20, 130}, {113, 17}},
        {"CB", "TComboBox.Create(F)", {20, 200}, {145, 21}},
        {"M", "TMemo.Create(F)", {220, 20}, {185, 89}},
        {"LB", "TListBox.Create(F)", {220, 130}, {121, 97}},
        {"G", "TGroupBox.Create(F)", {420, 20}, {185, 105}},
        {"P", "TPanel.Create(F)", {420, 140}, {185, 41}},
        {"S", "TScrollBox.Create(F)", {420, 200}, {185, 41}},
        {"L", "TLabel.Create(F)", {20, 240}, {}}, // as large as its caption
    };
    std::string text = "var F: TForm; N: Integer;";
    for (const TRow& row : rows)
        text += std::string(" ") + row.name + ": Variant;";
    text += "\nprocedure BClick(Sender: TObject);\nbegin\n  N := N + 1;\n  B.Caption := 'Kliknięto ' + "
            "IntToStr(N);\nend;\nbegin\n  N := 0;\n  F := TForm.Create(nil); F.Caption := 'Rozmiary';\n"
            "  F.SetBounds(30, 40, 640, 300);\n";
    for (const TRow& row : rows)
        text += std::string("  ") + row.name + " := " + row.made + "; " + row.name + ".Parent := F; " + row.name +
                ".Left := " + std::to_string(row.place.x()) + "; " + row.name +
                ".Top := " + std::to_string(row.place.y()) + ";\n";
    text += "  B.Width := 150; B.Caption := 'Kliknij'; B.OnClick := 'BClick';\n"
            "  L.Caption := 'Etykieta znacznie dłuższa niż sześćdziesiąt pięć punktów';\n  F.Show;\nend.";
    Run(text);
    auto widgetOf = [this](const char* name) {
        auto* control = qobject_cast<TControl*>(fsVariantToObject(script.GetVariableValue(name)).AsQObject());
        return control ? control->Widget() : nullptr;
    };
    QWidget* form = widgetOf("B") ? widgetOf("B")->window() : nullptr;
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.name);
        QWidget* w = widgetOf(row.name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->pos(), row.place);
        if (!row.size.isEmpty()) {
            EXPECT_EQ(w->size(), row.size);
        }
        EXPECT_EQ(form->childAt(row.place + QPoint(5, 5)), w->childAt(5, 5) ? w->childAt(5, 5) : w);
    }
    QWidget* label = widgetOf("L");
    EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->property("text").toString()));

    // A click on the edit goes to the edit, not to the button above it.
    QWidget* edit = widgetOf("E");
    QTest::mouseClick(form->childAt(edit->geometry().center()), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(script.GetVariableValue("N").AsInteger(), 0);

    // The button's caption is drawn inside it: the click that changes the caption changes what
    // its 25 points show.
    QWidget* button = widgetOf("B");
    const QImage before = form->grab(button->geometry()).toImage();
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(75, 12));
    EXPECT_EQ(script.GetVariableValue("N").AsInteger(), 1);
    EXPECT_EQ(button->property("text").toString(), QString("Kliknięto 1"));
    EXPECT_NE(form->grab(button->geometry()).toImage(), before);
    EXPECT_TRUE(form->isVisible());
    delete plat::TComponent::FromWindow(form);
}

namespace {

// A form with handlers of its own four events that say so and end the dialog once it is active;
// the lines the procedures add (in the form ScriptLineIn takes) free the form at an event.
struct FormEventsCase {
    const char* what;
    std::vector<std::string> created, activated, deactivated, destroyed; // added lines
    std::string printed; // what ShowMessage printed, a line each
};

std::string FormEventsProgram(const std::string& language, const FormEventsCase& c)
{
    const auto proc = [](const char* name, std::vector<std::string> lines, const std::vector<std::string>& added) {
        lines.insert(lines.end(), added.begin(), added.end());
        return testsupport::TScriptProc{name, "TObject", lines};
    };
    return testsupport::ProgramIn(
        language, "F",
        {proc("Created", {"ShowMessage(\"OnCreate\")"}, c.created),
         proc("Activated", {"ShowMessage(\"OnActivate\")", "F.ModalResult = 1"}, c.activated),
         proc("Deactivated", {"ShowMessage(\"OnDeactivate\")"}, c.deactivated),
         proc("Destroyed", {"ShowMessage(\"OnDestroy \" + F.Caption)"}, c.destroyed)},
        {"F = TForm.Create(nil)", "F.Caption = \"Okno\"", "F.OnCreate = \"Created\"", "F.OnActivate = \"Activated\"",
         "F.OnDeactivate = \"Deactivated\"", "F.OnDestroy = \"Destroyed\"", "ShowMessage(F.ShowModal())",
         "ShowMessage(\"shown\")", "F.Free()", "ShowMessage(\"after\")"});
}

const FormEventsCase kFormEventsCases[] = {
    {"each event once", {}, {}, {}, {}, "OnCreate\nOnActivate\nOnDeactivate\n1\nshown\nOnDestroy Okno\nafter\n"},
    // Freed in a handler, the form tells its end once and no later event; its dialog ends, with
    // mrCancel when it was still waiting.
    {"OnCreate frees the form",
     {"F.Free()", "F = 0", "ShowMessage(\"freed\")"},
     {},
     {},
     {},
     "OnCreate\nOnDestroy Okno\nfreed\n2\nshown\nafter\n"},
    {"OnActivate frees the form",
     {},
     {"F.Free()", "F = 0", "ShowMessage(\"freed\")"},
     {},
     {},
     "OnCreate\nOnActivate\nOnDestroy Okno\nfreed\n2\nshown\nafter\n"},
    {"OnDeactivate frees the form",
     {},
     {},
     {"F.Free()", "F = 0", "ShowMessage(\"freed\")"},
     {},
     "OnCreate\nOnActivate\nOnDeactivate\nOnDestroy Okno\nfreed\n1\nshown\nafter\n"},
    {"OnDestroy frees the form again",
     {},
     {},
     {},
     {"F.Free()", "ShowMessage(\"freed again\")"},
     "OnCreate\nOnActivate\nOnDeactivate\n1\nshown\nOnDestroy Okno\nfreed again\nafter\n"},
};

} // namespace

// A dialog's OnCreate, OnActivate, OnDeactivate and OnDestroy each run once, where they belong,
// in every language; a handler that frees its form there leaves the script running to its end.
TEST_F(ScriptForms, AFormsOwnEventsRunOnceEachAlsoWhenAHandlerFreesTheForm)
{
    for (const FormEventsCase& c : kFormEventsCases)
        for (const char* language : testsupport::kScriptLanguages) {
            SCOPED_TRACE(std::string(c.what) + ", " + language);
            log.clear();
            const std::string text = FormEventsProgram(language, c);
            Run(text, language);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_EQ(log, c.printed) << text;
            for (QWidget* top : QApplication::topLevelWidgets())
                EXPECT_NE(top->windowTitle(), "Okno") << "the form is gone";
            script.Clear();
        }
}

// A dialog shown twice is made once, and activated and deactivated each time it shows.
TEST_F(ScriptForms, AFormShownTwiceIsCreatedOnceAndActivatedEachTime)
{
    Run("var f: TForm;\n"
        "procedure Created(Sender: TObject); begin ShowMessage('OnCreate'); end;\n"
        "procedure Activated(Sender: TObject); begin ShowMessage('OnActivate'); f.ModalResult := mrOk; end;\n"
        "procedure Deactivated(Sender: TObject); begin ShowMessage('OnDeactivate'); end;\n"
        "procedure Destroyed(Sender: TObject); begin ShowMessage('OnDestroy'); end;\n"
        "begin\n"
        "  f := TForm.Create(nil);\n"
        "  f.OnCreate := 'Created'; f.OnActivate := 'Activated'; f.OnDeactivate := 'Deactivated';\n"
        "  f.OnDestroy := 'Destroyed';\n"
        "  ShowMessage(f.ShowModal);\n"
        "  ShowMessage(f.ShowModal);\n"
        "  f.Free;\n"
        "end.");
    EXPECT_EQ(log, "OnCreate\nOnActivate\nOnDeactivate\n1\nOnActivate\nOnDeactivate\n1\nOnDestroy\n");
}

// The same under a real X server with openbox, where the window manager activates the dialogs:
// a dialog that ends itself from its OnActivate ends there too.
TEST(ScriptFormsWindowManager, UnderXvfbWithOpenbox)
{
    const testsupport::XvfbRerun run = testsupport::RerunUnderXvfb("ScriptForms.AForm*", 4);
    if (run.skipped)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed) << run.why;
}

// A form freed by the caFree of its OnClose tells its end once, when it goes.
TEST_F(ScriptForms, AFormFreedByItsCloseActionRunsOnDestroyOnce)
{
    Run("var f: TForm;\n"
        "procedure Activated(Sender: TObject); begin f.ModalResult := mrOk; end;\n"
        "procedure Closing(Sender: TObject; var Action: Integer); begin Action := caFree; end;\n"
        "procedure Destroyed(Sender: TObject); begin ShowMessage('OnDestroy ' + TForm(Sender).Caption); end;\n"
        "begin\n"
        "  f := TForm.Create(nil); f.Caption := 'Okno';\n"
        "  f.OnActivate := 'Activated'; f.OnClose := 'Closing'; f.OnDestroy := 'Destroyed';\n"
        "  ShowMessage(f.ShowModal);\n"
        "end.");
    EXPECT_EQ(log, "1\n");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(log, "1\nOnDestroy Okno\n");
    EXPECT_THROW(fsVariantToObject(script.GetVariableValue("f")), plat::Exception);
}

// In a program with windows a script's ShowMessage is a modal box with the text and an OK button,
// captioned with the application's title, on the program's box path (whose hook answers it here).
TEST(ScriptShowMessage, IsAModalBoxWithItsTextAndAnOkButton)
{
    fsRegisterBindings();
    std::vector<std::string> shown;
    plat::SetMessageBoxHook([&shown](const std::string& text, const std::string& caption, int flags) {
        shown.push_back(text + "|" + caption + "|" + std::to_string(flags));
        return 1;
    });
    TfsScript script;
    script.AddRTTIModules();
    script.SetText("begin\n  ShowMessage('Zażółć gęślą jaźń');\n  ShowMessage(12);\nend.");
    ASSERT_TRUE(script.Compile()) << script.ErrorMessage;
    script.Execute();
    plat::SetMessageBoxHook(nullptr);
    const std::string title = plat::Application().Title();
    EXPECT_EQ(shown, (std::vector<std::string>{"Zażółć gęślą jaźń|" + title + "|0", "12|" + title + "|0"}));
}

// An error of a form's handler that the window system fired (a click after the run) names the
// handler's line, as the script's other errors do; one that a statement of a run fired comes back
// into the run with its own message, and the run knows the handler's line.
TEST_F(ScriptForms, AHandlersErrorNamesItsLine)
{
    Run("var f: TForm; b: TButton;\n"
        "procedure Clicked(Sender: TObject);\n"
        "begin\n"
        "  RaiseException('Brak danych');\n"
        "end;\n"
        "begin\n"
        "  f := TForm.Create(nil);\n"
        "  b := TButton.Create(f); b.Parent := f; b.OnClick := 'Clicked';\n"
        "end.");
    auto* button = qobject_cast<TButton*>(fsVariantToObject(script.GetVariableValue("b")).AsQObject());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(testsupport::ErrorOfClick(*static_cast<QAbstractButton*>(button->Widget())), "4:3: Brak danych");
    delete button->Parent();

    script.SetText("var f: TForm; e: TEdit;\n"
                   "procedure Changed(Sender: TObject);\n"
                   "begin\n"
                   "  RaiseException('Brak danych');\n"
                   "end;\n"
                   "begin\n"
                   "  f := TForm.Create(nil);\n"
                   "  e := TEdit.Create(f); e.Parent := f; e.OnChange := 'Changed';\n"
                   "  e.Text := 'x';\n"
                   "end.");
    script.Clear();
    ASSERT_TRUE(script.Compile()) << script.ErrorMessage;
    std::string message;
    try {
        script.Execute();
    } catch (const plat::Exception& e) {
        message = e.Message();
    }
    EXPECT_EQ(message, "Brak danych");
    EXPECT_EQ(script.ErrorPosition, "4:3");
    delete fsVariantToObject(script.GetVariableValue("f")).AsQObject();
}

namespace {

// Two windows of a script, A (where the random input goes) and B, whose own events count and,
// now and then, free the window they belong to: A's OnActivate every 11th time, its OnDeactivate
// every 13th, B's OnDeactivate every 7th; A's buttons free A, close it (its OnClose answers
// caFree), show and activate B, and open a dialog whose OnActivate frees it every third time;
// B's button activates A again; a "z" typed into A's edit frees A. Each handler forgets what it
// freed, so none touches a freed window.
const char* const kEventfulForms = R"(var
  A, B, Dlg, E: Variant;
  Activations, Deactivations, Created, Destroyed, BDeactivations, Dialogs: Integer;

procedure ADestroy(Sender: TObject); begin Destroyed := Destroyed + 1; A := nil; E := nil; end;
procedure BDestroy(Sender: TObject); begin B := nil; end;
procedure DlgDestroy(Sender: TObject); begin Dlg := nil; end;
procedure ACreate(Sender: TObject); begin Created := Created + 1; end;

procedure AActivate(Sender: TObject);
begin
  Activations := Activations + 1;
  if (Activations mod 11 = 0) and (A <> nil) then begin A.Free; A := nil; end;
end;

procedure ADeactivate(Sender: TObject);
begin
  Deactivations := Deactivations + 1;
  if (Deactivations mod 13 = 0) and (A <> nil) then begin A.Free; A := nil; end;
end;

procedure BDeactivate(Sender: TObject);
begin
  BDeactivations := BDeactivations + 1;
  if (BDeactivations mod 7 = 0) and (B <> nil) then begin B.Free; B := nil; end;
end;

procedure DlgActivate(Sender: TObject);
begin
  Dialogs := Dialogs + 1;
  if (Dialogs mod 3 = 0) and (Dlg <> nil) then begin Dlg.Free; Dlg := nil; end;
end;

procedure FreeAClick(Sender: TObject); begin if A <> nil then begin A.Free; A := nil; end; end;
procedure CloseAClick(Sender: TObject); begin if A <> nil then A.Close; end;
procedure AClose(Sender: TObject; var Action: Integer); begin Action := caFree; end;

procedure ActivateAClick(Sender: TObject);
begin
  if A <> nil then begin A.Show; A.SetFocus; end;
end;

procedure AddButton(F: TForm; Caption: String; Top: Integer; Handler: String);
var Button: TButton;
begin
  Button := TButton.Create(F);
  Button.Parent := F;
  Button.Caption := Caption;
  Button.SetBounds(10, Top, 150, 26);
  Button.OnClick := Handler;
end;

procedure BuildB;
begin
  B := TForm.Create(nil);
  B.Caption := 'Formularz B';
  B.SetBounds(380, 60, 240, 120);
  B.OnDeactivate := 'BDeactivate';
  B.OnDestroy := 'BDestroy';
  AddButton(B, 'Do A', 10, 'ActivateAClick');
end;

procedure ShowBClick(Sender: TObject);
begin
  if B = nil then BuildB;
  B.Show;
  B.SetFocus;
end;

procedure DialogClick(Sender: TObject);
var OK: TButton;
begin
  if Dlg <> nil then exit;
  Dlg := TForm.Create(nil);
  Dlg.Caption := 'Dialog';
  OK := TButton.Create(Dlg);
  OK.Parent := Dlg;
  OK.Caption := 'OK';
  OK.ModalResult := mrOk;
  Dlg.OnActivate := 'DlgActivate';
  Dlg.OnDestroy := 'DlgDestroy';
  Dlg.ShowModal;
  if Dlg <> nil then begin Dlg.Free; Dlg := nil; end;
end;

procedure EditKey(Sender: TObject; var Key: Char);
begin
  if (Key = 'z') and (A <> nil) then begin A.Free; A := nil; end;
end;

procedure BuildA;
begin
  A := TForm.Create(nil);
  A.Caption := 'Formularz A';
  A.SetBounds(40, 60, 320, 260);
  A.OnCreate := 'ACreate';
  A.OnActivate := 'AActivate';
  A.OnDeactivate := 'ADeactivate';
  A.OnDestroy := 'ADestroy';
  A.OnClose := 'AClose';
  E := TEdit.Create(A);
  E.Parent := A;
  E.SetBounds(10, 10, 200, 24);
  E.OnKeyPress := 'EditKey';
  AddButton(A, 'Zwolnij', 44, 'FreeAClick');
  AddButton(A, 'Zamknij', 76, 'CloseAClick');
  AddButton(A, 'Pokaż B', 108, 'ShowBClick');
  AddButton(A, 'Dialog', 140, 'DialogClick');
  A.Show;
end;

begin
  B := nil;
  Dlg := nil;
  BuildA;
end.)";

} // namespace

// Random keys, clicks and drags over window A (seeded; longer through VUSKAN_MONKEY_SECONDS, under
// a window manager through the run below): whatever the windows' own events free on the way, the
// script goes on; when A is gone the script builds it again.
TEST_F(ScriptForms, RandomInputOverFormsWhoseOwnEventsFreeThem)
{
    Run(kEventfulForms);
    const auto handle = [this](const char* name) {
        const plat::Variant value = script.GetVariableValue(name);
        return value.IsNull() ? 0 : value.AsInteger();
    };
    // A shown, and made active by the window system as a user finds it (its activation may free
    // it: then it is built again).
    const auto shownA = [this, &handle]() -> QWidget* {
        for (int tries = 0; tries < 5; ++tries) {
            if (handle("A") == 0)
                script.RunFunction("BuildA");
            QPointer<QWidget> shown;
            for (QWidget* window : QApplication::topLevelWidgets())
                if (window->isVisible() && window->windowTitle() == "Formularz A")
                    shown = window;
            (void)QTest::qWaitFor([&shown] { return !shown || shown->isActiveWindow(); }, 2000);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (shown && shown->isVisible())
                return shown;
        }
        return nullptr;
    };
    QWidget* a = shownA();
    ASSERT_NE(a, nullptr);
    const unsigned seed = testsupport::MonkeySeed(4417);
    // After each action the frees that waited for the end of an event are done, as the program's
    // event loop does them once the event's work has returned.
    testsupport::Monkey monkey(seed, [&](int) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        log.clear();
        return !::testing::Test::HasFailure();
    });
    const int done = monkey.Run(*a, 400, shownA);
    EXPECT_GE(done, 400) << "seed " << seed;
    if (qEnvironmentVariableIntValue("VUSKAN_MONKEY_SECONDS") > 0)
        std::fprintf(stderr, "A built %d times, freed %d, activated %d, deactivated %d; B deactivated %d; dialogs %d\n",
                     handle("Created"), handle("Destroyed"), handle("Activations"), handle("Deactivations"),
                     handle("BDeactivations"), handle("Dialogs"));
    EXPECT_GT(script.GetVariableValue("Created").AsInteger(), 1) << "A was never built again";
    EXPECT_GT(script.GetVariableValue("Destroyed").AsInteger(), 0);
    EXPECT_GT(script.GetVariableValue("Activations").AsInteger(), 0);
    for (const char* name : {"A", "B", "Dlg"})
        if (handle(name) != 0)
            delete fsVariantToObject(script.GetVariableValue(name)).AsQObject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(ScriptFormsRandomWindowManager, UnderXvfbWithOpenbox)
{
    const int seconds = qEnvironmentVariableIntValue("VUSKAN_MONKEY_SECONDS");
    const testsupport::XvfbRerun run =
        testsupport::RerunUnderXvfb("ScriptForms.RandomInput*", 1, std::max(240, seconds + 120) * 1000);
    if (run.skipped)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed) << run.why;
    if (seconds > 0) // a long run tells what it did
        std::fprintf(stderr, "%s", run.why.c_str());
}
