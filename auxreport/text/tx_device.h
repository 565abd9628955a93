#pragma once
// The text device: the encoded lines of a prepared text report, the cell regions of the
// objects drawn into them, and the prepared text stream they are stored in.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "auxreport/core/model/preview_user_data.h"
#include "auxreport/text/tx_enums.h"
#include "auxreport/text/tx_options.h"

namespace plat {
class TStream;
}

namespace auxreport {

// Columns Left..Right and absolute lines Top..Bottom, both ends included.
struct TprTxRegion {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    TprPreviewUserData* UserData = nullptr; // not owned
};

enum class TprTxHAlign { prhLeft, prhCenter, prhRight, prhJustify };
enum class TprTxVAlign { prvTop, prvCenter, prvBottom };

// What a memo version gives for drawing.
struct TprTxMemoDraw {
    std::string Memo; // UTF-8
    bool WordWrap = false;
    bool DeleteEmptyLines = false;
    bool DeleteEmptyLinesAtEnd = false;
    TprTxHAlign HAlign = TprTxHAlign::prhLeft;
    TprTxVAlign VAlign = TprTxVAlign::prvTop;
    bool JustifyLastLine = false;
    bool EolIsEndOfParagraph = false;
    bool DefaultFont = true;
    const TprTxFontStyle* FontStyle = nullptr;
    TprTxFontOptions FontOptions;
    // OEM bytes, 0 for none: left, left-top, top, right-top, right, right-bottom, bottom, left-bottom.
    std::array<unsigned char, 8> Borders{};
};

// The border characters of a memo of w x h cells: the left and right columns (top to bottom),
// the top and bottom rows (between the side columns); empty where there is no border. A memo
// one cell wide or high takes its one border line from either side.
struct TprTxBorderStrings {
    std::string left, right, top, bottom;
};
TprTxBorderStrings prTxMemoBorderStrings(const std::array<unsigned char, 8>& borders, int w, int h);

// Cells of a page: Right and Bottom exclusive.
struct TprTxCellRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

class TprTextDevice {
public:
    static constexpr int32_t kFormatNumber = 257;

    // The catalogue used (the process-wide one when none is given).
    void SetOptions(const TprTxReportOptions* options) { options_ = options; }
    // The report's recode table in effect (none: texts go unchanged).
    void SetRecodeTable(const TprTxRecodeTable* table) { recodeTable_ = table; }

    // A page begins: a form feed after a sheet, then the page's font escapes.
    void BeginPage(TprTxPageType type, const TprTxFontStyle* fontStyle, const TprTxFontOptions& fontOptions);
    // A memo as a block of cells with its borders; escapes already in the lines stay.
    void DrawMemo(const TprTxMemoDraw& memo, TprTxCellRect r, TprPreviewUserData* userData);
    // The commands' escapes just before the character at the rectangle's top-left cell.
    void DrawCommand(const std::vector<const TprTxCommand*>& commands, const TprTxCellRect& r);

    // Takes over a user data object read from a stream (the report keeps it with its preview
    // data). Without an owner the device keeps the objects it reads until it is cleared.
    using TUserDataOwner = std::function<TprPreviewUserData*(std::unique_ptr<TprPreviewUserData>)>;
    void SetUserDataOwner(TUserDataOwner owner) { owner_ = std::move(owner); }

    std::vector<std::string>& Lines() { return lines_; }
    const std::vector<std::string>& Lines() const { return lines_; }
    const std::vector<TprTxRegion>& Regions() const { return regions_; }
    void AddRegion(const TprTxRegion& region) { regions_.push_back(region); }

    int PageStartLine() const { return pageStartLine_; }
    const std::string& PendingOffEscapes() const { return pendingOffEscapes_; }
    const TprTxFontStyle* CurrentFontStyle() const { return currentFontStyle_; }
    const TprTxFontOptions& CurrentFontOptions() const { return currentFontOptions_; }

    void Clear();
    // Takes the lines, regions and kept user data of another device, which is left empty; the
    // page and font state stay.
    void TakeContent(TprTextDevice& other);

    void SaveToStream(plat::TStream& stream) const;
    // Replace the lines (regions are added). The stream is read aside: on any error the device
    // is left as it was and the error passes on.
    void LoadFromStream(plat::TStream& stream);
    // Adds the stream's lines and regions after the present lines.
    void AppendFromStream(plat::TStream& stream);

private:
    const TprTxReportOptions& Options() const { return options_ ? *options_ : prTxReportOptions(); }
    std::string& LineAt(int index); // lines are added up to it
    void AppendToLastLine(const std::string& bytes);
    std::string FontStrings(const TprTxMemoDraw& memo, std::string& after) const;
    void WriteFragment(int lineIndex, int left, int right, const std::string& fragment, const TprTxMemoDraw& memo);

    struct ReadText;
    ReadText Read(plat::TStream& stream) const;
    void Take(ReadText& text, bool append);

    std::vector<std::string> lines_;
    std::vector<TprTxRegion> regions_;
    std::vector<std::unique_ptr<TprPreviewUserData>> ownedUserData_;
    int pageStartLine_ = 0;
    std::string pendingOffEscapes_;
    const TprTxFontStyle* currentFontStyle_ = nullptr;
    TprTxFontOptions currentFontOptions_;
    const TprTxReportOptions* options_ = nullptr;
    const TprTxRecodeTable* recodeTable_ = nullptr;
    bool hasPage_ = false;
    TprTxPageType pageType_ = TprTxPageType::tptPage;
    TUserDataOwner owner_;
};

} // namespace auxreport
