// The program corpus: every NAME.<ext> under corpus/ is compiled and run in the language of its
// extension, and what it shows (ShowMessage texts, one per line), followed by a compilation
// error as "line:column: message" or a run-time error as "error: message", must equal NAME.out
// (or NAME.<ext>.out where that language's positions or texts differ).
// Units used by the programs live in corpus/units/.
#include "platform/component/component.h"
#include "platform/rtl/sysutils.h"
#include "script/fs_languages.h"
#include "script/fs_script.h"
#include "support/build_folders.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

using namespace script;
namespace fs = std::filesystem;

// A host class for the programs: published properties, methods, an indexed default property
// and an indexed property.
class TTestItem : public plat::TComponent {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int Count READ Count WRITE SetCount)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)

public:
    using plat::TComponent::TComponent;
    QString Caption() const { return caption_; }
    void SetCaption(const QString& v) { caption_ = v; }
    int Count() const { return count_; }
    void SetCount(int v) { count_ = v; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v) { enabled_ = v; }
    QStringList Items;

private:
    QString caption_;
    int count_ = 0;
    bool enabled_ = false;
};

// A class without a default property.
class TPlainItem : public plat::TComponent {
    Q_OBJECT
public:
    using plat::TComponent::TComponent;
};

namespace {

const std::map<std::string, std::string>& Languages()
{
    static const std::map<std::string, std::string> languages = {
        {".pas", "PascalScript"}, {".js", "JScript"}, {".bas", "BasicScript"}, {".cpp", "C++Script"}};
    return languages;
}

fs::path CorpusFolder()
{
    return fs::path(testsupport::SourceFolder()) / "tests" / "script" / "corpus";
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void RegisterTestClasses(TfsScript& script)
{
    TfsClassVariable* item = script.AddClass(fsClassOf<TTestItem>(), "TComponent");
    item->AddConstructor("constructor Create(AOwner: TComponent)",
                         [](const TfsObjectRef&, const TfsClassType*, const std::string&, TfsMethodHelper* m) {
                             auto* owner = fsVariantToObject(m->GetParamValue(0)).As<plat::TComponent>();
                             return plat::Variant(fsObjectHandle(new TTestItem(owner)));
                         });
    auto items = [](const TfsObjectRef& instance, const TfsClassType*, const std::string& name,
                    TfsMethodHelper* m) -> plat::Variant {
        auto* object = instance.As<TTestItem>();
        if (name == "ADD") {
            object->Items.append(QString::fromStdString(plat::VarToStr(m->GetParamValue(0))));
            return plat::Variant(static_cast<int>(object->Items.size()) - 1);
        }
        const int index = m->GetParamValue(0).AsInteger();
        if (index < 0 || index >= object->Items.size())
            throw plat::EListError("List index out of bounds (" + std::to_string(index) + ")");
        if (name == "ITEMS.GET")
            return plat::Variant(object->Items[index].toStdString());
        if (name == "ITEMS.SET")
            object->Items[index] = QString::fromStdString(plat::VarToStr(m->GetParamValue(1)));
        if (name == "LENGTHS.GET")
            return plat::Variant(static_cast<int>(object->Items[index].size()));
        return plat::Null();
    };
    item->AddMethod("function Add(s: String): Integer", items);
    item->AddDefaultProperty("Items", "Integer", "String", items);
    item->AddIndexProperty("Lengths", "Integer", "Integer", items, true);
    item->AddProperty("ItemCount", "Integer", [](const TfsObjectRef& instance, const TfsClassType*, const std::string&) {
        return plat::Variant(static_cast<int>(instance.As<TTestItem>()->Items.size()));
    });
    TfsClassVariable* plain = script.AddClass(fsClassOf<TPlainItem>(), "TComponent");
    plain->AddConstructor("constructor Create(AOwner: TComponent)",
                          [](const TfsObjectRef&, const TfsClassType*, const std::string&, TfsMethodHelper*) {
                              return plat::Variant(fsObjectHandle(new TPlainItem));
                          });
}

// Compiles and runs one program; what it showed, then its error line if any.
std::string RunProgram(const fs::path& file, const std::string& language)
{
    std::string output;
    fsSetShowMessageHandler([&output](const std::string& text) { output += text + "\n"; });
    TfsScript script;
    script.SyntaxType = language;
    script.IncludePaths = {file.parent_path().string()};
    script.AddRTTIModules();
    RegisterTestClasses(script);
    script.SetText(ReadFile(file));
    if (!script.Compile()) {
        std::string where = script.ErrorUnitName.empty() ? script.ErrorPosition
                                                         : script.ErrorUnitName + ":" + script.ErrorPosition;
        output += (where.empty() ? "" : where + ": ") + script.ErrorMessage + "\n";
    } else {
        try {
            script.Execute();
        } catch (const plat::Exception& e) {
            output += "error: " + e.Message() + "\n";
        }
    }
    fsSetShowMessageHandler(nullptr);
    return output;
}

} // namespace

TEST(Corpus, EveryProgramShowsItsExpectedOutput)
{
    plat::ApplyForcedFormatSettings();
    // A language whose grammar names a rule it lacks.
    fsRegisterLanguage("@Broken", R"(<?xml version="1.0"?><language><program><nosuchrule/></program></language>)");

    const fs::path folder = CorpusFolder();
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    int programs = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const fs::path file = entry.path();
        auto language = Languages().find(file.extension().string());
        if (!entry.is_regular_file() || language == Languages().end())
            continue;
        ++programs;
        fs::path expectedFile = file.string() + ".out";
        if (!fs::exists(expectedFile))
            expectedFile = fs::path(file).replace_extension(".out");
        ASSERT_TRUE(fs::exists(expectedFile)) << expectedFile;
        const std::string actual = RunProgram(file, language->second);
        if (std::getenv("VUSKAN_CORPUS_WRITE_ACTUAL")) // for reviewing new programs
            std::ofstream(file.string() + ".actual", std::ios::binary) << actual;
        EXPECT_EQ(actual, ReadFile(expectedFile)) << file.filename();
    }
    EXPECT_GT(programs, 0);
    plat::ResetFormatSettings();
}

#include "test_corpus.moc"
