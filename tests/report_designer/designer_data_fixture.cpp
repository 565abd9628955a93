#include "designer_data_fixture.h"

#include <QDir>
#include <QFileDialog>
#include <QProcess>

#include "platform/gui/file_dialog.h"
#include "support/tool_run.h"

namespace datatest {

TDialogFiles::TDialogFiles()
{
    plat::SetFileDialogHook([this](const QFileDialog&) {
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
    QProcess lint;
    lint.setProcessEnvironment(testsupport::ToolEnvironment());
    lint.start("xmllint", {"--noout", QString::fromStdString(fileName)});
    if (!lint.waitForFinished(120000))
        return -1;
    errors = lint.readAllStandardError().toStdString();
    return lint.exitCode();
}

} // namespace datatest
