#pragma once
// Defined properties: values a component stores in its form data besides its published
// properties, each under a name with a reader and a writer: a text value, or a byte block
// read and written through a stream. A component declares them in DeclareExtraProperties, the
// same declaration serving both directions.
//
// The controls that refer to an image list also declare the text property "Internal": it holds
// "KvcBML30" or "KvcIML30" when the list is the default container's bitmap or image list, and
// is written only then.
#include "controls/kvccontainers.h"
#include "platform/rtl/streams.h"

#include <functional>
#include <string>
#include <vector>

namespace kvc {

struct TKvcDefinedValue {
    std::string Name;
    bool Binary = false;
    std::string Data; // the text, or the block's bytes
    bool operator==(const TKvcDefinedValue&) const = default;
};
using TKvcDefinedValues = std::vector<TKvcDefinedValue>;

class TKvcFiler {
public:
    // A filer that collects the values to write.
    TKvcFiler() = default;
    // A filer that hands the values read to the readers (names not declared are ignored).
    explicit TKvcFiler(const TKvcDefinedValues& Read) : read_(&Read) {}

    bool Reading() const { return read_ != nullptr; }
    // Writer may be empty for a property that is only read (from older form data); HasData
    // tells whether the value is written.
    void DefineProperty(const std::string& Name, std::function<void(const std::string&)> Reader,
                        std::function<std::string()> Writer, bool HasData);
    void DefineBinaryProperty(const std::string& Name, std::function<void(plat::TStream&)> Reader,
                              std::function<void(plat::TStream&)> Writer, bool HasData);
    const TKvcDefinedValues& Written() const { return written_; }

private:
    const TKvcDefinedValue* Find(const std::string& Name, bool Binary) const;

    const TKvcDefinedValues* read_ = nullptr;
    TKvcDefinedValues written_;
};

// A component with defined properties.
class TKvcDefinesProperties {
public:
    virtual ~TKvcDefinesProperties() = default;
    virtual void DeclareExtraProperties(TKvcFiler& Filer) = 0;
};

TKvcDefinedValues WriteExtraProperties(TKvcDefinesProperties& Object);
void ReadExtraProperties(TKvcDefinesProperties& Object, const TKvcDefinedValues& Values);

// The default-list reference of an image list: "KvcBML30", "KvcIML30", or "" for any other list.
std::string DefaultListReference(const TKvcCustomImageList* List);
// The default list a reference names (nullptr for any other text).
TKvcCustomImageList* DefaultListFromReference(const std::string& Reference);
// Whether a control stores its ImageList property: a list is set and is not the default
// container's.
bool IsImageListStored(const TKvcCustomImageList* List);
// Declares "Internal" for a control's image list.
void DefineListReference(TKvcFiler& Filer, const std::string& Name, TKvcCustomImageList* Current,
                         std::function<void(TKvcCustomImageList*)> Set);

} // namespace kvc
