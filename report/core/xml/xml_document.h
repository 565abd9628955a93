#pragma once
// A document of the report XML store: one root element, the layout of its output and a swap
// file into which whole sub-trees can be moved out of memory and back.
#include <memory>
#include <string>

#include "platform/rtl/streams.h"
#include "report/core/xml/xml_item.h"

namespace report {

class TfrxXMLDocument {
public:
    TfrxXMLDocument();
    ~TfrxXMLDocument();
    TfrxXMLDocument(const TfrxXMLDocument&) = delete;
    TfrxXMLDocument& operator=(const TfrxXMLDocument&) = delete;

    TfrxXMLItem* Root() { return root_.get(); }

    // Frees the root's children and closes the swap file (deleting it) or the backing stream.
    void Clear();
    // Reads the header and the whole tree; raises TfrxInvalidXMLException "Invalid file format"
    // on malformed input.
    void LoadFromStream(plat::TStream& stream);
    // The same; with partial loading, elements marked ld="0" stay in the stream, which the
    // document keeps and reads them from later.
    void LoadFromStream(std::unique_ptr<plat::TStream> stream, bool partialLoading);
    void SaveToStream(plat::TStream& stream);

    // Moves a loaded, unloadable element's children to the swap file.
    void UnloadItem(TfrxXMLItem* item);
    // Brings them back (its attribute text stays as it is in memory).
    void LoadItem(TfrxXMLItem* item);

    bool AutoIndent() const { return autoIndent_; }
    void SetAutoIndent(bool v) { autoIndent_ = v; }
    // The reader's verdict on the header of the last load: plain ANSI string properties.
    bool AnsiStrings() const { return ansiStrings_; }
    // Where the swap file is made; empty (or missing) means the system's temporary folder.
    const std::string& TempDir() const { return tempDir_; }
    void SetTempDir(std::string dir) { tempDir_ = std::move(dir); }
    const std::string& TempFileName() const { return swapFileName_; }

private:
    void CloseSwap();
    void Read(plat::TStream& stream, bool loadAll);
    plat::TStream& SwapFile();

    std::unique_ptr<TfrxXMLItem> root_;
    bool autoIndent_ = false;
    bool ansiStrings_ = true;
    std::string tempDir_;
    std::string swapFileName_;
    std::unique_ptr<plat::TStream> swapFile_;
    std::unique_ptr<plat::TStream> backing_;
};

} // namespace report
