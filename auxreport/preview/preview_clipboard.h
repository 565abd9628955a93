#pragma once
// Objects of prepared pages on the clipboard: the item-list stream (a 4-byte class count, then
// per class its name and a collection of the items of that class, grouped under the first
// class they belong to, in order of first appearance) under a private MIME type.
#include <memory>
#include <string>
#include <vector>

#include "auxreport/core/banded/ex_obj.h"

namespace plat {
class TStream;
}

namespace auxreport {

// The MIME type of the objects of prepared pages (the clipboard format number 21 of old).
extern const char* const kprPreviewObjectsMimeType;

void prWriteItemListToStream(plat::TStream& stream, const std::vector<TprExObjRecVersion*>& items);
// New versions of the classes named in the stream. A short, damaged or unknown-class stream
// raises plat::EReadError and gives nothing.
std::vector<std::unique_ptr<TprExObjRecVersion>> prReadItemListFromStream(plat::TStream& stream);

// Bytes under a MIME type on the application's clipboard.
void prPutClipboardBytes(const char* mimeType, const std::string& bytes);
// Bytes under each MIME type, together on the clipboard (replaced together by the next copy).
struct TprClipboardFormat {
    const char* MimeType;
    std::string Bytes;
};
void prPutClipboardBytes(const std::vector<TprClipboardFormat>& formats);
bool prClipboardHasBytes(const char* mimeType);
std::string prClipboardBytes(const char* mimeType);

// The clipboard (the application's); Has tells whether it holds objects.
void prPutObjectsOnClipboard(const std::vector<TprExObjRecVersion*>& items);
bool prClipboardHasObjects();
std::string prClipboardObjectsData();

} // namespace auxreport
