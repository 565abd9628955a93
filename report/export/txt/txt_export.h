#pragma once
// TfrxTXTExport: a prepared report as 8-bit text for a character printer. Each page is drawn on a
// character grid (one character for 7 x 8 pixels times the scales): text objects wrapped and
// aligned in their boxes, frames in plain or box-drawing characters; the file can then be sent
// raw to a printer, each copy after the printer's initialisation bytes.
#include <memory>
#include <string>

#include "report/core/model/services.h"
#include "report/export/txt/printer_types.h"
#include "report/export/txt/txt_page.h"

namespace report {

class TfrxExportOutput;

class TfrxTXTExport : public TfrxCustomExportFilter {
    Q_OBJECT
    Q_PROPERTY(double ScaleWidth READ ScaleWidth WRITE SetScaleWidth)
    Q_PROPERTY(double ScaleHeight READ ScaleHeight WRITE SetScaleHeight)
    Q_PROPERTY(bool Borders READ Borders WRITE SetBorders)
    Q_PROPERTY(bool Pseudogrpahic READ Pseudogrpahic WRITE SetPseudogrpahic)
    Q_PROPERTY(bool PageBreaks READ PageBreaks WRITE SetPageBreaks)
    Q_PROPERTY(bool OEMCodepage READ OEMCodepage WRITE SetOEMCodepage)
    Q_PROPERTY(bool EmptyLines READ EmptyLines WRITE SetEmptyLines)
    Q_PROPERTY(bool LeadSpaces READ LeadSpaces WRITE SetLeadSpaces)
    Q_PROPERTY(bool PrintAfter READ PrintAfter WRITE SetPrintAfter)
    Q_PROPERTY(bool PrinterDialog READ PrinterDialog WRITE SetPrinterDialog)
    Q_PROPERTY(bool UseSavedProps READ UseSavedProps WRITE SetUseSavedProps)
    Q_PROPERTY(QString InitString READ QInitString WRITE SetQInitString)
    Q_PROPERTY(QString CustomFrameSet READ QCustomFrameSet WRITE SetQCustomFrameSet)
    Q_PROPERTY(bool StripHTMLTags READ StripHTMLTags WRITE SetStripHTMLTags)
    Q_CLASSINFO("Default.ScaleWidth", "1")
    Q_CLASSINFO("Default.ScaleHeight", "1")
    Q_CLASSINFO("Default.Borders", "False")
    Q_CLASSINFO("Default.Pseudogrpahic", "False")
    Q_CLASSINFO("Default.PageBreaks", "True")
    Q_CLASSINFO("Default.OEMCodepage", "False")
    Q_CLASSINFO("Default.EmptyLines", "False")
    Q_CLASSINFO("Default.LeadSpaces", "False")
    Q_CLASSINFO("Default.PrintAfter", "False")
    Q_CLASSINFO("Default.PrinterDialog", "True")
    Q_CLASSINFO("Default.UseSavedProps", "True")
    Q_CLASSINFO("Default.StripHTMLTags", "False")

public:
    explicit TfrxTXTExport(plat::TComponent* owner);
    ~TfrxTXTExport() override;

    std::string GetDescription() override;
    int ShowModal() override;
    bool Start() override;
    void ExportObject(TfrxComponent* object) override;
    void Finish() override;
    void FinishPage(TfrxComponent* page, int index) override;
    void StartPage(TfrxComponent* page, int index) override;

    double ScaleWidth() const { return scaleWidth_; }
    void SetScaleWidth(double v) { scaleWidth_ = v; }
    double ScaleHeight() const { return scaleHeight_; }
    void SetScaleHeight(double v) { scaleHeight_ = v; }
    bool Borders() const { return borders_; }
    void SetBorders(bool v) { borders_ = v; }
    bool Pseudogrpahic() const { return pseudogrpahic_; }
    void SetPseudogrpahic(bool v) { pseudogrpahic_ = v; }
    bool PageBreaks() const { return pageBreaks_; }
    void SetPageBreaks(bool v) { pageBreaks_ = v; }
    bool OEMCodepage() const { return oemCodepage_; }
    void SetOEMCodepage(bool v) { oemCodepage_ = v; }
    bool EmptyLines() const { return emptyLines_; }
    void SetEmptyLines(bool v) { emptyLines_ = v; }
    bool LeadSpaces() const { return leadSpaces_; }
    void SetLeadSpaces(bool v) { leadSpaces_ = v; }
    bool PrintAfter() const { return printAfter_; }
    void SetPrintAfter(bool v) { printAfter_ = v; }
    bool PrinterDialog() const { return printerDialog_; }
    void SetPrinterDialog(bool v) { printerDialog_ = v; }
    bool UseSavedProps() const { return useSavedProps_; }
    void SetUseSavedProps(bool v) { useSavedProps_ = v; }
    // Printer bytes: held as text of one character per byte (Latin-1 at the Qt boundary).
    const std::string& InitString() const { return initString_; }
    void SetInitString(const std::string& v) { initString_ = v; }
    const std::string& CustomFrameSet() const { return customFrameSet_; }
    void SetCustomFrameSet(const std::string& v) { customFrameSet_ = v; }
    bool StripHTMLTags() const { return stripHTMLTags_; }
    void SetStripHTMLTags(bool v) { stripHTMLTags_ = v; }

    // The frame set in use: the custom one (completed from the plain set when short), else the
    // box-drawing one with Pseudogrpahic, else the plain one.
    TfrxFrameSet FrameSet() const;

    // --- printing ---------------------------------------------------------------------------------
    TfrxPrinterTypes& PrinterTypes() { return printerTypes_; }
    int Copies() const { return copies_; }
    void SetCopies(int v) { copies_ = v; }
    void BuildInitString() { initString_ = printerTypes_.BuildInitString(); }
    void LoadPrinterInit(const std::string& fileName);
    void SavePrinterInit(const std::string& fileName) const { printerTypes_.SavePrinterInit(fileName); }
    // The print step after an export: the printer dialog when asked for, then every copy sent.
    void PrintAfterExport(const std::string& fileName);
    // One copy as a raw job: the initialisation bytes, then the file's bytes.
    void PrintFile(const std::string& fileName);

    // The dialog's preview run: no closing form feed, no printing.
    void SetPreviewRun(bool v) { previewRun_ = v; }
    int PageWidthChars() const { return longest_; }
    int PageHeightLines() const { return lines_; }

private:
    QString QInitString() const { return QString::fromLatin1(initString_.data(), static_cast<int>(initString_.size())); }
    void SetQInitString(const QString& v) { initString_ = v.toLatin1().toStdString(); }
    QString QCustomFrameSet() const
    {
        return QString::fromLatin1(customFrameSet_.data(), static_cast<int>(customFrameSet_.size()));
    }
    void SetQCustomFrameSet(const QString& v) { customFrameSet_ = v.toLatin1().toStdString(); }
    TfrxTXTPageOptions PageOptions() const;

    double scaleWidth_ = 1;
    double scaleHeight_ = 1;
    bool borders_ = false;
    bool pseudogrpahic_ = false;
    bool pageBreaks_ = true;
    bool oemCodepage_ = false;
    bool emptyLines_ = false;
    bool leadSpaces_ = false;
    bool printAfter_ = false;
    bool printerDialog_ = true;
    bool useSavedProps_ = true;
    std::string initString_;
    std::string customFrameSet_;
    bool stripHTMLTags_ = false;

    TfrxPrinterTypes printerTypes_;
    int copies_ = 1;
    bool previewRun_ = false;
    std::unique_ptr<TfrxExportOutput> output_;
    std::string target_;
    TfrxTXTPage page_;
    int pageNo_ = 0;
    int longest_ = 0;
    int lines_ = 0;
};

} // namespace report
