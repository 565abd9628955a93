#pragma once
// A window that shows a current document (receipt, issue and transfer windows, the card index's
// document list, the document browser). The summaries window asks the open one for the
// document to print.
#include <string>

#include "platform/rtl/sysutils.h"

namespace app {

class DocumentSource {
public:
    virtual ~DocumentSource() = default;
    // The current document: its type (1 receipt, 2 issue, 3 transfer), date and number. False
    // when the window has no current document (for a list: when it is past its end).
    virtual bool CurrentDocument(int& type, plat::TDateTime& date, std::string& number) const = 0;
};

} // namespace app
