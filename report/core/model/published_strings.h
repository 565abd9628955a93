#pragma once
// A list of text lines published as a property (Q_PROPERTY(report::TfrxPublishedStrings* Name
// READ ...)): templates store it as one attribute "Name.Text" holding the lines joined by CR LF.
// The owning object creates it (a unique_ptr member) and hands out the pointer.
#include <QObject>
#include <string>

#include "platform/rtl/stringlist.h"

namespace report {

class TfrxPublishedStrings : public QObject {
    Q_OBJECT

public:
    TfrxPublishedStrings() = default;
    plat::TStringList& Lines() { return lines_; }
    const plat::TStringList& Lines() const { return lines_; }
    // The lines joined by CR LF without a final line break, as templates store them.
    std::string StoredText() const;
    // Reads that text back; a last empty line comes back too.
    void SetStoredText(const std::string& text);

private:
    plat::TStringList lines_;
};

} // namespace report
