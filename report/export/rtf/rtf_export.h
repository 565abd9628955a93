#pragma once
// TfrxRTFExport: a prepared report as one RTF document. Every object of every exported page is
// laid on the export matrix; at the end the matrix grid becomes table rows (rtf_document.h).
// The file replaces the target only when the export ends well.
#include <memory>
#include <string>

#include "report/core/model/services.h"
#include "report/export/image/image_converter.h"

namespace report {

class TfrxExportOutput;
class TfrxIEMatrix;

class TfrxRTFExport : public TfrxCustomExportFilter {
    Q_OBJECT
    Q_PROPERTY(report::TfrxPictureTypes::TfrxPictureType PictureType READ PictureType WRITE SetPictureType)
    Q_PROPERTY(bool ExportPageBreaks READ ExportPageBreaks WRITE SetExportPageBreaks)
    Q_PROPERTY(bool ExportPictures READ ExportPictures WRITE SetExportPictures)
    Q_PROPERTY(bool OpenAfterExport READ OpenAfterExport WRITE SetOpenAfterExport)
    Q_PROPERTY(bool Wysiwyg READ Wysiwyg WRITE SetWysiwyg)
    Q_PROPERTY(QString Creator READ QCreator WRITE SetQCreator)
    Q_PROPERTY(bool SuppressPageHeadersFooters READ SuppressPageHeadersFooters WRITE SetSuppressPageHeadersFooters)
    Q_PROPERTY(report::TfrxRTFExport::TfrxHeaderFooterMode HeaderFooterMode READ HeaderFooterMode WRITE SetHeaderFooterMode)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(bool OverwritePrompt READ OverwritePrompt WRITE SetOverwritePrompt)
    Q_CLASSINFO("Default.PictureType", "gpPNG")
    Q_CLASSINFO("Default.ExportPageBreaks", "True")
    Q_CLASSINFO("Default.ExportPictures", "True")
    Q_CLASSINFO("Default.OpenAfterExport", "False")
    Q_CLASSINFO("Default.Wysiwyg", "True")
    Q_CLASSINFO("Default.SuppressPageHeadersFooters", "False")
    Q_CLASSINFO("Default.HeaderFooterMode", "hfText")
    Q_CLASSINFO("Default.AutoSize", "False")
    Q_CLASSINFO("Default.OverwritePrompt", "False")

public:
    enum TfrxHeaderFooterMode { hfText, hfPrint, hfNone };
    Q_ENUM(TfrxHeaderFooterMode)

    explicit TfrxRTFExport(plat::TComponent* owner);
    ~TfrxRTFExport() override;

    std::string GetDescription() override;
    int ShowModal() override;
    bool Start() override;
    void ExportObject(TfrxComponent* object) override;
    void Finish() override;
    void FinishPage(TfrxComponent* page, int index) override;

    TfrxPictureType PictureType() const { return pictureType_; }
    void SetPictureType(TfrxPictureType v) { pictureType_ = v; }
    bool ExportPageBreaks() const { return exportPageBreaks_; }
    void SetExportPageBreaks(bool v) { exportPageBreaks_ = v; }
    bool ExportPictures() const { return exportPictures_; }
    void SetExportPictures(bool v) { exportPictures_ = v; }
    bool OpenAfterExport() const { return openAfterExport_; }
    void SetOpenAfterExport(bool v) { openAfterExport_ = v; }
    bool Wysiwyg() const { return wysiwyg_; }
    void SetWysiwyg(bool v) { wysiwyg_ = v; }
    const std::string& Creator() const { return creator_; }
    void SetCreator(const std::string& v) { creator_ = v; }
    QString QCreator() const { return QString::fromStdString(creator_); }
    void SetQCreator(const QString& v) { creator_ = v.toStdString(); }
    TfrxHeaderFooterMode HeaderFooterMode() const { return headerFooterMode_; }
    void SetHeaderFooterMode(TfrxHeaderFooterMode v) { headerFooterMode_ = v; }
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool v) { autoSize_ = v; }

private:
    TfrxPictureType pictureType_ = gpPNG;
    bool exportPageBreaks_ = true;
    bool exportPictures_ = true;
    bool openAfterExport_ = false;
    bool wysiwyg_ = true;
    std::string creator_ = "DovaVavudo";
    TfrxHeaderFooterMode headerFooterMode_ = hfText;
    bool autoSize_ = false;

    std::unique_ptr<TfrxIEMatrix> matrix_;
    std::unique_ptr<TfrxExportOutput> output_;
    std::string target_;
};

} // namespace report
