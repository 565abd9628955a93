#include "platform/gui/desktop_open.h"
#include "report/export/pdf/pdf_export.h"

#include <cstdio>
#include <functional>
#include <set>

#include "platform/rtl/stringlist.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/report.h"
#include "report/core/model/views/view.h"
#include "report/core/prepared/preview_pages.h"
#include "report/core/resources/frx_res.h"
#include "report/core/util/numbers.h"
#include "report/export/pdf/pdf_export_dialog.h"
#include "report/export/pdf/pdf_font.h"
#include "report/export/pdf/pdf_outline.h"
#include "report/export/pdf/pdf_page_content.h"
#include "report/export/pdf/pdf_writer.h"
#include "report/export/resources/export_texts.h"
#include "report/export/util/cached_stream.h"
#include "report/export/util/export_files.h"

namespace report {

namespace {

// An anchor of the report's prepared pages; none when it is missing or its page or top is no
// number (the link is then left out).
std::optional<TfrxPDFAnchor> LookupAnchor(TfrxReport* report, const std::string& name)
{
    auto* pages = report ? dynamic_cast<TfrxPreviewPages*>(report->PreviewPages()) : nullptr;
    const TfrxXMLItem* anchor = pages ? pages->LookupAnchor(name) : nullptr;
    if (!anchor)
        return std::nullopt;
    int page = 0;
    double top = 0;
    if (!plat::TryStrToInt(anchor->GetProp("page"), page) || !plat::TryStrToFloat(anchor->GetProp("top"), top))
        return std::nullopt;
    return TfrxPDFAnchor{page, top};
}

// The position in the file of each prepared page for a page-range text: the pages are exported
// in their order, so a page's position is the count of listed pages before it; a page that is
// not listed has none (-1). Without a range every page keeps its index.
std::function<int(int)> PagePositions(TfrxReport* report, const std::string& pageNumbers)
{
    if (pageNumbers.empty())
        return nullptr;
    TfrxCustomPreviewPages* pages = report ? report->PreviewPages() : nullptr;
    plat::TStringList list;
    frxParsePageNumbers(pageNumbers, list, pages ? pages->GetCount() : 0);
    std::set<int> listed;
    for (int i = 0; i < list.Count(); ++i)
        listed.insert(plat::StrToInt(list[i]));
    return [listed](int index) {
        const auto at = listed.find(index + 1);
        return at == listed.end() ? -1 : static_cast<int>(std::distance(listed.begin(), at));
    };
}

// "D:" and the time as year, month, day, hour, minutes and seconds.
std::string PDFDate(plat::TDateTime time)
{
    int year, month, day, hour, minute, second, msec;
    plat::DecodeDateTime(time, year, month, day, hour, minute, second, msec);
    char buf[32];
    std::snprintf(buf, sizeof buf, "D:%04d%02d%02d%02d%02d%02d", year, month, day, hour, minute, second);
    return buf;
}

} // namespace

// The state of one export, from Start to the end of Finish.
struct TfrxPDFExport::TRun {
    std::string target;
    std::unique_ptr<TfrxExportOutput> output;
    std::unique_ptr<TCachedStream> cache;
    std::unique_ptr<TfrxPDFWriter> writer;
    TfrxPDFFontList fonts;
    TfrxPDFColorCache colors;
    std::unique_ptr<TfrxPDFPageContent> page;
    int pageIndex = 0;
    std::vector<TfrxPDFExportedPage> pages;
    std::string fileId;
    bool isProtected = false;
    TfrxPDFSecurity security;
    TfrxCustomOutline* outline = nullptr;
};

TfrxPDFExport::TfrxPDFExport(plat::TComponent* owner) : TfrxCustomExportFilter(owner)
{
    frxAddExportTexts();
    SetFilterDesc(frxGetResources().Get("8707"));
    SetDefaultExt(frxGetResources().Get("8708"));
    SetProtectionFlags(kAllPDFPermissions);
}

TfrxPDFExport::~TfrxPDFExport() = default;

void TfrxPDFExport::SetProtectionFlags(TfrxPDFEncBits v)
{
    protectionFlags_ = v;
    permissions_ = frxPDFPermissionValue(v);
}

std::string TfrxPDFExport::GetDescription() { return frxGetResources().Get("PDFexport"); }

int TfrxPDFExport::ShowModal()
{
    if (Title_.empty() && Report())
        Title_ = Report()->ReportOptions()->Name();
    if (Stream())
        return plat::mrOk;
    outline_ = !Report() || Report()->PreviewOptions()->OutlineVisible();
    TfrxPDFExportDialog dialog(*this);
    return dialog.Execute();
}

bool TfrxPDFExport::Start()
{
    if (Slave())
        SetFileName(frxSlaveExportFileName(Report(), ".pdf"));
    if (FileName().empty() && !Stream())
        return false;
    run_ = std::make_unique<TRun>();
    TRun& run = *run_;
    run.target = frxExportTargetName(*this);
    run.output = frxOpenExportOutput(*this, run.target);
    if (!run.output) {
        run_.reset();
        return false;
    }
    run.cache = std::make_unique<TCachedStream>(&run.output->Stream(), false);
    run.cache->SetCacheSize(1 << 16);
    run.writer = std::make_unique<TfrxPDFWriter>(*run.cache);
    run.writer->Compressed = compressed_;
    run.isProtected = !OwnerPassword_.empty() || !UserPassword_.empty();
    run.fileId = frxPDFNewFileId();
    if (run.isProtected) {
        // The export's own copy: an empty owner password takes the user's for this file only.
        std::string owner = plat::FromUtf8(OwnerPassword_, plat::CodePage::Ansi);
        run.security.ComputeSecurityKeys(owner, plat::FromUtf8(UserPassword_, plat::CodePage::Ansi), permissions_,
                                         run.fileId);
        run.writer->Security = &run.security;
    }
    if (outline_ && Report() && Report()->PreviewPages())
        run.outline = Report()->PreviewPages()->Outline();
    run.writer->WriteLine("%PDF-1.5");
    run.writer->ReserveObject();
    TfrxPDFContentOptions options;
    options.HTMLTags = htmlTags_;
    options.PrintOptimized = printOptimized_;
    options.Background = background_;
    TfrxReport* report = Report();
    TfrxPDFLinkTargets targets;
    targets.Anchor = [report](const std::string& name) { return LookupAnchor(report, name); };
    targets.PagePosition = PagePositions(report, PageNumbers());
    run.page = std::make_unique<TfrxPDFPageContent>(*run.writer, run.fonts, run.colors, options, std::move(targets));
    return true;
}


void TfrxPDFExport::StartPage(TfrxComponent* page, int index)
{
    auto* reportPage = qobject_cast<TfrxReportPage*>(page);
    if (!run_ || !reportPage)
        return;
    run_->pageIndex = index;
    run_->page->StartPage(*reportPage);
}

void TfrxPDFExport::ExportObject(TfrxComponent* object)
{
    auto* view = qobject_cast<TfrxView*>(object);
    if (!run_ || !view || !(ExportNotPrintable() || view->Printable()))
        return;
    run_->page->WriteViewObject(*view);
}

void TfrxPDFExport::FinishPage(TfrxComponent* page, int)
{
    if (!run_ || !qobject_cast<TfrxReportPage*>(page))
        return;
    WritePage(*run_);
}

void TfrxPDFExport::WritePage(TRun& run)
{
    TfrxPDFWriter& w = *run.writer;
    const TfrxPDFPageContent& page = *run.page;
    const int contents = w.ReserveObject();
    const std::string& raw = page.Content();
    const std::string_view stored = w.StreamBytes(raw, contents);
    w.WriteLine(TfrxPDFWriter::ObjectHeader(contents));
    if (compressed_)
        w.WriteLine("<< /Filter /FlateDecode /Length " + std::to_string(stored.size()) + " /Length1 " +
                    std::to_string(raw.size()) + " >>");
    else
        w.WriteLine("<< /Length " + std::to_string(raw.size()) + " >>");
    w.WriteLine("stream");
    w.WriteTextBytes(stored);
    if (compressed_)
        w.WriteTextBytes("\r\n");
    w.WriteLine("endstream");
    w.WriteLine("endobj");

    for (int i = 0; i < run.fonts.Count(); ++i) {
        TfrxPDFFont& font = run.fonts.At(i);
        if (!font.Type0Reserved) {
            font.Type0Number = w.ReserveObject();
            font.Type0Reserved = true;
        }
    }

    const int pageObject = w.ReserveObject();
    run.pages.push_back({run.pageIndex, pageObject, page.PageHeight()});
    w.WriteLine(TfrxPDFWriter::ObjectHeader(pageObject));
    w.WriteLine("<<");
    w.WriteLine("/Type /Page");
    w.WriteLine("/Parent 1 0 R");
    w.WriteLine("/MediaBox [0 0 " + frxPDFNumber(page.PageWidth()) + " " + frxPDFNumber(page.PageHeight()) + " ]");
    if (!page.Annotations().empty()) {
        w.WriteLine("/Annots [");
        w.WriteTextBytes(page.Annotations());
        w.WriteLine("]");
    }
    w.WriteLine("/Resources <<");
    std::string fonts = "/Font << ";
    for (int i = 0; i < run.fonts.Count(); ++i)
        fonts += run.fonts.At(i).Name() + " " + TfrxPDFWriter::ObjectReference(run.fonts.At(i).Type0Number) + " ";
    w.WriteLine(fonts + ">>");
    w.WriteLine("/XObject <<");
    w.WriteLine(">>");
    w.WriteLine("/ProcSet [/PDF /Text /ImageC ]");
    w.WriteLine(">>");
    w.WriteLine("/Contents " + TfrxPDFWriter::ObjectReference(contents));
    w.WriteLine(">>");
    w.WriteLine("endobj");
}

void TfrxPDFExport::Finish()
{
    if (!run_)
        return;
    const std::unique_ptr<TRun> run = std::move(run_);
    frxFinishExportStep(*this, [&] {
        TfrxPDFWriter& w = *run->writer;
        for (int i = 0; i < run->fonts.Count(); ++i)
            run->fonts.At(i).WriteFontObjects(w);

        w.SetObjectOffset(1);
        w.WriteLine(TfrxPDFWriter::ObjectHeader(1));
        w.WriteLine("<<");
        w.WriteLine("/Type /Pages");
        std::string kids = "/Kids [";
        for (const TfrxPDFExportedPage& page : run->pages)
            kids += std::to_string(page.Object) + " 0 R ";
        w.WriteLine(kids + "]");
        w.WriteLine("/Count " + std::to_string(run->pages.size()));
        w.WriteLine(">>");
        w.WriteLine("endobj");

        const int info = w.ReserveObject();
        WriteInfo(*run, info);
        int outlineRoot = 0;
        if (outline_ && run->outline)
            outlineRoot = frxWritePDFOutline(w, *run->outline, run->pages, [&](const std::string& text, int number) {
                return TextString(*run, text, number);
            });
        const int catalog = w.ReserveObject();
        WriteCatalog(*run, catalog, outlineRoot);
        w.WriteTrailer(catalog, info, run->fileId);
        run->cache->Flush();
        run->output->Commit();
        if (openAfterExport_ && !run->output->ToCallerStream())
            plat::OpenFileWithDesktop(run->target);
    });
}

std::string TfrxPDFExport::TextString(TRun& run, const std::string& utf8, int objectNumber) const
{
    const std::u16string text = plat::Utf8ToUtf16(utf8);
    if (!run.isProtected) {
        std::string out = "<FEFF";
        char buf[8];
        for (char16_t c : text) {
            std::snprintf(buf, sizeof buf, "%04X", static_cast<unsigned>(c));
            out += buf;
        }
        return out + ">";
    }
    std::string bytes = "\xFE\xFF";
    for (char16_t c : text) {
        bytes += static_cast<char>(c >> 8);
        bytes += static_cast<char>(c & 0xFF);
    }
    return "(" + run.security.EncryptString(bytes, objectNumber) + ")";
}

void TfrxPDFExport::WriteInfo(TRun& run, int info)
{
    TfrxPDFWriter& w = *run.writer;
    // One reading of the clock serves both dates.
    const plat::TDateTime now = CreationTime() != 0 ? CreationTime() : plat::Now();
    const std::string date = PDFDate(now);
    w.WriteLine(TfrxPDFWriter::ObjectHeader(info));
    w.WriteLine("<<");
    const std::pair<const char*, const std::string*> entries[] = {
        {"/Title ", &Title_},       {"/Author ", &Author_},   {"/Subject ", &Subject_},
        {"/Keywords ", &Keywords_}, {"/Creator ", &Creator_}, {"/Producer ", &Producer_},
    };
    for (const auto& [key, value] : entries)
        w.WriteLine(key + TextString(run, *value, info));
    const std::string dateText = run.isProtected ? TextString(run, date, info) : "(" + date + ")";
    w.WriteLine("/CreationDate " + dateText);
    w.WriteLine("/ModDate " + dateText);
    w.WriteLine(">>");
    w.WriteLine("endobj");
}

void TfrxPDFExport::WriteCatalog(TRun& run, int catalog, int outlineRoot)
{
    TfrxPDFWriter& w = *run.writer;
    w.WriteLine(TfrxPDFWriter::ObjectHeader(catalog));
    w.WriteLine("<<");
    w.WriteLine("/Type /Catalog");
    w.WriteLine("/Pages " + TfrxPDFWriter::ObjectReference(1));
    w.WriteLine(std::string("/PageMode ") + (outline_ ? "/UseOutlines" : "/UseNone"));
    if (outlineRoot != 0)
        w.WriteLine("/Outlines " + TfrxPDFWriter::ObjectReference(outlineRoot));
    w.WriteLine("/ViewerPreferences <<");
    const std::pair<bool, const char*> preferences[] = {
        {!Title_.empty(), "/DisplayDocTitle true"}, {hideToolbar_, "/HideToolbar true"},
        {hideMenubar_, "/HideMenubar true"},        {hideWindowUI_, "/HideWindowUI true"},
        {fitWindow_, "/FitWindow true"},            {centerWindow_, "/CenterWindow true"},
        {!printScaling_, "/PrintScaling /None"},
    };
    for (const auto& [on, text] : preferences)
        if (on)
            w.WriteLine(text);
    w.WriteLine(">>");
    w.WriteLine(">>");
    w.WriteLine("endobj");
}

} // namespace report
