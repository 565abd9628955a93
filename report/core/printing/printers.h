#pragma once
// The report library's printers: a process-wide list with a selected printer, each printer
// knowing its papers (by their classic codes), bins, resolution, unprintable margins and
// defaults, and running graphical and raw jobs. With no printer installed a virtual printer
// stands in, so page layout and preview still work.
#include <QSizeF>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/canvas.h"
#include "platform/printing/paper.h"
#include "platform/printing/print_job.h"
#include "report/core/prepared/printer_canvas.h"

class QPageSize;
class QPrinter;
class QPainter;

namespace report {

using plat::TPrinterOrientation;

// Width and height in millimetres of a paper code of the table; false when it is not there.
bool frxLookupPaperDimensions(int code, double& width, double& height);

inline constexpr int kDefaultBin = 7;       // the printer's automatic bin
inline constexpr int kCustomPaper = 256;    // a paper of its own size

// An entry of a printer's paper or bin list.
struct TfrxPrinterItem {
    std::string Name;
    int Code = 0;
    std::string Keyword;   // a bin's paper source as the queue names it
    bool operator==(const TfrxPrinterItem&) const = default;
};

// The choices of a printer's "Properties..." dialog: -1 leaves a value as it is.
struct TfrxPrinterChoice {
    int Bin = -1;
    int Duplex = -1;   // plat::TDuplexMode codes: 1 simplex, 2 vertical, 3 horizontal
};
// Asks the user for bin and duplex among what the printer offers; nothing when cancelled.
// Replaceable so that tests and batch runs answer it.
using TfrxPrinterPropertiesHook = std::function<std::optional<TfrxPrinterChoice>(TfrxCustomPrinter& printer)>;
void frxSetPrinterPropertiesHook(TfrxPrinterPropertiesHook hook);

class TfrxCustomPrinter {
public:
    TfrxCustomPrinter(std::string name, std::string port);
    virtual ~TfrxCustomPrinter();
    TfrxCustomPrinter(const TfrxCustomPrinter&) = delete;
    TfrxCustomPrinter& operator=(const TfrxCustomPrinter&) = delete;

    virtual void InitDevice() = 0;
    virtual void AbortJob() = 0;
    virtual void StartJob() = 0;
    virtual void StartSheet() = 0;
    virtual void StartRawJob() = 0;
    virtual void EndJob() = 0;
    virtual void EndSheet() = 0;
    virtual void EndRawJob() = 0;
    virtual void WriteRawData(const std::string& bytes) = 0;
    // Paper for page layout: a table code, or kCustomPaper with its size in millimetres.
    virtual void SetPageGeometry(int paper, double width, double height, TPrinterOrientation orientation) = 0;
    // Paper, bin, duplex (the report's numbering: 0 default, 1 vertical, 2 horizontal, 3 simplex)
    // and copies of the job about to print.
    virtual void SetJobSettings(int paper, double width, double height, TPrinterOrientation orientation, int bin,
                                int duplex, int copies) = 0;
    // True when the user confirmed a choice.
    virtual bool ShowPropertiesDialog() = 0;
    // Whether the printer makes the copies of a job itself (else each copy is printed).
    virtual bool CopiesByDevice() const { return false; }

    int IndexOfBin(int code) const;
    int IndexOfPaper(int code) const;
    // The code of the entry of that name (case ignored); the first entry's code when absent.
    int BinCodeOfName(const std::string& name) const;
    int PaperCodeOfName(const std::string& name) const;

    const std::string& Name() const { return name_; }
    const std::string& Port() const { return port_; }
    const std::vector<TfrxPrinterItem>& Papers() const { return papers_; }
    const std::vector<TfrxPrinterItem>& Bins() const { return bins_; }
    // Duplex modes the printer offers (plat::TDuplexMode codes).
    const std::vector<int>& DuplexModes() const { return duplexModes_; }
    int Paper() const { return paper_; }
    double PaperWidth() const { return paperWidth_; }
    double PaperHeight() const { return paperHeight_; }
    double LeftMargin() const { return leftMargin_; }
    double TopMargin() const { return topMargin_; }
    double RightMargin() const { return rightMargin_; }
    double BottomMargin() const { return bottomMargin_; }
    TPrinterOrientation Orientation() const { return orientation_; }
    int DPIX() const { return dpiX_; }
    int DPIY() const { return dpiY_; }
    int DefPaper() const { return defPaper_; }
    double DefPaperWidth() const { return defPaperWidth_; }
    double DefPaperHeight() const { return defPaperHeight_; }
    TPrinterOrientation DefOrientation() const { return defOrientation_; }
    int DefBin() const { return defBin_; }
    int DefDuplex() const { return defDuplex_; }
    int ChosenBin() const { return chosenBin_; }
    int ChosenDuplex() const { return chosenDuplex_; }
    bool Initialized() const { return initialized_; }
    bool Printing() const { return printing_; }
    const std::string& FileName() const { return fileName_; }
    void SetFileName(std::string name) { fileName_ = std::move(name); }
    const std::string& Title() const { return title_; }
    void SetTitle(std::string title) { title_ = std::move(title); }
    TfrxPrinterCanvas& Canvas() { return *canvas_; }

protected:
    void ResetLists();
    void SetChoice(const TfrxPrinterChoice& choice);

    int chosenBin_ = -1;
    int chosenDuplex_ = -1;
    std::vector<TfrxPrinterItem> bins_;
    std::vector<int> duplexModes_;
    std::unique_ptr<TfrxPrinterCanvas> canvas_;
    TPrinterOrientation defOrientation_ = TPrinterOrientation::poPortrait;
    int defPaper_ = plat::kPaperA4;
    double defPaperHeight_ = 297;
    double defPaperWidth_ = 210;
    int defDuplex_ = 1;
    int defBin_ = kDefaultBin;
    int dpiX_ = 0;
    int dpiY_ = 0;
    std::string fileName_;
    bool initialized_ = false;
    std::string name_;
    int paper_ = plat::kPaperA4;
    std::vector<TfrxPrinterItem> papers_;
    double paperHeight_ = 297;
    double paperWidth_ = 210;
    double leftMargin_ = 0;
    double topMargin_ = 0;
    double rightMargin_ = 0;
    double bottomMargin_ = 0;
    TPrinterOrientation orientation_ = TPrinterOrientation::poPortrait;
    std::string port_;
    bool printing_ = false;
    std::string title_;
};

// A printer of the machine: a CUPS queue, or the program's own PDF printer when it is on.
class TfrxPrinter : public TfrxCustomPrinter {
public:
    TfrxPrinter(std::string name, std::string port);
    ~TfrxPrinter() override;

    void InitDevice() override;
    void AbortJob() override;
    void StartJob() override;
    void StartSheet() override;
    void StartRawJob() override;
    void EndJob() override;
    void EndSheet() override;
    void EndRawJob() override;
    void WriteRawData(const std::string& bytes) override;
    void SetPageGeometry(int paper, double width, double height, TPrinterOrientation orientation) override;
    void SetJobSettings(int paper, double width, double height, TPrinterOrientation orientation, int bin,
                        int duplex, int copies) override;
    bool ShowPropertiesDialog() override;
    bool CopiesByDevice() const override;

    // The job of the open graphical job (null between jobs): its file, its pages.
    const plat::TPrintJob* Job() const { return job_.get(); }
    // The bin, duplex mode (plat::TDuplexMode code) and copies the next sheets print with.
    int JobBin() const { return jobBin_; }
    int JobDuplex() const { return jobDuplex_; }
    int JobCopies() const { return jobCopies_; }

private:
    bool ReadDeviceMetrics();
    void SetDevicePage(const QPageSize& size, TPrinterOrientation orientation);
    void FillPapers();
    void ApplyJobOptions(QPrinter& printer) const;

    std::unique_ptr<QPrinter> device_;
    std::unique_ptr<plat::TPrintJob> job_;
    std::string raw_;
    bool rawOpen_ = false;
    int jobBin_ = kDefaultBin;
    int jobDuplex_ = 1;
    int jobCopies_ = 1;
};

// Stands in when the machine has no printer: A4 and the paper table, 600 dpi, 5 mm margins;
// its jobs do nothing.
class TfrxVirtualPrinter : public TfrxCustomPrinter {
public:
    using TfrxCustomPrinter::TfrxCustomPrinter;

    void InitDevice() override;
    void AbortJob() override {}
    void StartJob() override {}
    void StartSheet() override {}
    void StartRawJob() override {}
    void EndJob() override {}
    void EndSheet() override {}
    void EndRawJob() override {}
    void WriteRawData(const std::string&) override {}
    void SetPageGeometry(int paper, double width, double height, TPrinterOrientation orientation) override;
    void SetJobSettings(int paper, double width, double height, TPrinterOrientation orientation, int bin,
                        int duplex, int copies) override;
    bool ShowPropertiesDialog() override { return false; }
};

class TfrxPrinters {
public:
    TfrxPrinters();
    ~TfrxPrinters();
    TfrxPrinters(const TfrxPrinters&) = delete;
    TfrxPrinters& operator=(const TfrxPrinters&) = delete;

    // Lists the printers again (the selection is made anew).
    void FillPrinters();
    TfrxCustomPrinter* GetItem(int index) const;
    int IndexOf(const std::string& name) const;
    // -1 selects the default printer; the selected printer is initialised.
    void SelectPrinter(int index);
    // Selects the printer of that name (a report's PrintOptions.Printer) when the list holds
    // one; otherwise the selection stays.
    void SelectPrinterNamed(const std::string& name);
    TfrxCustomPrinter* GetSelectedPrinter() const { return GetItem(selected_); }
    int SelectedIndex() const { return selected_; }
    std::string GetDefaultPrinterName() const;
    bool HasPhysicalPrinters() const { return hasPhysicalPrinters_; }
    // One name per printer, in list order (the virtual stand-in has none).
    const std::vector<std::string>& Printers() const { return names_; }
    int Count() const { return static_cast<int>(printers_.size()); }

private:
    void Build();

    bool hasPhysicalPrinters_ = false;
    std::vector<std::string> names_;
    int selected_ = -1;
    std::vector<std::unique_ptr<TfrxCustomPrinter>> printers_;
};

// The process-wide printer list, made on first use.
TfrxPrinters& frxGetPrinterList();
// Drops the list so that the next use lists the printers again (tests, a changed virtual
// printer folder).
void frxResetPrinterList();

} // namespace report
