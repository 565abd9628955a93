#include "designer_data_fixture.h"

#include <QDir>

#include "platform/gui/file_dialog.h"
#include "support/tool_run.h"

namespace datatest {

TDialogFiles::TDialogFiles()
{
    plat::SetFileDialogHook([this](const plat::TFileDialogRequest&) {
        plat::TFileChoice choice;
        if (!names.empty()) {
            choice.fileName = QString::fromStdString(names.front());
            choice.chosen = !choice.fileName.isEmpty();
            names.pop_front();
        }
        return choice;
    });
}

TDialogFiles::~TDialogFiles()
{
    plat::SetFileDialogHook({});
}

int XmllintCheck(const std::string& fileName, std::string& errors)
{
    const testsupport::ToolResult lint = testsupport::RunTool("xmllint", {"--noout", fileName});
    errors = lint.err;
    return lint.exitCode;
}

} // namespace datatest
