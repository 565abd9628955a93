#include "report/export/util/export_files.h"

#include <filesystem>

#include "report/core/model/report.h"
#include "report/core/model/services.h"
#include "report/core/resources/message_boxes.h"
#include "report/core/util/temp_files.h"

namespace report {

namespace fs = std::filesystem;

namespace {

TfrxRunExportHook& RunExportHook()
{
    static TfrxRunExportHook hook;
    return hook;
}

std::string WithExtension(const std::string& path, const std::string& extension)
{
    return fs::path(path).replace_extension(extension).string();
}

} // namespace

std::string frxSlaveExportFileName(const TfrxReport* report, const std::string& extension)
{
    if (report && !report->FileName().empty())
        return frxGetTempPath() + WithExtension(fs::path(report->FileName()).filename().string(), extension);
    const std::string temp = frxCreateTempFile();
    fs::remove(temp);
    return WithExtension(temp, extension);
}

std::string frxExportTargetName(const TfrxCustomExportFilter& filter)
{
    const std::string& name = filter.FileName();
    if (name.empty() || filter.DefaultPath().empty() || fs::path(name).has_parent_path())
        return name;
    return (fs::path(filter.DefaultPath()) / name).string();
}

std::string frxReportFileTitle(const TfrxReport* report, const std::string& extension)
{
    if (!report || report->FileName().empty())
        return {};
    return WithExtension(fs::path(report->FileName()).filename().string(), extension);
}

TfrxExportOutput::TfrxExportOutput(TfrxCustomExportFilter& filter, const std::string& fileName)
{
    if (filter.Stream()) {
        stream_ = filter.Stream();
        return;
    }
    file_ = std::make_unique<plat::TReplacingFileStream>(fileName);
    stream_ = file_.get();
}

TfrxExportOutput::~TfrxExportOutput() = default;

void TfrxExportOutput::Commit()
{
    if (file_)
        file_->Commit();
}

void frxReportExportError(TfrxReport* report, const std::string& message)
{
    if (!report)
        throw plat::Exception(message);
    switch (report->EngineOptions()->NewSilentMode()) {
    case TfrxEngineOptions::simSilent:
        report->Errors().Add(message);
        break;
    case TfrxEngineOptions::simReThrow:
        throw plat::Exception(message);
    default:
        frxShowErrorMessage(message);
        break;
    }
}

std::unique_ptr<TfrxExportOutput> frxOpenExportOutput(TfrxCustomExportFilter& filter, const std::string& target)
{
    try {
        return std::make_unique<TfrxExportOutput>(filter, target);
    } catch (const plat::Exception& e) {
        frxReportExportError(filter.Report(), e.Message());
        return nullptr;
    }
}

void frxFinishExportStep(TfrxCustomExportFilter& filter, const std::function<void()>& step)
{
    if (filter.Aborted())
        return;
    if (filter.Report() && filter.Report()->Terminated())
        throw EExportTerminated("The export was stopped");
    step();
}

void frxSetRunExportHook(TfrxRunExportHook hook) { RunExportHook() = std::move(hook); }

bool frxRunReportExport(TfrxReport* report, TfrxCustomExportFilter& filter)
{
    if (!report)
        return false;
    if (RunExportHook())
        return RunExportHook()(*report, filter);
    return report->PreviewPages() && report->PreviewPages()->Export(filter);
}

} // namespace report
