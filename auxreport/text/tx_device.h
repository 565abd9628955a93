#pragma once
// The text device: the encoded lines of a prepared text report, the cell regions of the
// objects drawn into them, and the prepared text stream they are stored in.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "auxreport/text/tx_options.h"

namespace plat {
class TStream;
}

namespace auxreport {

// The preview's data about a drawn object, stored with its region.
class TprTxUserData {
public:
    virtual ~TprTxUserData() = default;
    virtual std::string ClassName() const = 0;
    virtual void SaveToStream(plat::TStream& stream) const = 0;
    virtual void LoadFromStream(plat::TStream& stream) = 0;
};

// Columns Left..Right and absolute lines Top..Bottom, both ends included.
struct TprTxRegion {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    TprTxUserData* UserData = nullptr; // not owned
};

class TprTextDevice {
public:
    static constexpr int32_t kFormatNumber = 257;

    // Creates the user data object of a class named in a stream; nullptr when unknown.
    using TUserDataFactory = std::function<std::unique_ptr<TprTxUserData>(const std::string& className)>;
    // Takes over an object read from a stream (the report keeps it with its preview data).
    using TUserDataOwner = std::function<TprTxUserData*(std::unique_ptr<TprTxUserData>)>;

    void SetUserDataFactory(TUserDataFactory factory) { factory_ = std::move(factory); }
    // Without an owner the device keeps the objects it reads until it is cleared.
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

    void SaveToStream(plat::TStream& stream) const;
    // Replace the lines (regions are added). The stream is read aside: on any error the device
    // is left as it was and the error passes on.
    void LoadFromStream(plat::TStream& stream);
    // Adds the stream's lines and regions after the present lines.
    void AppendFromStream(plat::TStream& stream);

private:
    struct ReadText;
    ReadText Read(plat::TStream& stream) const;
    void Take(ReadText& text, bool append);

    std::vector<std::string> lines_;
    std::vector<TprTxRegion> regions_;
    std::vector<std::unique_ptr<TprTxUserData>> ownedUserData_;
    int pageStartLine_ = 0;
    std::string pendingOffEscapes_;
    const TprTxFontStyle* currentFontStyle_ = nullptr;
    TprTxFontOptions currentFontOptions_;
    TUserDataFactory factory_;
    TUserDataOwner owner_;
};

} // namespace auxreport
