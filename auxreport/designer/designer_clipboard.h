#pragma once
// Report objects on the clipboard: per object the signature "TPF0" and the object as a
// component of the binary component stream (class name, an empty name, its published
// properties, end of list), then one zero byte; under a private MIME type (the clipboard
// format number 18 of old). Bands are never copied.
//
// Beside the block, under a second MIME type, goes what each copied object's links were made to:
// the objects themselves, known by their serial numbers (TprObj::Serial), not by the names the
// block holds, which another object may take once its own is deleted. A paste links its objects
// through that record alone.
#include <memory>
#include <string>
#include <vector>

namespace auxreport {

class TprObj;

extern const char* const kprDesignerObjectsMimeType;
extern const char* const kprDesignerLinksMimeType;

// The block of the objects, in the order given; each object's name is left empty while it is
// written and given back afterwards.
std::string prWriteDesignerObjects(const std::vector<TprObj*>& objects);
// The objects of a block, without owner and band, with no links: the names the block holds for
// them are dropped. The whole block is read before anything is returned: a damaged block, bytes
// after its end, an unknown class or a class that is no report object raises plat::Exception
// (with the reader's message) and gives nothing.
std::vector<std::unique_ptr<TprObj>> prReadDesignerObjects(const std::string& block);

// The record of the links of the objects written into the block (in the same order): for each
// object its serial number and, per link kind, those of the objects it is linked to; with the run
// of the program and the block it belongs to.
std::string prWriteDesignerLinks(const std::vector<TprObj*>& objects, const std::string& block);
// Links the objects pasted from the block (in its order, each already on its band) as the copied
// objects were linked: a link goes to the object it was made to while this run of the program
// still has it on the same band, else to the copy of that object pasted with them, else nowhere.
// A record that is damaged or belongs to another block links nothing; one of another run links
// the pasted objects among themselves only.
void prLinkPastedObjects(const std::vector<TprObj*>& pasted, const std::string& block, const std::string& links);

void prPutDesignerObjectsOnClipboard(const std::string& block, const std::string& links);
bool prClipboardHasDesignerObjects();
std::string prClipboardDesignerObjects();
// The record of links beside the block, "" when there is none.
std::string prClipboardDesignerLinks();

} // namespace auxreport
