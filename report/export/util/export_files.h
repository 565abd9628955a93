#pragma once
// What the file-writing export filters share: where the output goes, how a finished file
// takes the place of the old one, how errors are reported and how the result is opened.
#include <functional>
#include <memory>
#include <string>

#include "platform/rtl/streams.h"

namespace report {

class TfrxCustomExportFilter;
class TfrxReport;

// The file of a filter driven by another export (its slave flag): the file-name part of the
// report's file (or of a new temporary file) with the extension, in the temporary folder.
std::string frxSlaveExportFileName(const TfrxReport* report, const std::string& extension);
// The filter's FileName with DefaultPath in front when the name has no folder of its own.
std::string frxExportTargetName(const TfrxCustomExportFilter& filter);
// The file-name part of the report's file with the extension (the save dialog's first name).
std::string frxReportFileTitle(const TfrxReport* report, const std::string& extension);

// Where an export writes: the stream the caller gave the filter, or a file that replaces the
// target only when Commit is called, so an error or a cancel leaves no half file and keeps the
// old one whole.
class TfrxExportOutput {
public:
    // Raises EFCreateError (naming the file) when the file cannot be made.
    explicit TfrxExportOutput(TfrxCustomExportFilter& filter, const std::string& fileName);
    ~TfrxExportOutput();
    TfrxExportOutput(const TfrxExportOutput&) = delete;
    TfrxExportOutput& operator=(const TfrxExportOutput&) = delete;

    plat::TStream& Stream() { return *stream_; }
    // Whether the caller's stream is used (no file of the filter's own).
    bool ToCallerStream() const { return file_ == nullptr; }
    void Commit();

private:
    std::unique_ptr<plat::TReplacingFileStream> file_;
    plat::TStream* stream_;
};

// Reports an export error by the report's NewSilentMode: a message box, the report's error
// list, or the error raised again. Without a report the error is raised.
void frxReportExportError(TfrxReport* report, const std::string& message);

// The output of an export, opened when the export starts so that a target that cannot be
// written is known before any page is: none when it cannot be made (the error, naming the file
// and the system's reason, is reported as frxReportExportError says).
std::unique_ptr<TfrxExportOutput> frxOpenExportOutput(TfrxCustomExportFilter& filter, const std::string& target);

// The last step of a file export: nothing when the export stopped early (the filter's Aborted
// flag: the old file stays); a stop of the report asked for after the last page ends the export
// as cancelled (EExportTerminated). Errors of the step go on to the export loop, which reports
// them and ends the export with false.
void frxFinishExportStep(TfrxCustomExportFilter& filter, const std::function<void()>& step);

// Runs an export of the report's prepared pages through a filter (the dot-matrix dialog's
// preview does); false when the report has none. A hook may stand in for the report's pages
// (tests).
using TfrxRunExportHook = std::function<bool(TfrxReport& report, TfrxCustomExportFilter& filter)>;
void frxSetRunExportHook(TfrxRunExportHook hook);
bool frxRunReportExport(TfrxReport* report, TfrxCustomExportFilter& filter);

} // namespace report
