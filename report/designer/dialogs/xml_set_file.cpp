#include "report/designer/dialogs/xml_set_file.h"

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
    plat::TFileDialogRequest request;
    request.owner = parent;
    request.kind = save ? plat::TFileDialogKind::Save : plat::TFileDialogKind::Open;
    request.nameFilters = plat::FileDialogNameFilters(filter);
    request.defaultSuffix = extension;
    request.ownDialog = true;
    request.folder = QString::fromStdString(folder);
    request.where = folder.empty() ? plat::TDialogFolder::LastUsed : plat::TDialogFolder::AsGiven;
    const plat::TFileChoice choice = plat::RunFileDialog(request);
    if (!choice.chosen)
        return {};
    QString fileName = choice.fileName;
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += "." + extension;
    return fileName.toStdString();
}

} // namespace report
