#include "report/core/resources/frx_res.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QWidget>

#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"
#include "report/core/resources/button_strips.h"
#include "report/core/resources/english_table.h"
#include "report/core/resources/help.h"
#include "report/core/util/draw_utils.h"
#include "report/core/util/temp_files.h"
#include "report/core/xml/xml_document.h"
#include "report/core/zlib/gzip.h"
#include "script/fs_messages.h"

namespace report {

namespace {

// Window classes and their help topics.
constexpr std::pair<const char*, const char*> kHelpTopics[] = {
    {"TfrxDesignerForm", "Designer.htm"},
    {"TfrxOptionsEditor", "Designer_options.htm"},
    {"TfrxReportEditorForm", "Report_options.htm"},
    {"TfrxPageEditorForm", "Page_options.htm"},
    {"TfrxCrossEditorForm", "Cross_tab_reports.htm"},
    {"TfrxChartEditorForm", "Diagrams.htm"},
    {"TfrxSyntaxMemo", "Script.htm"},
    {"TfrxDialogPage", "Dialogue_forms.htm"},
    {"TfrxDialogComponent", "Data_access_components.htm"},
    {"TfrxVarEditorForm", "Variables.htm"},
    {"TfrxHighlightEditorForm", "Conditional_highlighting.htm"},
    {"TfrxSysMemoEditorForm", "Inserting_aggregate_function.htm"},
    {"TfrxFormatEditorForm", "Values_formatting.htm"},
    {"TfrxGroupEditorForm", "Report_with_groups.htm"},
    {"TfrxPictureEditorForm", "Picture_object.htm"},
    {"TfrxMemoEditorForm", "Text_object.htm"},
    {"TfrxSQLEditorForm", "TfrxADOQuery.htm"},
};

// The class name without its C++ namespace.
std::string PlainClassName(const QObject* object)
{
    const std::string name = object->metaObject()->className();
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

} // namespace

bool TfrxResources::KeyLess::operator()(const std::string& a, const std::string& b) const
{
    return plat::CompareText(a, b) < 0;
}

TfrxResources::TfrxResources(const std::string& languageFolder)
{
    SetLanguageFolder(languageFolder.empty() ? frxGetModuleFolder() : languageFolder);
    LoadFromXMLString(kReportCoreEnglish);
}

std::string TfrxResources::Get(std::string_view key) const
{
    const auto it = names_.find(std::string(key));
    std::string text = it == names_.end() ? std::string(key) : texts_[it->second];
    if (!text.empty() && text[0] == '!')
        text.erase(0, 1);
    return text;
}

void TfrxResources::Add(const std::string& key, const std::string& text)
{
    const auto it = names_.find(key);
    if (it != names_.end()) {
        texts_[it->second] = text;
        return;
    }
    names_.emplace(key, texts_.size());
    texts_.push_back(text);
}

void TfrxResources::AddWide(const std::string& key, const std::u16string& text)
{
    Add(key, plat::Utf16ToUtf8(text));
}

void TfrxResources::LoadFromStream(plat::TStream& stream)
{
    TfrxXMLDocument doc;
    doc.LoadFromStream(stream);
    TfrxXMLItem* root = doc.Root();
    if (root->Name() == "Resources") {
        codePage_ = plat::StrToInt(root->GetProp("CodePage"));
        for (int i = 0; i < root->GetCount(); ++i) {
            const TfrxXMLItem* item = root->GetItem(i);
            if (item->Name() == "StrRes")
                Add(item->GetProp("Name"), item->GetProp("Text"));
        }
    }
    RefreshScriptMessages();
}

void TfrxResources::LoadFromXMLString(std::string_view xml)
{
    plat::TStringStream stream{std::string(xml)};
    LoadFromStream(stream);
}

void TfrxResources::LoadFromFile(const std::string& fileName)
{
    if (!QFile::exists(QString::fromStdString(fileName)))
        return;
    plat::TFileStream stream(fileName, plat::fmOpenRead);
    LoadFromStream(stream);
}

void TfrxResources::RefreshScriptMessages() const
{
    for (const script::TfsMessageEntry& entry : script::fsMessages())
        script::fsSetMessage(entry.key, Get(entry.key));
}

void TfrxResources::SetLanguageFolder(const std::string& folder)
{
    languageFolder_ = folder;
    if (!languageFolder_.empty() && languageFolder_.back() != '/')
        languageFolder_ += '/';
    BuildLanguageList();
}

std::string TfrxResources::LanguageFile(const std::string& name) const
{
    const QString wanted = QString::fromStdString(name + ".zrc");
    const QStringList files = QDir(QString::fromStdString(languageFolder_)).entryList({"*.zrc"}, QDir::Files);
    for (const QString& file : files)
        if (file.compare(wanted, Qt::CaseInsensitive) == 0)
            return languageFolder_ + file.toStdString();
    return languageFolder_ + name + ".zrc";
}

void TfrxResources::BuildLanguageList()
{
    languages_.Clear();
    const QStringList files = QDir(QString::fromStdString(languageFolder_))
                                  .entryList({"*.zrc"}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& file : files) {
        std::string name = file.toLower().toStdString();
        name.erase(name.find(".zrc"), 4);
        if (name.empty())
            continue;
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        if (languages_.IndexOf(name) < 0)
            languages_.Add(name);
    }
    languages_.Sort();
}

void TfrxResources::FillFromStrip(TfrxImageList& list, const char* name)
{
    if (list.Count() > 0)
        return;
    frxRegisterButtonStrips();
    QFile file(QString::fromStdString(frxButtonStripPath(name)));
    if (!file.open(QIODevice::ReadOnly))
        return;
    plat::TStringStream packed(file.readAll().toStdString());
    plat::TMemoryStream bitmapData;
    frxGZipDecompress(packed, bitmapData);
    bitmapData.SetPosition(0);
    plat::TBitmap strip;
    strip.LoadFromStream(bitmapData);
    if (&list == &designerButtons_)
        SetDesignerButtonImages(strip, false);
    else if (&list == &previewButtons_)
        SetPreviewButtonImages(strip, false);
    else if (&list == &objectButtons_)
        SetObjectImages(strip, false);
    else
        SetWizardImages(strip, false);
}

TfrxImageList& TfrxResources::GetDesignerButtonImages()
{
    FillFromStrip(designerButtons_, "DesgnButtons");
    return designerButtons_;
}

TfrxImageList& TfrxResources::GetDisabledButtonImages()
{
    FillFromStrip(designerButtons_, "DesgnButtons");
    return disabledButtons_;
}

TfrxImageList& TfrxResources::GetPreviewButtonImages()
{
    FillFromStrip(previewButtons_, "PreviewButtons");
    return previewButtons_;
}

TfrxImageList& TfrxResources::GetObjectImages()
{
    FillFromStrip(objectButtons_, "ObjectButtons");
    return objectButtons_;
}

TfrxImageList& TfrxResources::GetWizardImages()
{
    FillFromStrip(wizardImages_, "WizardButtons");
    return wizardImages_;
}

void TfrxResources::SetDesignerButtonImages(const plat::TBitmap& strip, bool clear)
{
    if (clear) {
        designerButtons_.Clear();
        disabledButtons_.Clear();
    }
    frxAssignImages(strip, 16, 16, designerButtons_, &disabledButtons_);
}

void TfrxResources::SetPreviewButtonImages(const plat::TBitmap& strip, bool clear)
{
    if (clear)
        previewButtons_.Clear();
    frxAssignImages(strip, 16, 16, previewButtons_);
}

void TfrxResources::SetObjectImages(const plat::TBitmap& strip, bool clear)
{
    if (clear)
        objectButtons_.Clear();
    frxAssignImages(strip, 16, 16, objectButtons_);
}

void TfrxResources::SetWizardImages(const plat::TBitmap& strip, bool clear)
{
    if (clear)
        wizardImages_.Clear();
    frxAssignImages(strip, 32, 32, wizardImages_);
}

std::string TfrxResources::HelpPath(const QObject* window) const
{
    std::string topic;
    if (window) {
        const std::string className = PlainClassName(window);
        for (const auto& [cls, page] : kHelpTopics)
            if (plat::SameText(className, cls))
                topic += std::string("::/") + page;
    }
    return frxGetModuleFolder() + helpFile_ + topic;
}

void TfrxResources::Help(const QObject* window)
{
    frxHtmlHelp(QApplication::activeWindow(), HelpPath(window), 1, 0);
}

TfrxResources& frxGetResources()
{
    static TfrxResources resources;
    return resources;
}

std::string frxGetResText(int id)
{
    return frxGetResources().Get(std::to_string(id));
}

} // namespace report
