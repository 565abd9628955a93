#pragma once
// Report objects on the clipboard: per object the signature "TPF0" and the object as a
// component of the binary component stream (class name, an empty name, its published
// properties, end of list), then one zero byte; under a private MIME type (the clipboard
// format number 18 of old). Bands are never copied.
#include <memory>
#include <string>
#include <vector>

namespace auxreport {

class TprObj;

extern const char* const kprDesignerObjectsMimeType;

// The block of the objects, in the order given; each object's name is left empty while it is
// written and given back afterwards.
std::string prWriteDesignerObjects(const std::vector<TprObj*>& objects);
// The objects of a block, without owner and band. The whole block is read before anything is
// returned: a damaged block, bytes after its end, an unknown class or a class that is no report object raises
// plat::Exception (with the reader's message) and gives nothing.
std::vector<std::unique_ptr<TprObj>> prReadDesignerObjects(const std::string& block);

void prPutDesignerObjectsOnClipboard(const std::string& block);
bool prClipboardHasDesignerObjects();
std::string prClipboardDesignerObjects();

} // namespace auxreport
