#pragma once
// TfrxPDFExport: a prepared report as a PDF 1.5 file, written in one forward pass page by page.
// Object 1 (the page tree) is reserved first and written at the end, after the fonts; each page
// gives its link annotations, its content stream and its page object as it finishes; the end
// brings the fonts, the page tree, the document information, the outline, the catalogue, the
// cross-reference table and the trailer. With a password the document is protected (RC4, 128-bit
// key). The file replaces the target only when the export ends well.
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "report/core/model/services.h"
#include "report/export/pdf/pdf_security.h"

namespace report {

class TfrxExportOutput;
class TfrxPDFFontList;
class TfrxPDFPageContent;
class TfrxPDFWriter;

#define FRX_PDF_WIDE_PROPERTY(Name)                                                                \
    const std::string& Name() const { return Name##_; }                                            \
    void Set##Name(const std::string& v) { Name##_ = v; }                                          \
    QString Q##Name() const { return QString::fromStdString(Name##_); }                            \
    void SetQ##Name(const QString& v) { Name##_ = v.toStdString(); }

class TfrxPDFExport : public TfrxCustomExportFilter {
    Q_OBJECT
    Q_PROPERTY(bool Compressed READ Compressed WRITE SetCompressed)
    Q_PROPERTY(bool EmbeddedFonts READ EmbeddedFonts WRITE SetEmbeddedFonts)
    Q_PROPERTY(bool EmbedFontsIfProtected READ EmbedFontsIfProtected WRITE SetEmbedFontsIfProtected)
    Q_PROPERTY(bool OpenAfterExport READ OpenAfterExport WRITE SetOpenAfterExport)
    Q_PROPERTY(bool PrintOptimized READ PrintOptimized WRITE SetPrintOptimized)
    Q_PROPERTY(bool Outline READ Outline WRITE SetOutline)
    Q_PROPERTY(bool Background READ Background WRITE SetBackground)
    Q_PROPERTY(bool HTMLTags READ HTMLTags WRITE SetHTMLTags)
    Q_PROPERTY(QString Title READ QTitle WRITE SetQTitle)
    Q_PROPERTY(QString Author READ QAuthor WRITE SetQAuthor)
    Q_PROPERTY(QString Subject READ QSubject WRITE SetQSubject)
    Q_PROPERTY(QString Keywords READ QKeywords WRITE SetQKeywords)
    Q_PROPERTY(QString Creator READ QCreator WRITE SetQCreator)
    Q_PROPERTY(QString Producer READ QProducer WRITE SetQProducer)
    Q_PROPERTY(QString UserPassword READ QUserPassword WRITE SetQUserPassword)
    Q_PROPERTY(QString OwnerPassword READ QOwnerPassword WRITE SetQOwnerPassword)
    Q_PROPERTY(report::TfrxPDFPermission::TfrxPDFEncBits ProtectionFlags READ ProtectionFlags WRITE SetProtectionFlags)
    Q_PROPERTY(bool HideToolbar READ HideToolbar WRITE SetHideToolbar)
    Q_PROPERTY(bool HideMenubar READ HideMenubar WRITE SetHideMenubar)
    Q_PROPERTY(bool HideWindowUI READ HideWindowUI WRITE SetHideWindowUI)
    Q_PROPERTY(bool FitWindow READ FitWindow WRITE SetFitWindow)
    Q_PROPERTY(bool CenterWindow READ CenterWindow WRITE SetCenterWindow)
    Q_PROPERTY(bool PrintScaling READ PrintScaling WRITE SetPrintScaling)
    Q_CLASSINFO("Default.Compressed", "True")
    Q_CLASSINFO("Default.EmbeddedFonts", "False")
    Q_CLASSINFO("Default.EmbedFontsIfProtected", "True")
    Q_CLASSINFO("Default.OpenAfterExport", "False")

public:
    explicit TfrxPDFExport(plat::TComponent* owner);
    ~TfrxPDFExport() override;

    std::string GetDescription() override;
    int ShowModal() override;
    bool Start() override;
    void ExportObject(TfrxComponent* object) override;
    void Finish() override;
    void FinishPage(TfrxComponent* page, int index) override;
    void StartPage(TfrxComponent* page, int index) override;

    bool Compressed() const { return compressed_; }
    void SetCompressed(bool v) { compressed_ = v; }
    bool EmbeddedFonts() const { return embeddedFonts_; }
    void SetEmbeddedFonts(bool v) { embeddedFonts_ = v; }
    bool EmbedFontsIfProtected() const { return embedFontsIfProtected_; }
    void SetEmbedFontsIfProtected(bool v) { embedFontsIfProtected_ = v; }
    bool OpenAfterExport() const { return openAfterExport_; }
    void SetOpenAfterExport(bool v) { openAfterExport_ = v; }
    bool PrintOptimized() const { return printOptimized_; }
    void SetPrintOptimized(bool v) { printOptimized_ = v; }
    bool Outline() const { return outline_; }
    void SetOutline(bool v) { outline_ = v; }
    bool Background() const { return background_; }
    void SetBackground(bool v) { background_ = v; }
    bool HTMLTags() const { return htmlTags_; }
    void SetHTMLTags(bool v) { htmlTags_ = v; }
    FRX_PDF_WIDE_PROPERTY(Title)
    FRX_PDF_WIDE_PROPERTY(Author)
    FRX_PDF_WIDE_PROPERTY(Subject)
    FRX_PDF_WIDE_PROPERTY(Keywords)
    FRX_PDF_WIDE_PROPERTY(Creator)
    FRX_PDF_WIDE_PROPERTY(Producer)
    FRX_PDF_WIDE_PROPERTY(UserPassword)
    FRX_PDF_WIDE_PROPERTY(OwnerPassword)
    TfrxPDFEncBits ProtectionFlags() const { return protectionFlags_; }
    void SetProtectionFlags(TfrxPDFEncBits v);
    // The permission value P of the flags.
    int32_t PermissionValue() const { return permissions_; }
    bool HideToolbar() const { return hideToolbar_; }
    void SetHideToolbar(bool v) { hideToolbar_ = v; }
    bool HideMenubar() const { return hideMenubar_; }
    void SetHideMenubar(bool v) { hideMenubar_ = v; }
    bool HideWindowUI() const { return hideWindowUI_; }
    void SetHideWindowUI(bool v) { hideWindowUI_ = v; }
    bool FitWindow() const { return fitWindow_; }
    void SetFitWindow(bool v) { fitWindow_ = v; }
    bool CenterWindow() const { return centerWindow_; }
    void SetCenterWindow(bool v) { centerWindow_ = v; }
    bool PrintScaling() const { return printScaling_; }
    void SetPrintScaling(bool v) { printScaling_ = v; }

private:
    struct TRun;
    void WritePage(TRun& run);
    void WriteInfo(TRun& run, int info);
    void WriteCatalog(TRun& run, int catalog, int outlineRoot);
    // A text string of the information dictionary or the outline: hexadecimal UTF-16, or in a
    // protected document the encrypted bytes as a literal string.
    std::string TextString(TRun& run, const std::string& utf8, int objectNumber) const;

    bool compressed_ = true;
    bool embeddedFonts_ = false;
    bool embedFontsIfProtected_ = true;
    bool openAfterExport_ = false;
    bool printOptimized_ = false;
    bool outline_ = false;
    bool background_ = false;
    bool htmlTags_ = true;
    std::string Title_, Author_ = "DovaVavudo", Subject_ = "DovaVavudo PDF export", Keywords_, Creator_, Producer_;
    std::string UserPassword_, OwnerPassword_;
    TfrxPDFEncBits protectionFlags_ = kAllPDFPermissions;
    int32_t permissions_ = -4;
    bool hideToolbar_ = false, hideMenubar_ = false, hideWindowUI_ = false, fitWindow_ = false,
         centerWindow_ = false, printScaling_ = false;

    std::unique_ptr<TRun> run_;
};

} // namespace report
