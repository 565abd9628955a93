#pragma once
// What the tests of the data, variables, expression and style dialogs share: file dialogs
// answered from a queue of names, xmllint's verdict on a file, and the folder of the shots kept
// for review.
#include <deque>
#include <string>

namespace datatest {

// Answers the file dialogs while it lives: each takes the next name ("" or none cancels).
class TDialogFiles {
public:
    TDialogFiles();
    ~TDialogFiles();
    TDialogFiles(const TDialogFiles&) = delete;
    TDialogFiles& operator=(const TDialogFiles&) = delete;
    std::deque<std::string> names;
};

// The exit code of `xmllint --noout file` and its complaints.
int XmllintCheck(const std::string& fileName, std::string& errors);

} // namespace datatest
