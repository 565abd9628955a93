// The register's grouped stock list (A4, page header with captions, group header and footer with
// the group's sums, detail rows, "Page N of M" in the page footer, the report's totals) made
// three ways from the same cards held in memory, at about 53, 503 and 2,503 pages:
//   engine - a template of the report engine over an in-memory data set, prepared, then exported
//            by its PDF export;
//   aux    - the same layout on the auxiliary generator, prepared, then printed on the program's
//            PDF printer;
//   bare   - a plain QPainter on a QPrinter writing a PDF, drawing the same rows, group lines,
//            totals and page numbers (its layout worked out as it draws).
// Each size runs the three sides in turns (5 turns by default, `bench_peer_list N` for N) after
// one untimed turn each, and prints medians of wall-clock time: pages per second of preparing,
// of the PDF and of both, and each side's time as a multiple of the bare program's; beside them
// the median processor time of prepare and PDF together (every thread of the process) as a
// multiple of the bare program's, which a busy machine disturbs less than the wall clock. Then every
// side prepares and writes its PDF once in a process of its own (this program started again),
// whose peak resident memory is printed per page. pdftotext of every side's PDF is checked for
// every card, every group total and the grand total. The heap keeps the program's behaviour: its
// print jobs keep freed memory while they run (Qt's PDF engine frees and allocates megabytes per
// page) and leave the heap's thresholds set, so the timed turns of every side, the bare program
// included, run with them: a bare program in a process of its own with the C library's default
// thresholds is about twice as slow as the bare figure here, which is the harder baseline and the
// headline. Beside it the bare program runs its turns again in a process of its own with the
// default thresholds (what a bare user program has), and the engine's ratios to that are printed
// too, so both baselines are in view.
// `bench_peer_list --once=SIDE SIZE` runs one side (engine, aux or bare) at one size (53, 503 or
// 2503) once, with nothing else in the process, for a profiler:
//   valgrind --tool=callgrind build/bench/peer_list/bench_peer_list --once=engine 53
// Run: QT_QPA_PLATFORM=offscreen FONTCONFIG_FILE=$PWD/config/fonts.conf build/bench/peer_list/bench_peer_list
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "aux_stock_list.h"
#include "bare_pdf.h"
#include "bench_util.h"
#include "engine_stock_list.h"
#include "platform/data/client_dataset.h"
#include "platform/printing/printers.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"
#include "report/core/model/services.h"
#include "report/core/startup.h"
#include "report/export/pdf/pdf_export.h"
#include "stock_cards.h"

namespace {

// Cards per size: the engine's list holds about 44 cards a page.
constexpr int kSizes[] = {2300, 22000, 110000};

std::unique_ptr<plat::TClientDataSet> Cards(int count)
{
    auto ds = std::make_unique<plat::TClientDataSet>();
    ds->SetName("qZest");
    ds->AddField("Grupa", plat::TFieldType::ftString, 10);
    ds->AddField("Symbol", plat::TFieldType::ftString, 20);
    ds->AddField("Opis", plat::TFieldType::ftString, 80);
    ds->AddField("Ilosc", plat::TFieldType::ftFloat);
    ds->AddField("Cena", plat::TFieldType::ftFloat);
    ds->AddField("Kwota", plat::TFieldType::ftFloat);
    ds->CreateDataSet();
    for (int i = 0; i < count; ++i) {
        const benchutil::StockCard c = benchutil::StockCardAt(i);
        ds->AppendRecord({plat::Variant(c.group), plat::Variant(c.symbol), plat::Variant(c.description),
                          plat::Variant(c.quantity), plat::Variant(c.price), plat::Variant(c.Amount())});
    }
    ds->First();
    return ds;
}

std::string Money(double value) { return plat::Trim(plat::FormatFloat("### ### ##0.00", value)); }

// --- the sides ---------------------------------------------------------------------------------

struct Side {
    const char* name;
    std::vector<double> prepare, pdf; // wall-clock seconds per turn
    int pages = 0;
    std::string file;
    std::vector<double> cpu = {}; // processor seconds of the process (every thread) per turn
};

class EngineSide {
public:
    EngineSide(plat::TDataSet* data, std::string file) : file_(std::move(file))
    {
        report_ = benchutil::EngineList(adapter_, data);
        // The shared template also sums each page in its footer, which neither other side prints:
        // left out here, so that the three sides draw the same texts.
        delete report_->FindObject("PageAmount");
        data_ = data;
    }
    int Prepare()
    {
        data_->First();
        if (!report_->BuildPreparedReport())
            std::fprintf(stderr, "engine: %s\n", report_->Errors().Text().c_str());
        return report_->PreviewPages() ? report_->PreviewPages()->GetCount() : 0;
    }
    void Pdf()
    {
        report::TfrxPDFExport pdf(nullptr);
        pdf.SetShowDialog(false);
        pdf.SetShowProgress(false);
        pdf.SetFileName(file_);
        report_->RunExport(pdf);
    }

private:
    report::TfrxDBDataset adapter_{nullptr};
    std::unique_ptr<report::TfrxReport> report_;
    plat::TDataSet* data_ = nullptr;
    std::string file_;
};

class AuxSide {
public:
    explicit AuxSide(plat::TDataSet* data) : report_(benchutil::AuxList(data)), data_(data)
    {
        report_->SetPrinterName(plat::kVirtualPrinterName);
    }
    int Prepare()
    {
        data_->First();
        if (!report_->PrepareReport())
            std::fprintf(stderr, "aux: the report was not prepared\n");
        return report_->GetEndPagesCount();
    }
    void Pdf()
    {
        if (!report_->PrintPreparedReport())
            std::fprintf(stderr, "aux: the report was not printed\n");
    }

private:
    std::unique_ptr<auxreport::TprReport> report_;
    plat::TDataSet* data_;
};

// The bare program: the list drawn straight on a QPrinter at its resolution, with the engine's
// column places (screen pixels of 96 dpi) and row heights.
class BareSide {
public:
    BareSide(const std::vector<benchutil::StockCard>& cards, std::string file) : cards_(cards), file_(std::move(file))
    {
    }
    // Nothing to prepare but the page count, which "Page N of M" needs before the first page.
    int Prepare()
    {
        int pages = 1;
        double y = kTop;
        Walk([&](Line) { }, [&] { ++pages; }, y);
        pages_ = pages;
        return pages;
    }
    void Pdf()
    {
        QPrinter printer(QPrinter::HighResolution);
        benchutil::SetUpBarePdf(printer, QString::fromStdString(file_));
        QPainter painter(&printer);
        const double scale = printer.resolution() / 96.0;
        QFont font("Arial");
        font.setPixelSize(static_cast<int>(std::lround(8 * 96 / 72.0 * scale)));
        painter.setFont(font);
        const QFontMetrics metrics(font);
        int page = 1;
        const auto text = [&](double left, double top, double width, const std::string& s, bool right) {
            const QString q = QString::fromStdString(s);
            const double x = right ? left + width - metrics.horizontalAdvance(q) / scale - 2 : left + 2;
            painter.drawText(QPointF((kMargin + x) * scale, (top + 2) * scale + metrics.ascent()), q);
        };
        const auto header = [&] {
            text(0, kMargin, 300, "Nazwa firmy", false);
            text(0, kMargin + 20, 700, "Stan wyposażenia grupami na dzień 31-12-2024", false);
            const char* names[] = {"Grupa", "Symbol", "Nazwa", "Ilość", "Cena", "Wartość"};
            for (int i = 0; i < 6; ++i)
                text(kLefts[i], kMargin + 40, kWidths[i], names[i], false);
        };
        const auto footer = [&] {
            text(0, kPageHeight - kMargin - 22, 200, "drukowano dn: 13-12-2026", false);
            text(500, kPageHeight - kMargin - 22, 170,
                 "str. " + std::to_string(page) + " / " + std::to_string(pages_), true);
        };
        header();
        double y = kTop;
        Walk(
            [&](Line line) {
                for (int i = 0; i < 6; ++i)
                    if (!line.cells[i].empty())
                        text(kLefts[i], line.top, kWidths[i], line.cells[i], i >= 3);
            },
            [&] {
                footer();
                printer.newPage();
                ++page;
                header();
            },
            y);
        footer();
    }

private:
    static constexpr double kMargin = 37.8, kPageHeight = 1122.5, kTop = 37.8 + 60,
                            kBottom = 1122.5 - 37.8 - 22;
    static constexpr double kLefts[6] = {0, 45, 130, 430, 500, 580};
    static constexpr double kWidths[6] = {45, 85, 300, 70, 80, 90};
    struct Line {
        double top;
        std::string cells[6];
    };

    // Lays the list out: every line handed to draw at its place, newPage between pages.
    template <class Draw, class NewPage>
    void Walk(Draw draw, NewPage newPage, double& y)
    {
        const auto place = [&](double height, Line line) {
            if (y + height > kBottom) {
                newPage();
                y = kTop;
            }
            line.top = y;
            draw(line);
            y += height;
        };
        double groupQuantity = 0, groupAmount = 0, totalQuantity = 0, totalAmount = 0;
        for (size_t i = 0; i < cards_.size(); ++i) {
            const benchutil::StockCard& c = cards_[i];
            if (i == 0 || cards_[i - 1].group != c.group)
                place(20, {0, {c.group + " - Grupa " + c.group}});
            place(20, {0, {c.group, c.symbol, c.description, plat::FloatToStr(c.quantity), Money(c.price),
                           Money(c.Amount())}});
            groupQuantity += c.quantity, groupAmount += c.Amount();
            if (i + 1 == cards_.size() || cards_[i + 1].group != c.group) {
                place(22, {0, {"", "", "Razem grupa " + c.group, plat::FloatToStr(groupQuantity), "",
                               Money(groupAmount)}});
                totalQuantity += groupQuantity, totalAmount += groupAmount;
                groupQuantity = groupAmount = 0;
            }
        }
        place(30, {0, {"", "", "Razem", plat::FloatToStr(totalQuantity), "", Money(totalAmount)}});
    }

    const std::vector<benchutil::StockCard>& cards_;
    std::string file_;
    int pages_ = 1;
};

// --- checks ------------------------------------------------------------------------------------

std::string PdfText(const std::string& file)
{
    QProcess process;
    process.start("pdftotext", {QString::fromStdString(file), "-"});
    process.waitForFinished(600000);
    return process.readAllStandardOutput().toStdString();
}

// Whether the PDF shows every card's symbol, every group's total and the grand total, in order.
bool ShowsEveryRow(const std::string& file, const std::vector<benchutil::StockCard>& cards)
{
    const std::string text = PdfText(file);
    size_t at = 0;
    double groupAmount = 0, total = 0;
    for (size_t i = 0; i < cards.size(); ++i) {
        at = text.find(cards[i].symbol, at);
        if (at == std::string::npos) {
            std::printf("  %s: no card %s\n", file.c_str(), cards[i].symbol.c_str());
            return false;
        }
        groupAmount += cards[i].Amount();
        if (i + 1 == cards.size() || cards[i + 1].group != cards[i].group) {
            if (text.find(Money(groupAmount), at) == std::string::npos) {
                std::printf("  %s: no total %s of group %s\n", file.c_str(), Money(groupAmount).c_str(),
                            cards[i].group.c_str());
                return false;
            }
            total += groupAmount;
            groupAmount = 0;
        }
    }
    if (text.find(Money(total), at) == std::string::npos) {
        std::printf("  %s: no grand total %s\n", file.c_str(), Money(total).c_str());
        return false;
    }
    return true;
}

// --- one size ----------------------------------------------------------------------------------

struct Run {
    plat::TClientDataSet* data;
    std::vector<benchutil::StockCard> cards;
    std::string folder;
};

double ProcessCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Runs one side's prepare and PDF once; returns the pages.
template <class S>
int Once(S& side, Side& figures, bool timed)
{
    int pages = 0;
    const double cpuBefore = ProcessCpuSeconds();
    const double prepare = benchutil::Seconds([&] { pages = side.Prepare(); });
    const double pdf = benchutil::Seconds([&] { side.Pdf(); });
    if (timed) {
        figures.prepare.push_back(prepare);
        figures.pdf.push_back(pdf);
        figures.cpu.push_back(ProcessCpuSeconds() - cpuBefore);
    }
    figures.pages = pages;
    return pages;
}

std::string AuxFile(const std::string& folder)
{
    const QStringList files = QDir(QString::fromStdString(folder)).entryList({"*.pdf"}, QDir::Files, QDir::Time);
    return files.isEmpty() ? std::string() : folder + "/" + files.front().toStdString();
}

void RemoveAuxFiles(const std::string& folder)
{
    QDir dir(QString::fromStdString(folder));
    for (const QString& file : dir.entryList({"*.pdf"}, QDir::Files))
        dir.remove(file);
}

// The bare program's median seconds of prepare, PDF and processor time, measured in a process of
// its own (this program started again) whose heap keeps the C library's default thresholds, as a
// bare user program's does; all zero when the child failed.
struct BareAlone {
    double prepare = 0, pdf = 0, cpu = 0;
};

BareAlone MeasureBareAlone(int cardCount, int turns, const std::string& folder)
{
    QProcess child;
    child.start(QString::fromStdString(benchutil::ThisProgram()),
                {"--bare-alone", QString::number(cardCount), QString::number(turns), QString::fromStdString(folder)});
    BareAlone figures;
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return figures;
    const QByteArray out = child.readAllStandardOutput();
    if (std::sscanf(out.constData(), "%lf %lf %lf", &figures.prepare, &figures.pdf, &figures.cpu) != 3)
        return {};
    return figures;
}

// The child's side of MeasureBareAlone: one untimed turn, then the turns; prints the medians.
int BareAloneChild(int cardCount, int turns, const std::string& folder)
{
    QDir().mkpath(QString::fromStdString(folder));
    std::vector<benchutil::StockCard> cards;
    for (int i = 0; i < cardCount; ++i)
        cards.push_back(benchutil::StockCardAt(i));
    BareSide bare(cards, folder + "/bare.pdf");
    Side figures{"bare", {}, {}, 0, ""};
    for (int turn = 0; turn <= turns; ++turn)
        Once(bare, figures, turn > 0);
    std::printf("%.6f %.6f %.6f\n", benchutil::Median(figures.prepare), benchutil::Median(figures.pdf),
                benchutil::Median(figures.cpu));
    return 0;
}

void MeasureSize(int cardCount, int turns, const std::string& folder)
{
    auto data = Cards(cardCount);
    std::vector<benchutil::StockCard> cards;
    for (int i = 0; i < cardCount; ++i)
        cards.push_back(benchutil::StockCardAt(i));
    const std::string auxFolder = folder + "/aux";
    QDir().mkpath(QString::fromStdString(auxFolder));
    plat::SetVirtualPrinterDir(auxFolder);
    EngineSide engine(data.get(), folder + "/engine.pdf");
    AuxSide aux(data.get());
    BareSide bare(cards, folder + "/bare.pdf");
    Side figures[3] = {{"engine", {}, {}, 0, folder + "/engine.pdf"},
                       {"aux", {}, {}, 0, ""},
                       {"bare", {}, {}, 0, folder + "/bare.pdf"}};
    for (int turn = 0; turn <= turns; ++turn) {
        const bool timed = turn > 0;
        Once(engine, figures[0], timed);
        RemoveAuxFiles(auxFolder);
        Once(aux, figures[1], timed);
        Once(bare, figures[2], timed);
    }
    figures[1].file = AuxFile(auxFolder);

    const double barePrepare = benchutil::Median(figures[2].prepare), barePdf = benchutil::Median(figures[2].pdf);
    const double bareBoth = barePrepare + barePdf, bareCpu = benchutil::Median(figures[2].cpu);
    std::printf("%d cards, medians of %d turns (wall clock); ratios against the bare program\n", cardCount, turns);
    std::printf("  %-7s %6s %10s %10s %10s %9s %9s %9s %9s %9s\n", "side", "pages", "prep p/s", "pdf p/s", "both p/s",
                "pdf x", "both x", "cpu x", "PDF MB", "rows ok");
    for (Side& side : figures) {
        const double prepare = benchutil::Median(side.prepare), pdf = benchutil::Median(side.pdf);
        const long bytes = side.file.empty() ? 0 : static_cast<long>(QFileInfo(QString::fromStdString(side.file)).size());
        std::printf("  %-7s %6d %10.0f %10.0f %10.0f %9.2f %9.2f %9.2f %9.1f %9s\n", side.name, side.pages,
                    side.pages / prepare, side.pages / pdf, side.pages / (prepare + pdf), pdf / barePdf,
                    (prepare + pdf) / bareBoth, benchutil::Median(side.cpu) / bareCpu, bytes / 1e6,
                    ShowsEveryRow(side.file, cards) ? "yes" : "NO");
    }
    std::fflush(stdout);
    // The other baseline: the bare program alone in its process, with the heap's default thresholds.
    const BareAlone alone = MeasureBareAlone(cardCount, turns, folder + "/alone");
    if (alone.pdf > 0) {
        const double enginePrepare = benchutil::Median(figures[0].prepare), enginePdf = benchutil::Median(figures[0].pdf);
        std::printf("  bare alone (a process of its own, default heap thresholds): pdf %.0f p/s, both %.0f p/s; "
                    "engine against it: pdf %.2fx, both %.2fx, cpu %.2fx\n",
                    figures[2].pages / alone.pdf, figures[2].pages / (alone.prepare + alone.pdf), enginePdf / alone.pdf,
                    (enginePrepare + enginePdf) / (alone.prepare + alone.pdf),
                    benchutil::Median(figures[0].cpu) / alone.cpu);
    } else {
        std::printf("  bare alone: the child process failed\n");
    }
    std::fflush(stdout);
    // Peak memory: each side once in a process of its own.
    std::printf("  peak resident memory per page:");
    for (const Side& side : figures) {
        const long kib = benchutil::ChildPeakKiB(
            {benchutil::ThisProgram(), std::string("--peak=") + side.name, std::to_string(cardCount), folder + "/peak"});
        std::printf(" %s %.1f KiB (%.0f MiB)", side.name, side.pages ? double(kib) / side.pages : 0.0, kib / 1024.0);
    }
    std::printf("\n");
    std::fflush(stdout);
}

// Runs one side's prepare and PDF once in this process, with its own data set; returns the pages
// (0 when the side is unknown or made none).
int OneSide(const std::string& side, int cardCount, const std::string& folder, Side& figures)
{
    QDir().mkpath(QString::fromStdString(folder));
    plat::SetVirtualPrinterDir(folder);
    auto data = Cards(cardCount);
    figures.file = folder + "/" + side + ".pdf";
    if (side == "engine") {
        EngineSide engine(data.get(), figures.file);
        return Once(engine, figures, true);
    }
    if (side == "aux") {
        AuxSide aux(data.get());
        const int pages = Once(aux, figures, true);
        figures.file = AuxFile(folder);
        return pages;
    }
    if (side != "bare")
        return 0;
    std::vector<benchutil::StockCard> cards;
    for (int i = 0; i < cardCount; ++i)
        cards.push_back(benchutil::StockCardAt(i));
    BareSide bare(cards, figures.file);
    return Once(bare, figures, true);
}

int PeakChild(const std::string& side, int cardCount, const std::string& folder)
{
    Side figures{"", {}, {}, 0, ""};
    return OneSide(side, cardCount, folder, figures) > 0 ? 0 : 1;
}

// One side at one size, once, with nothing else in the process (for a profiler): its pages, the
// seconds of prepare and PDF, and whether its PDF shows every row.
int OnceOnly(const std::string& side, int sizeIndex)
{
    QTemporaryDir dir;
    const int cardCount = kSizes[sizeIndex];
    Side figures{"", {}, {}, 0, ""};
    if (OneSide(side, cardCount, dir.path().toStdString(), figures) <= 0) {
        std::fprintf(stderr, "bench_peer_list: side %s made no pages\n", side.c_str());
        return 1;
    }
    std::vector<benchutil::StockCard> cards;
    for (int i = 0; i < cardCount; ++i)
        cards.push_back(benchutil::StockCardAt(i));
    std::printf("%s, %d cards: %d pages, prepare %.3f s, pdf %.3f s, rows ok: %s\n", side.c_str(), cardCount,
                figures.pages, figures.prepare.front(), figures.pdf.front(),
                ShowsEveryRow(figures.file, cards) ? "yes" : "NO");
    return 0;
}

// The size index (0 to 2) of a page count as the sizes are named (53, 503, 2503) or of their
// number (1 to 3); -1 for anything else.
int SizeIndex(const std::string& text)
{
    const std::string names[] = {"53", "503", "2503"};
    for (int i = 0; i < 3; ++i)
        if (text == names[i] || text == std::to_string(i + 1))
            return i;
    return -1;
}

} // namespace

// Usage: bench_peer_list [turns [sizes]]  (default 5 turns, all 3 sizes; sizes 1 is 53 pages only)
//        bench_peer_list --once=SIDE SIZE (SIDE engine, aux or bare; SIZE 53, 503 or 2503: that side's
//                                          prepare and PDF once, as under valgrind --tool=callgrind)
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::ApplyForcedFormatSettings();
    report::frxStartUp();
    if (argc == 4 && std::strncmp(argv[1], "--peak=", 7) == 0)
        return PeakChild(argv[1] + 7, std::atoi(argv[2]), argv[3]);
    if (argc == 5 && std::strcmp(argv[1], "--bare-alone") == 0)
        return BareAloneChild(std::atoi(argv[2]), std::max(1, std::atoi(argv[3])), argv[4]);
    if (argc == 3 && std::strncmp(argv[1], "--once=", 7) == 0) {
        const int size = SizeIndex(argv[2]);
        if (size < 0) {
            std::fprintf(stderr, "bench_peer_list: the size is 53, 503 or 2503\n");
            return 2;
        }
        return OnceOnly(argv[1] + 7, size);
    }
    const int turns = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int sizes = argc > 2 ? std::clamp(std::atoi(argv[2]), 1, 3) : 3;
    QTemporaryDir dir;
    for (int i = 0; i < sizes; ++i)
        MeasureSize(kSizes[i], turns, dir.path().toStdString());
    return 0;
}
