#include "report/designer/dialogs/xml_set_file.h"

#include <QFileDialog>
#include <QFileInfo>
#include <exception>

#include "platform/gui/file_dialog.h"

#include "platform/rtl/streams.h"
#include "platform/rtl/strings.h"
#include "report/core/resources/message_boxes.h"
#include "report/designer/dialogs/editor_form.h"
#include "report/core/xml/xml_document.h"

namespace report {

bool frxLoadXMLSetFile(const std::string& fileName, const char* rootName,
                       const std::function<void(TfrxXMLItem* root, bool ansiStrings)>& load)
{
    TfrxXMLDocument document;
    try {
        plat::TFileStream file(fileName, plat::fmOpenRead | plat::fmShareDenyWrite);
        document.LoadFromStream(file);
    } catch (const std::exception& e) {
        frxShowErrorMessage(frxDesignerMessage("dsCantReadFile", {fileName, std::string(e.what())}));
        return false;
    }
    if (!plat::SameText(document.Root()->Name(), rootName)) {
        frxShowErrorMessage(frxDesignerMessage("dsWrongRoot", {fileName, document.Root()->Name(), std::string(rootName)}));
        return false;
    }
    load(document.Root(), document.AnsiStrings());
    return true;
}

bool frxSaveXMLSetFile(const std::string& fileName, const std::function<void(const std::string&)>& save)
{
    try {
        save(fileName);
    } catch (const std::exception& e) {
        frxShowErrorMessage(frxDesignerMessage("dsCantWriteFile", {fileName, std::string(e.what())}));
        return false;
    }
    return true;
}

std::string frxChooseSetFile(QWidget* parent, bool save, const QString& filter, const QString& extension,
                             const std::string& folder)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(plat::FileDialogNameFilters(filter));
    dialog.setDefaultSuffix(extension);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const bool inFolder = !folder.empty();
    if (inFolder)
        dialog.setDirectory(QString::fromStdString(folder));
    if (!plat::ExecFileDialog(dialog, inFolder ? plat::TDialogFolder::AsGiven : plat::TDialogFolder::LastUsed) ||
        dialog.selectedFiles().isEmpty())
        return {};
    QString fileName = dialog.selectedFiles().front();
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += "." + extension;
    return fileName.toStdString();
}

} // namespace report
