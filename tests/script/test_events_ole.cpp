// Event adapters on a host's signals, the automation bridge behind its dispatch interface, the
// non-visual host classes on files, and RunFunction's optional parameters.
#include "platform/component/component.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/inifiles.h"
#include "script/fs_events.h"
#include "script/fs_ole.h"
#include "script/fs_script.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace script;

class TEventHost : public plat::TComponent {
    Q_OBJECT
public:
    using plat::TComponent::TComponent;
signals:
    void OnClick(QObject* sender);
    void OnCloseQuery(QObject* sender, bool& canClose);
    void OnKeyPress(QObject* sender, QString& key);
};

namespace {

class Scripted : public ::testing::Test {
protected:
    Scripted()
    {
        fsSetShowMessageHandler([this](const std::string& text) { log += text + ";"; });
        script.AddRTTIModules();
        RegisterHost();
    }
    // The host's class and the object (Clear takes both away).
    void RegisterHost()
    {
        TfsClassVariable* c = script.AddClass(fsClassOf<TEventHost>(), "TComponent");
        fsAddEvent(c, "OnClick", fsEventAdapter<TfsNotifyEvent>());
        fsAddEvent(c, "OnCloseQuery", fsEventAdapter<TfsCloseQueryEvent>());
        fsAddEvent(c, "OnKeyPress", fsEventAdapter<TfsKeyPressEvent>());
        script.AddObject("Host", &host);
    }
    ~Scripted() override { fsSetShowMessageHandler(nullptr); }
    void Run(const std::string& text)
    {
        script.SetText(text);
        ASSERT_TRUE(script.Compile()) << script.ErrorPosition << ": " << script.ErrorMessage;
        script.Execute();
    }
    TEventHost host;
    TfsScript script;
    std::string log;
};

const char* const kHandlers = R"(
procedure First(Sender: TObject); begin ShowMessage('first'); end;
procedure Second(Sender: TObject); begin ShowMessage('second'); end;
procedure Again(Sender: TObject); begin ShowMessage('again'); Host.OnClick := 'Again'; end;
procedure Nested(Sender: TObject); begin ShowMessage('nested'); Fire; end;
procedure Fire; begin end;
procedure NoClose(Sender: TObject; var CanClose: Boolean); begin CanClose := False; end;
procedure UpperA(Sender: TObject; var Key: String); begin Key := 'A'; end;
procedure Emptied(Sender: TObject; var Key: String); begin Key := ''; end;
procedure SenderOnly(Sender: TObject); begin ShowMessage(TEventHost(Sender).Name); end;
)";

int AdapterCount(const TfsScript& script)
{
    int count = 0;
    for (int i = 0; i < script.ItemCount(); ++i)
        count += dynamic_cast<TfsCustomEvent*>(script.GetItem(i)) != nullptr;
    return count;
}

} // namespace

TEST_F(Scripted, AssigningAnEventReplacesItsAdapterAndNilDetaches)
{
    Run(std::string(kHandlers) + "begin Host.OnClick := 'First'; Host.OnClick := @Second; end.");
    emit host.OnClick(&host);
    EXPECT_EQ(log, "second;");
    EXPECT_EQ(AdapterCount(script), 1);
    EXPECT_NE(fsFindEventAdapter(&host, "OnClick"), nullptr);

}

TEST_F(Scripted, AssigningNilDetachesTheHandler)
{
    Run(std::string(kHandlers) + "begin Host.OnClick := 'First'; Host.OnClick := nil; end.");
    emit host.OnClick(&host);
    EXPECT_EQ(log, "");
    EXPECT_EQ(fsFindEventAdapter(&host, "OnClick"), nullptr);
    EXPECT_EQ(AdapterCount(script), 0);
}

TEST_F(Scripted, ByReferenceArgumentsComeBack)
{
    Run(std::string(kHandlers) + "begin Host.OnCloseQuery := 'NoClose'; Host.OnKeyPress := 'UpperA'; end.");
    bool canClose = true;
    emit host.OnCloseQuery(&host, canClose);
    EXPECT_FALSE(canClose);
    QString key = "x";
    emit host.OnKeyPress(&host, key);
    EXPECT_EQ(key, "A");

    script.Clear(); // frees the adapters and the program's names
    RegisterHost();
    Run(std::string(kHandlers) + "begin Host.OnKeyPress := 'Emptied'; Host.OnCloseQuery := 'First'; end.");
    key = "x";
    emit host.OnKeyPress(&host, key);
    EXPECT_EQ(key, "x"); // an empty text leaves the key alone
    canClose = true;
    emit host.OnCloseQuery(&host, canClose); // a handler without the parameter leaves it alone
    EXPECT_TRUE(canClose);
    EXPECT_EQ(log, "first;");
}

TEST_F(Scripted, AdaptersGoWithClearAndTheSenderIsPassed)
{
    host.SetName("HostName");
    Run(std::string(kHandlers) + "begin Host.OnClick := 'SenderOnly'; end.");
    emit host.OnClick(&host);
    EXPECT_EQ(log, "HostName;");
    script.Clear();
    EXPECT_EQ(fsFindEventAdapter(&host, "OnClick"), nullptr);
    emit host.OnClick(&host);
    EXPECT_EQ(log, "HostName;");
}

TEST_F(Scripted, AHandlerThatReassignsItsOwnEventKeepsRunning)
{
    Run(std::string(kHandlers) + "begin Host.OnClick := 'Again'; end.");
    for (int i = 0; i < 3; ++i)
        emit host.OnClick(&host);
    EXPECT_EQ(log, "again;again;again;");
    EXPECT_NE(fsFindEventAdapter(&host, "OnClick"), nullptr);
}

TEST_F(Scripted, AnEventFiredInsideItsOwnHandlerDoesNotRunItAgain)
{
    int depth = 0;
    script.AddMethod("procedure FireHost", [&](const TfsObjectRef&, const TfsClassType*, const std::string&,
                                               TfsMethodHelper*) {
        ++depth;
        emit host.OnClick(&host);
        return plat::Variant(0);
    });
    Run("procedure Clicked(Sender: TObject); begin ShowMessage('clicked'); FireHost; end;\n"
        "begin Host.OnClick := 'Clicked'; end.");
    emit host.OnClick(&host);
    EXPECT_EQ(log, "clicked;");
    EXPECT_EQ(depth, 1);
}

TEST_F(Scripted, OnlyProceduresCanHandleEvents)
{
    script.SetText("var x: Integer; begin Host.OnClick := 'x'; end.");
    ASSERT_TRUE(script.Compile()) << script.ErrorMessage;
    try {
        script.Execute();
        FAIL() << "no error";
    } catch (const plat::Exception& e) {
        EXPECT_EQ(e.Message(), "Event handler must be a procedure");
    }
}

// ---------------------------------------------------------------------------------------------
// Automation

namespace {

struct Call {
    std::string name;
    plat::DispatchKind kind;
    std::vector<plat::Variant> args;
};

class FakeAutomation : public plat::IDispatchLike {
public:
    explicit FakeAutomation(std::vector<Call>& calls) : calls_(calls) {}
    plat::Variant Invoke(const std::string& name, plat::DispatchKind kind, const std::vector<plat::Variant>& args) override
    {
        calls_.push_back({name, kind, args});
        if (name == "Missing")
            throw plat::EOleException("Unknown name.", static_cast<int>(0x80020006u), "Fake");
        if (name == "Workbooks")
            return plat::Variant(std::shared_ptr<plat::IDispatchLike>(new FakeAutomation(calls_)));
        return plat::Variant(7);
    }

private:
    std::vector<Call>& calls_;
};

} // namespace

TEST_F(Scripted, CreateOleObjectReportsAnOleErrorOnThisPlatform)
{
    Run("begin try CreateOleObject('Excel.Application'); except ShowMessage(ExceptionClassName + '|' + "
        "ExceptionMessage); end; end.");
    EXPECT_EQ(log.rfind("EOleException|OLE error 80004001: CreateOleObject('Excel.Application'): ", 0), 0u) << log;
}

TEST_F(Scripted, LateBoundMembersCallTheDispatchInterfaceByName)
{
    std::vector<Call> calls;
    fsSetOleObjectFactory([&calls](const std::string& name) -> std::shared_ptr<plat::IDispatchLike> {
        return name == "Fake.App" ? std::make_shared<FakeAutomation>(calls) : nullptr;
    });
    Run("var app: Variant;\n"
        "begin\n"
        "  app := CreateOleObject('Fake.App');\n"
        "  app.Cells(1, 2) := 'x';\n"
        "  ShowMessage(app.Visible);\n"
        "  app.Workbooks.Add;\n"
        "  try app.Missing; except ShowMessage(ExceptionMessage); end;\n"
        "end.");
    fsSetOleObjectFactory(nullptr);
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].name, "Cells");
    EXPECT_EQ(calls[0].kind, plat::DispatchKind::PropertyPut);
    ASSERT_EQ(calls[0].args.size(), 3u);
    EXPECT_EQ(calls[0].args[0].AsInteger(), 1);
    EXPECT_EQ(calls[0].args[2].AsString(), "x");
    EXPECT_EQ(calls[1].kind, plat::DispatchKind::PropertyGet);
    EXPECT_TRUE(calls[1].args.empty());
    EXPECT_EQ(calls[2].name, "Workbooks");
    EXPECT_EQ(calls[3].name, "Add");
    EXPECT_EQ(calls[3].kind, plat::DispatchKind::Method); // a call statement wants no result
    EXPECT_EQ(calls[4].kind, plat::DispatchKind::Method);
    EXPECT_EQ(log, "7;OLE error 80020006: Missing: Unknown name.\r\nSource        ::  Fake;");
}

// ---------------------------------------------------------------------------------------------
// Files and RunFunction

TEST_F(Scripted, IniFileAndFileStreamRoundTrip)
{
    testsupport::TempDir dir;
    const std::string ini = dir.file("settings.ini"), data = dir.file("data.bin");
    Run("var ini: TIniFile; sl: TStringList; fs: TFileStream; s: String;\n"
        "begin\n"
        "  sl := TStringList.Create; sl.Add('one'); sl.Add('two'); sl.Add('three');\n"
        "  ini := TIniFile.Create('" + ini + "');\n"
        "  ini.WriteString('Main', 'Title', 'Zażółć');\n"
        "  ini.WriteTStrings('S', sl, True);\n"
        "  ini.WriteFloat('Main', 'Ratio', 2.5);\n"
        "  ini.Free;\n"
        "  sl.Clear;\n"
        "  ini := TIniFile.Create('" + ini + "');\n"
        "  ini.ReadTStrings('S', sl, True);\n"
        "  ShowMessage(ini.ReadString('Main', 'Title', '') + ' ' + sl.CommaText + ' ' + FloatToStr(ini.ReadFloat('Main', 'Ratio', 0)));\n"
        "  ini.Free;\n"
        "  fs := TFileStream.Create('" + data + "', fmCreate);\n"
        "  fs.Write('abcdef', 100);\n"
        "  fs.Free;\n"
        "  fs := TFileStream.Create('" + data + "', fmOpenRead);\n"
        "  fs.Seek(2, soFromBeginning);\n"
        "  ShowMessage(IntToStr(fs.Read(s, 10)) + ' ' + s + ' ' + IntToStr(fs.Size));\n"
        "  fs.Free;\n"
        "  sl.Free;\n"
        "end.");
    plat::TIniFile check(ini);
    EXPECT_EQ(check.ReadString("S", "Items1", ""), "two");
    EXPECT_EQ(check.ReadInteger("S", "Count", 0), 3);
    EXPECT_EQ(log, "Zażółć one,two,three 2,5;4 cdef 6;");
}

TEST_F(Scripted, RunFunctionUsesDefaultsForOmittedParameters)
{
    script.SetText("function Greet(name: String; greeting: String = 'Hello'): String;\n"
                   "begin Result := greeting + ', ' + name; end;\nbegin end.");
    ASSERT_TRUE(script.Compile()) << script.ErrorMessage;
    EXPECT_EQ(script.RunFunction("Greet", plat::VarArrayOf({"Jan", "Witaj"})).AsString(), "Witaj, Jan");
    EXPECT_EQ(script.RunFunction("Greet", plat::VarArrayOf({"Ola"})).AsString(), "Hello, Ola");
}

#include "test_events_ole.moc"
