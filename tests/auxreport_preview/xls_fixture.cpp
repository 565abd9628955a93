#include "xls_fixture.h"

#include <QFile>
#include <gtest/gtest.h>

#include "support/goldens.h"
#include "support/tool_run.h"

namespace xlstest {

uint16_t U16(const std::string& s, size_t pos)
{
    return static_cast<uint16_t>(static_cast<uint8_t>(s.at(pos)) | static_cast<uint8_t>(s.at(pos + 1)) << 8);
}

uint32_t U32(const std::string& s, size_t pos) { return U16(s, pos) | static_cast<uint32_t>(U16(s, pos + 2)) << 16; }

std::vector<Record> Records(const std::string& stream)
{
    std::vector<Record> out;
    size_t pos = 0;
    while (pos + 4 <= stream.size()) {
        const uint16_t id = U16(stream, pos), len = U16(stream, pos + 2);
        if (pos + 4 + len > stream.size()) {
            ADD_FAILURE() << "record 0x" << std::hex << id << " runs past the stream end";
            break;
        }
        out.push_back({id, stream.substr(pos + 4, len), pos});
        pos += 4 + len;
    }
    EXPECT_EQ(pos, stream.size()) << "bytes after the last record";
    return out;
}

std::vector<Record> RecordsWithId(const std::string& stream, uint16_t id)
{
    std::vector<Record> out;
    for (Record& r : Records(stream))
        if (r.Id == id) out.push_back(std::move(r));
    return out;
}

std::string SourceDir() { return qEnvironmentVariable("VUSKAN_SOURCE_DIR").toStdString(); }

std::string ReadFile(const std::string& path)
{
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().toStdString();
}

void ExpectGolden(const std::string& name, const std::string& bytes)
{
    EXPECT_TRUE(testsupport::MatchesGolden("tests/auxreport_preview/golden/" + name, bytes));
}

ProcessResult Run(const std::string& program, const std::vector<std::string>& args, int timeoutMs)
{
    const testsupport::ToolResult run = testsupport::RunTool(program, args, {}, timeoutMs);
    return {run.exitCode, run.out, run.err};
}

ProcessResult RunScript(const std::string& script, const std::vector<std::string>& args)
{
    std::vector<std::string> all = {SourceDir() + "/tests/auxreport_preview/" + script};
    all.insert(all.end(), args.begin(), args.end());
    return Run("python3", all);
}

QJsonObject RunScriptJson(const std::string& script, const std::vector<std::string>& args)
{
    const ProcessResult r = RunScript(script, args);
    EXPECT_EQ(r.ExitCode, 0) << r.Err;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(r.Out), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << r.Out;
    return doc.object();
}

QJsonObject CellAt(const QJsonArray& cells, int row, int col)
{
    for (const QJsonValue& v : cells)
        if (v["row"].toInt() == row && v["col"].toInt() == col) return v.toObject();
    return {};
}

} // namespace xlstest
