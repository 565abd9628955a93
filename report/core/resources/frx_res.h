#pragma once
// The report library's texts and button images: one process-wide table of user-interface
// texts by key (English built in, language files ".zrc" on top), the image lists of the
// designer, preview, object palette and wizards, the language files available and help.
#include <QObject>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/streams.h"
#include "report/core/util/image_list.h"

namespace report {

class TfrxResources {
public:
    // Lists the language files of the folder (by default the program's) and adds the report
    // core's English texts.
    explicit TfrxResources(const std::string& languageFolder = {});
    TfrxResources(const TfrxResources&) = delete;
    TfrxResources& operator=(const TfrxResources&) = delete;

    // The text of the key (letter case does not matter), without one leading "!"; the key
    // itself when the table has no text for it.
    std::string Get(std::string_view key) const;
    // Replaces the text of a known key or adds the key. Texts are UTF-8.
    void Add(const std::string& key, const std::string& text);
    void AddWide(const std::string& key, const std::u16string& text);

    // Reads a table: root "Resources" with a "CodePage" attribute and "StrRes" elements
    // (attributes "Name" and "Text"). Another root adds nothing. Either way the script
    // engine's messages are then refreshed from this table. A "CodePage" that is not an
    // integer raises EConvertError; malformed XML raises "Invalid file format".
    void LoadFromStream(plat::TStream& stream);
    void LoadFromXMLString(std::string_view xml);
    // Does nothing when the file does not exist.
    void LoadFromFile(const std::string& fileName);

    // The image lists, filled from the packed strips on first use.
    TfrxImageList& GetDesignerButtonImages();
    TfrxImageList& GetDisabledButtonImages();
    TfrxImageList& GetPreviewButtonImages();
    TfrxImageList& GetObjectImages();
    TfrxImageList& GetWizardImages();
    // Cut the strip into the list(s), emptying them first when asked; the designer's tiles
    // alternate between the designer list and the disabled list.
    void SetDesignerButtonImages(const plat::TBitmap& strip, bool clear);
    void SetPreviewButtonImages(const plat::TBitmap& strip, bool clear);
    void SetObjectImages(const plat::TBitmap& strip, bool clear);
    void SetWizardImages(const plat::TBitmap& strip, bool clear);

    // Opens the help file at the window's topic (by its class name) through the help viewer.
    void Help(const QObject* window);
    // The path Help opens: program folder + help file + "::/" + topic when the class has one.
    std::string HelpPath(const QObject* window) const;
    const std::string& HelpFile() const { return helpFile_; }
    void SetHelpFile(std::string name) { helpFile_ = std::move(name); }

    // Names of the language files ("english.zrc" gives "English"), sorted.
    const plat::TStringList& Languages() const { return languages_; }
    // The folder the language files are listed from and loaded from, with its trailing "/";
    // the program's folder unless set (tests give a folder of their own). Setting it lists the
    // files again.
    const std::string& LanguageFolder() const { return languageFolder_; }
    void SetLanguageFolder(const std::string& folder);
    // The language file of the name: the folder + name + ".zrc", the file's own letter case
    // found in the folder ("Polski" is "polski.zrc").
    std::string LanguageFile(const std::string& name) const;
    // The code page the last table declared (0 before any).
    int CodePage() const { return codePage_; }
    int Count() const { return static_cast<int>(texts_.size()); }

private:
    struct KeyLess {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    void RefreshScriptMessages() const;
    void BuildLanguageList();
    void FillFromStrip(TfrxImageList& list, const char* name);

    std::map<std::string, size_t, KeyLess> names_;
    std::vector<std::string> texts_;
    int codePage_ = 0;
    plat::TStringList languages_;
    std::string languageFolder_;
    std::string helpFile_ = "DARava.chm";
    TfrxImageList designerButtons_{16, 16};
    TfrxImageList disabledButtons_{16, 16};
    TfrxImageList objectButtons_{16, 16};
    TfrxImageList previewButtons_{16, 16};
    TfrxImageList wizardImages_{32, 32};
};

// The process-wide table, created on first use.
TfrxResources& frxGetResources();
// The text of a numeric key ("1" is "OK").
std::string frxGetResText(int id);

} // namespace report
