// The five file exports (PDF, plain text, dot-matrix text, RTF, Excel XML) onto a full disk and
// into a read-only folder, and cancelled: the export ends with false, the user learns which
// file failed and why, no temporary file stays behind and the old file is byte for byte the
// same.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>

#include "export_pages.h"
#include "report/export/pdf/pdf_export.h"
#include "report/export/rtf/rtf_export.h"
#include "report/export/text/simple_text_export.h"
#include "report/export/txt/txt_export.h"
#include "report/export/xml/xml_export.h"
#include "support/limited_folder.h"

using namespace report;
using namespace exportfixture;
using testsupport::LimitedFolder;

namespace {

struct FileExport {
    const char* name;
    const char* extension;
    std::function<std::unique_ptr<TfrxCustomExportFilter>()> make;
};

template <class Filter>
std::function<std::unique_ptr<TfrxCustomExportFilter>()> FailingMaker()
{
    return [] { return std::unique_ptr<TfrxCustomExportFilter>(std::make_unique<Filter>(nullptr)); };
}

const FileExport kExports[] = {
    {"PDF", ".pdf", FailingMaker<TfrxPDFExport>()},          {"text", ".txt", FailingMaker<TfrxSimpleTextExport>()},
    {"dot-matrix", ".prn", FailingMaker<TfrxTXTExport>()}, {"RTF", ".rtf", FailingMaker<TfrxRTFExport>()},
    {"Excel XML", ".xls", FailingMaker<TfrxXMLExport>()},
};

const std::string kOldFile = std::string("old file\r\n\x00\xff kept", 16);

class ExportFailures : public ::testing::Test {
protected:
    ExportFailures()
    {
        report.EngineOptions()->SetNewSilentMode(TfrxEngineOptions::simSilent);
        BuildSampleReport(pages);
        // Enough pages that every filter writes before its end.
        for (int p = 0; p < 12; ++p) {
            auto& band = AddBand<TfrxMasterData>(pages.AddPage(), 0, 1000);
            for (int r = 0; r < 40; ++r)
                AddMemo(band, 0, r * 24, 700, 22, "Pozycja " + std::to_string(r) + " strony " + std::to_string(p));
        }
    }
    // Exports into the folder over its old file; true when the export said it succeeded.
    bool Export(const FileExport& kind, const LimitedFolder& folder, bool cancel = false)
    {
        std::unique_ptr<TfrxCustomExportFilter> filter = kind.make();
        filter->SetShowDialog(false);
        filter->SetShowProgress(false);
        filter->SetFileName(folder.file(std::string("old") + kind.extension));
        report.SetTerminated(false);
        if (cancel)
            filter->OnBeginExport = [this](TfrxCustomExportFilter&) { report.SetTerminated(true); };
        report.Errors().Clear();
        return frxExportPages(pages, *filter);
    }
    static std::vector<std::string> Leftovers(const LimitedFolder& folder)
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            if (entry.path().filename().string().find(".tmp") != std::string::npos)
                names.push_back(entry.path().filename().string());
        return names;
    }
    void ExpectRefused(const FileExport& kind, const LimitedFolder& folder)
    {
        const std::string target = folder.file(std::string("old") + kind.extension);
        ASSERT_EQ(report.Errors().Count(), 1) << kind.name << report.Errors().Text();
        const std::string error = report.Errors()[0];
        EXPECT_NE(error.find("\"" + target + "\""), std::string::npos) << kind.name << ": " << error;
        EXPECT_NE(error.find(std::strerror(folder.Error())), std::string::npos) << kind.name << ": " << error;
        EXPECT_EQ(ReadFile(target), kOldFile) << kind.name;
        EXPECT_TRUE(Leftovers(folder).empty()) << kind.name << ": " << Leftovers(folder).front();
    }

    TfrxReport report;
    TTestPages pages{&report};
};

} // namespace

TEST_F(ExportFailures, AFullDiskEndsTheExportWithItsErrorAndKeepsTheOldFile)
{
    for (const FileExport& kind : kExports) {
        for (size_t room : {size_t{0}, size_t{8192}}) {   // full from the start, or full on the way
            LimitedFolder folder(LimitedFolder::Full);
            if (!folder.Usable())
                GTEST_SKIP() << "no way to fill a disk here";
            folder.Put(std::string("old") + kind.extension, kOldFile);
            folder.Limit(room);
            EXPECT_FALSE(Export(kind, folder)) << kind.name << " " << room;
            folder.Lift();
            ExpectRefused(kind, folder);
        }
    }
}

TEST_F(ExportFailures, AReadOnlyFolderIsRefusedAtTheStart)
{
    for (const FileExport& kind : kExports) {
        LimitedFolder folder(LimitedFolder::ReadOnly);
        if (!folder.Usable())
            GTEST_SKIP() << "no read-only folder for the superuser without the right to mount";
        folder.Put(std::string("old") + kind.extension, kOldFile);
        folder.Limit();
        EXPECT_FALSE(Export(kind, folder)) << kind.name;
        ExpectRefused(kind, folder);
    }
}

TEST_F(ExportFailures, ACancelledExportIsNoSuccessAndKeepsTheOldFile)
{
    for (const FileExport& kind : kExports) {
        LimitedFolder folder(LimitedFolder::ReadOnly);   // writable until limited
        folder.Put(std::string("old") + kind.extension, kOldFile);
        EXPECT_FALSE(Export(kind, folder, true)) << kind.name;
        EXPECT_EQ(report.Errors().Count(), 0) << kind.name << report.Errors().Text();
        EXPECT_EQ(ReadFile(folder.file(std::string("old") + kind.extension)), kOldFile) << kind.name;
        EXPECT_TRUE(Leftovers(folder).empty()) << kind.name;
        // Not cancelled, the export writes the file.
        EXPECT_TRUE(Export(kind, folder)) << kind.name << report.Errors().Text();
        EXPECT_NE(ReadFile(folder.file(std::string("old") + kind.extension)), kOldFile) << kind.name;
    }
}
