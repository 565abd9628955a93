// The register's grouped stock list (A4, page header with captions, group header and footer with
// the group's sums, detail rows, "Page N of M" in the page footer, the report's totals) made
// three ways from the same cards held in memory, at about 53, 503 and 2,503 pages:
//   engine - a template of the report engine over an in-memory data set, prepared, then exported
//            by its PDF export;
//   aux    - the same layout on the auxiliary generator, prepared, then printed on the program's
//            PDF printer;
//   bare   - a plain QPainter on a QPrinter writing a PDF, drawing the same rows, group lines,
//            totals and page numbers (its layout worked out as it draws).
// Every timed turn runs in a process of its own (this program started again with
// `--turn=SIDE CARDS FOLDER`), so that no side's heap, caches or threads decide another side's
// figure. The child builds its data set and template, prepares and writes the side once at the
// smallest size (so that fonts, Qt's PDF engine and the code are warm, as in a program already in
// use), then runs the timed turn and prints one line:
//   peer-turn SIDE PAGES PREPARE_WALL PDF_WALL PREPARE_CPU PDF_CPU FILE
// (seconds; processor time of the whole process, every thread). Each size runs the sides in turns
// (engine, aux, bare, bare-default, engine, ...; 5 turns by default, `bench_peer_list N` for N) and
// prints medians of wall-clock time: pages per second of preparing, of the PDF and of both, and
// each side's time as a multiple of the bare program's; beside them the median processor time of
// prepare and PDF together as a multiple of the bare program's, which a busy machine disturbs
// less than the wall clock. The heap behaves as in each program: the engine's export holds no
// heap keeper, the generator's run and its print job do (`plat::THeapKeeper`, which leaves the C
// library's thresholds set for the process). The bare program is measured twice: `bare`, whose
// child sets the thresholds as the program's keeper leaves them before its warm-up turn (freed
// memory kept: the harder baseline and the headline), and `bare-default`, with the C library's
// default thresholds (what a bare user program has; Qt's PDF engine frees and allocates megabytes
// per page), to which the engine's ratios are printed too. Then every side prepares and writes its
// PDF once in a process of its own with nothing before it, whose peak resident memory is printed
// per page. pdftotext of every side's last PDF is checked for every card, every group total and
// the grand total. A child that fails or prints no figures line stops the run with a message.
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
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "aux_stock_list.h"
#include "bare_pdf.h"
#include "bench_util.h"
#include "engine_stock_list.h"
#include "platform/data/client_dataset.h"
#include "platform/printing/printers.h"
#include "platform/rtl/dot_numbers.h"
#include "platform/rtl/heap_keeper.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"
#include "report/core/model/services.h"
#include "report/core/startup.h"
#include "report/export/pdf/pdf_export.h"
#include "stock_cards.h"

namespace {

// Cards per size: the engine's list holds about 44 cards a page.
constexpr int kSizes[] = {2300, 22000, 110000};

// The sides a turn can run, in the order of the turns.
const char* const kSides[] = {"engine", "aux", "bare", "bare-default"};

std::vector<benchutil::StockCard> StockCards(int count)
{
    std::vector<benchutil::StockCard> cards;
    cards.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        cards.push_back(benchutil::StockCardAt(i));
    return cards;
}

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

// --- the sides ---------------------------------------------------------------------------------

// One side with its own cards and template, writing its PDF into its folder.
class PeerSide {
public:
    virtual ~PeerSide() = default;
    virtual int Prepare() = 0; // returns the pages
    virtual void Pdf() = 0;
    virtual std::string File() const = 0; // the PDF the last Pdf() wrote
};

class EngineSide : public PeerSide {
public:
    EngineSide(int cardCount, const std::string& folder) : data_(Cards(cardCount)), file_(folder + "/engine.pdf")
    {
        report_ = benchutil::EngineList(adapter_, data_.get());
        // The shared template also sums each page in its footer, which neither other side prints:
        // left out here, so that the three sides draw the same texts.
        delete report_->FindObject("PageAmount");
    }
    int Prepare() override
    {
        data_->First();
        if (!report_->BuildPreparedReport())
            std::fprintf(stderr, "engine: %s\n", report_->Errors().Text().c_str());
        return report_->PreviewPages() ? report_->PreviewPages()->GetCount() : 0;
    }
    void Pdf() override
    {
        report::TfrxPDFExport pdf(nullptr);
        pdf.SetShowDialog(false);
        pdf.SetShowProgress(false);
        pdf.SetFileName(file_);
        report_->RunExport(pdf);
    }
    std::string File() const override { return file_; }

private:
    std::unique_ptr<plat::TClientDataSet> data_;
    report::TfrxDBDataset adapter_{nullptr};
    std::unique_ptr<report::TfrxReport> report_;
    std::string file_;
};

// Prints on the program's PDF printer, which names its files itself in the printer's folder: the
// folder is emptied of PDFs when the side is made, so the newest one is the side's.
class AuxSide : public PeerSide {
public:
    AuxSide(int cardCount, const std::string& folder) : data_(Cards(cardCount)), folder_(folder)
    {
        report_ = benchutil::AuxList(data_.get());
        report_->SetPrinterName(plat::kVirtualPrinterName);
        RemoveAuxFiles(folder_);
    }
    int Prepare() override
    {
        data_->First();
        if (!report_->PrepareReport())
            std::fprintf(stderr, "aux: the report was not prepared\n");
        return report_->GetEndPagesCount();
    }
    void Pdf() override
    {
        plat::SetVirtualPrinterDir(folder_);
        if (!report_->PrintPreparedReport())
            std::fprintf(stderr, "aux: the report was not printed\n");
    }
    std::string File() const override { return AuxFile(folder_); }

private:
    std::unique_ptr<plat::TClientDataSet> data_;
    std::unique_ptr<auxreport::TprReport> report_;
    std::string folder_;
};

// The bare program: the list drawn straight on a QPrinter at its resolution, with the engine's
// column places (screen pixels of 96 dpi) and row heights.
class BareSide : public PeerSide {
public:
    BareSide(int cardCount, const std::string& folder) : cards_(StockCards(cardCount)), file_(folder + "/bare.pdf") {}
    // Nothing to prepare but the page count, which "Page N of M" needs before the first page.
    int Prepare() override
    {
        int pages = 1;
        double y = kTop;
        Walk([&](Line) { }, [&] { ++pages; }, y);
        pages_ = pages;
        return pages;
    }
    void Pdf() override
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

    std::string File() const override { return file_; }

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

    const std::vector<benchutil::StockCard> cards_;
    std::string file_;
    int pages_ = 1;
};

// The side of that name (the bare program for both bare sides); null for an unknown name.
std::unique_ptr<PeerSide> MakeSide(const std::string& name, int cardCount, const std::string& folder)
{
    QDir().mkpath(QString::fromStdString(folder));
    if (name == "engine")
        return std::make_unique<EngineSide>(cardCount, folder);
    if (name == "aux")
        return std::make_unique<AuxSide>(cardCount, folder);
    if (name == "bare" || name == "bare-default")
        return std::make_unique<BareSide>(cardCount, folder);
    return nullptr;
}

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

// --- one turn ----------------------------------------------------------------------------------

// The figures of one prepare and PDF: seconds of wall clock and of processor time (every thread).
struct Turn {
    int pages = 0;
    double prepare = 0, pdf = 0, prepareCpu = 0, pdfCpu = 0;
    std::string file;
};

double ProcessCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

Turn Once(PeerSide& side)
{
    Turn turn;
    const double cpuStart = ProcessCpuSeconds();
    turn.prepare = benchutil::Seconds([&] { turn.pages = side.Prepare(); });
    const double cpuPrepared = ProcessCpuSeconds();
    turn.pdf = benchutil::Seconds([&] { side.Pdf(); });
    turn.prepareCpu = cpuPrepared - cpuStart;
    turn.pdfCpu = ProcessCpuSeconds() - cpuPrepared;
    turn.file = side.File();
    return turn;
}

constexpr char kTurnTag[] = "peer-turn";

// The child of a timed turn: builds the side, warms it up at the smallest size, runs the timed turn
// and prints its figures line.
int TurnChild(const std::string& name, int cardCount, const std::string& folder)
{
    if (name == "bare") {
        // As the program's print jobs leave the heap: freed memory kept for the next use.
        const plat::THeapKeeper keeper;
    }
    const std::unique_ptr<PeerSide> side = MakeSide(name, cardCount, folder);
    if (!side) {
        std::fprintf(stderr, "bench_peer_list: no side %s\n", name.c_str());
        return 2;
    }
    if (Once(*MakeSide(name, kSizes[0], folder + "/warm-up")).pages <= 0) {
        std::fprintf(stderr, "bench_peer_list: the %s side's warm-up made no pages\n", name.c_str());
        return 1;
    }
    const Turn turn = Once(*side);
    if (turn.pages <= 0 || turn.file.empty() || !QFileInfo::exists(QString::fromStdString(turn.file))) {
        std::fprintf(stderr, "bench_peer_list: the %s side made no pages or no PDF\n", name.c_str());
        return 1;
    }
    // For the parent process: numbers with a point, whatever the locale.
    std::string figures;
    for (double seconds : {turn.prepare, turn.pdf, turn.prepareCpu, turn.pdfCpu})
        figures += " " + plat::DotFixed(seconds, 6);
    std::printf("%s %s %d%s %s\n", kTurnTag, name.c_str(), turn.pages, figures.c_str(), turn.file.c_str());
    return 0;
}

// Runs one timed turn of the side in a child process and reads its figures line; nothing (after a
// message) when the child failed or printed no such line.
std::optional<Turn> TurnInChild(const std::string& name, int cardCount, const std::string& folder)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QString::fromStdString(benchutil::ThisProgram()),
                {QString::fromStdString("--turn=" + name), QString::number(cardCount), QString::fromStdString(folder)});
    const bool finished = child.waitForFinished(3600 * 1000);
    if (!finished || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        std::string why = "exit code " + std::to_string(child.exitCode());
        if (!finished) {
            why = "no end within an hour";
            child.kill();
            child.waitForFinished(10000);
        } else if (child.exitStatus() != QProcess::NormalExit) {
            why = "it crashed";
        }
        std::fprintf(stderr, "bench_peer_list: the %s turn of %d cards failed (%s)\n", name.c_str(), cardCount,
                     why.c_str());
        return std::nullopt;
    }
    const QList<QByteArray> lines = child.readAllStandardOutput().split('\n');
    for (const QByteArray& line : lines) {
        if (!line.startsWith(kTurnTag))
            continue;
        std::istringstream in(line.mid(static_cast<int>(sizeof kTurnTag - 1)).toStdString());
        Turn turn;
        std::string side;
        in >> side >> turn.pages >> turn.prepare >> turn.pdf >> turn.prepareCpu >> turn.pdfCpu;
        std::getline(in >> std::ws, turn.file);
        if (!in || side != name || turn.file.empty())
            continue;
        return turn;
    }
    std::fprintf(stderr, "bench_peer_list: the %s turn of %d cards printed no figures line\n", name.c_str(),
                 cardCount);
    return std::nullopt;
}

// --- one size ----------------------------------------------------------------------------------

// One side's figures over the turns of a size.
struct Side {
    std::string name;
    std::vector<double> prepare = {}, pdf = {}, cpu = {}; // wall-clock and processor seconds per turn
    int pages = 0;
    std::string file = {}; // the last turn's PDF
    void Add(const Turn& turn)
    {
        prepare.push_back(turn.prepare);
        pdf.push_back(turn.pdf);
        cpu.push_back(turn.prepareCpu + turn.pdfCpu);
        pages = turn.pages;
        file = turn.file;
    }
};

bool MeasureSize(int cardCount, int turns, const std::string& folder)
{
    std::vector<Side> sides;
    for (const char* name : kSides)
        sides.push_back({name});
    for (int turn = 0; turn < turns; ++turn)
        for (Side& side : sides) {
            const std::optional<Turn> figures = TurnInChild(side.name, cardCount, folder + "/" + side.name);
            if (!figures)
                return false;
            side.Add(*figures);
        }
    const std::vector<benchutil::StockCard> cards = StockCards(cardCount);
    const Side &engine = sides[0], &bare = sides[2], &bareDefault = sides[3];

    const double barePrepare = benchutil::Median(bare.prepare), barePdf = benchutil::Median(bare.pdf);
    const double bareBoth = barePrepare + barePdf, bareCpu = benchutil::Median(bare.cpu);
    std::printf("%d cards, medians of %d turns, each in a process of its own (wall clock); ratios against the bare "
                "program\n",
                cardCount, turns);
    std::printf("  %-7s %6s %10s %10s %10s %9s %9s %9s %9s %9s\n", "side", "pages", "prep p/s", "pdf p/s", "both p/s",
                "pdf x", "both x", "cpu x", "PDF MB", "rows ok");
    for (size_t i = 0; i < 3; ++i) {
        const Side& side = sides[i];
        const double prepare = benchutil::Median(side.prepare), pdf = benchutil::Median(side.pdf);
        const long bytes = static_cast<long>(QFileInfo(QString::fromStdString(side.file)).size());
        std::printf("  %-7s %6d %10.0f %10.0f %10.0f %9.2f %9.2f %9.2f %9.1f %9s\n", side.name.c_str(), side.pages,
                    side.pages / prepare, side.pages / pdf, side.pages / (prepare + pdf), pdf / barePdf,
                    (prepare + pdf) / bareBoth, benchutil::Median(side.cpu) / bareCpu, bytes / 1e6,
                    ShowsEveryRow(side.file, cards) ? "yes" : "NO");
    }
    // The spread of the turns: each side's prepare and PDF, and the same as a multiple of the bare
    // program's turn run just after it.
    std::printf("  prepare+PDF per turn (wall clock, s): min / median / max, and as a multiple of the bare "
                "program's turn of the same round\n");
    for (const Side& side : sides) {
        std::vector<double> both, ratios;
        for (size_t t = 0; t < side.prepare.size() && t < bare.prepare.size(); ++t) {
            both.push_back(side.prepare[t] + side.pdf[t]);
            ratios.push_back(both.back() / (bare.prepare[t] + bare.pdf[t]));
        }
        std::printf("  %-12s %8.3f %8.3f %8.3f   %6.2fx %6.2fx %6.2fx\n", side.name.c_str(), benchutil::Min(both),
                    benchutil::Median(both), benchutil::Max(both), benchutil::Min(ratios), benchutil::Median(ratios),
                    benchutil::Max(ratios));
    }
    // The other baseline: the bare program with the heap's default thresholds.
    const double alonePrepare = benchutil::Median(bareDefault.prepare), alonePdf = benchutil::Median(bareDefault.pdf);
    const double enginePrepare = benchutil::Median(engine.prepare), enginePdf = benchutil::Median(engine.pdf);
    std::printf("  bare with the default heap thresholds: pdf %.0f p/s, both %.0f p/s, rows ok %s; "
                "engine against it: pdf %.2fx, both %.2fx, cpu %.2fx\n",
                bareDefault.pages / alonePdf, bareDefault.pages / (alonePrepare + alonePdf),
                ShowsEveryRow(bareDefault.file, cards) ? "yes" : "NO", enginePdf / alonePdf,
                (enginePrepare + enginePdf) / (alonePrepare + alonePdf),
                benchutil::Median(engine.cpu) / benchutil::Median(bareDefault.cpu));
    std::fflush(stdout);
    // Peak memory: each side once in a process of its own, with nothing before it.
    std::printf("  peak resident memory per page:");
    for (size_t i = 0; i < 3; ++i) {
        const Side& side = sides[i];
        const long kib = benchutil::ChildPeakKiB({benchutil::ThisProgram(), "--peak=" + side.name,
                                                  std::to_string(cardCount), folder + "/peak/" + side.name});
        std::printf(" %s %.1f KiB (%.0f MiB)", side.name.c_str(), side.pages ? double(kib) / side.pages : 0.0,
                    kib / 1024.0);
    }
    std::printf("\n");
    std::fflush(stdout);
    return true;
}

// One side's prepare and PDF once in this process, with its own data set (for the peak memory).
int PeakChild(const std::string& name, int cardCount, const std::string& folder)
{
    const std::unique_ptr<PeerSide> side = MakeSide(name, cardCount, folder);
    return side && Once(*side).pages > 0 ? 0 : 1;
}

// One side at one size, once, with nothing else in the process (for a profiler): its pages, the
// seconds of prepare and PDF, and whether its PDF shows every row.
int OnceOnly(const std::string& name, int sizeIndex)
{
    QTemporaryDir dir;
    const int cardCount = kSizes[sizeIndex];
    const std::unique_ptr<PeerSide> side = MakeSide(name, cardCount, dir.path().toStdString());
    const Turn turn = side ? Once(*side) : Turn{};
    if (turn.pages <= 0) {
        std::fprintf(stderr, "bench_peer_list: side %s made no pages\n", name.c_str());
        return 1;
    }
    std::printf("%s, %d cards: %d pages, prepare %.3f s, pdf %.3f s, rows ok: %s\n", name.c_str(), cardCount,
                turn.pages, turn.prepare, turn.pdf, ShowsEveryRow(turn.file, StockCards(cardCount)) ? "yes" : "NO");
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
    if (argc == 4 && std::strncmp(argv[1], "--turn=", 7) == 0)
        return TurnChild(argv[1] + 7, std::atoi(argv[2]), argv[3]);
    if (argc == 4 && std::strncmp(argv[1], "--peak=", 7) == 0)
        return PeakChild(argv[1] + 7, std::atoi(argv[2]), argv[3]);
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
        if (!MeasureSize(kSizes[i], turns, dir.path().toStdString())) {
            std::fprintf(stderr, "bench_peer_list: the run failed\n");
            return 1;
        }
    return 0;
}
