#pragma once
// Helpers of the spreadsheet writer tests: BIFF8 record walking, golden files and the outside
// readers (python3 with olefile/xlrd/lxml, file(1), LibreOffice headless).
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdint>
#include <string>
#include <vector>

#include "support/tool_run.h"

namespace xlstest {

struct Record {
    uint16_t Id;
    std::string Body;
    size_t Position; // of the header in the stream
};
// Every record of a BIFF8 stream, in order; fails the test on a truncated stream.
std::vector<Record> Records(const std::string& stream);
std::vector<Record> RecordsWithId(const std::string& stream, uint16_t id);
uint16_t U16(const std::string& s, size_t pos);
uint32_t U32(const std::string& s, size_t pos);

// Compares bytes with the golden file tests/auxreport_preview/golden/<name> (support/goldens.h:
// VUSKAN_UPDATE_GOLDENS=1 rewrites it).
void ExpectGolden(const std::string& name, const std::string& bytes);

struct ProcessResult {
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};
// Runs a program with a time limit; a program that does not end in time is killed (exit -1).
ProcessResult Run(const std::string& program, const std::vector<std::string>& args,
                  int timeoutMs = testsupport::kToolLimitMs);
// The Debian python3 (whose packages the setup script installs), running one of this folder's
// scripts.
ProcessResult RunScript(const std::string& script, const std::vector<std::string>& args);
QJsonObject RunScriptJson(const std::string& script, const std::vector<std::string>& args);


std::string ReadFile(const std::string& path);

// The cell of a reader script's cell list at a row and column ({} when there is none).
QJsonObject CellAt(const QJsonArray& cells, int row, int col);
std::string SourceDir();

} // namespace xlstest
