#pragma once
// TfrxDesigner: the non-visual component an application places beside its reports to set the
// designer's defaults for new reports, its folders, its restrictions and its events. The last one
// created is the one in effect (frxDesignerComponent); without one every default applies and
// nothing is restricted.
#include <QObject>
#include <QString>
#include <functional>
#include <string>

#include "platform/component/component.h"
#include "platform/graphics/graphics_objects.h"
#include "platform/rtl/stringlist.h"
#include "report/core/model/pages/report_page.h"

namespace report {

class TfrxReport;

class TfrxDesigner : public plat::TComponent {
    Q_OBJECT

public:
    // What a restriction forbids; bit number = position.
    enum TfrxDesignerRestriction {
        drDontInsertObject = 0x1,
        drDontDeletePage = 0x2,
        drDontCreatePage = 0x4,
        drDontChangePageOptions = 0x8,
        drDontCreateReport = 0x10,
        drDontLoadReport = 0x20,
        drDontSaveReport = 0x40,
        drDontPreviewReport = 0x80,
        drDontEditVariables = 0x100,
        drDontChangeReportOptions = 0x200,
        drDontEditReportData = 0x400,
        drDontShowRecentFiles = 0x800,
        drDontEditReportScript = 0x1000,
        drDontEditInternalDatasets = 0x2000,
    };
    Q_DECLARE_FLAGS(TfrxDesignerRestrictions, TfrxDesignerRestriction)
    Q_FLAG(TfrxDesignerRestrictions)

private:
    Q_PROPERTY(bool CloseQuery READ CloseQuery WRITE SetCloseQuery)
    Q_PROPERTY(QString DefaultScriptLanguage READ QDefaultScriptLanguage WRITE SetQDefaultScriptLanguage)
    Q_PROPERTY(plat::TFont* DefaultFont READ DefaultFont WRITE SetDefaultFont)
    Q_PROPERTY(double DefaultLeftMargin READ DefaultLeftMargin WRITE SetDefaultLeftMargin)
    Q_PROPERTY(double DefaultRightMargin READ DefaultRightMargin WRITE SetDefaultRightMargin)
    Q_PROPERTY(double DefaultTopMargin READ DefaultTopMargin WRITE SetDefaultTopMargin)
    Q_PROPERTY(double DefaultBottomMargin READ DefaultBottomMargin WRITE SetDefaultBottomMargin)
    Q_PROPERTY(int DefaultPaperSize READ DefaultPaperSize WRITE SetDefaultPaperSize)
    Q_PROPERTY(report::TfrxReportPage::TPrinterOrientation DefaultOrientation READ DefaultOrientation WRITE
                   SetDefaultOrientation)
    Q_PROPERTY(QString OpenDir READ QOpenDir WRITE SetQOpenDir)
    Q_PROPERTY(QString SaveDir READ QSaveDir WRITE SetQSaveDir)
    Q_PROPERTY(QString TemplatesExt READ QTemplatesExt WRITE SetQTemplatesExt)
    Q_PROPERTY(QString TemplateDir READ QTemplateDir WRITE SetQTemplateDir)
    Q_PROPERTY(bool Standalone READ Standalone WRITE SetStandalone)
    Q_PROPERTY(report::TfrxDesigner::TfrxDesignerRestrictions Restrictions READ Restrictions WRITE SetRestrictions)
    Q_PROPERTY(bool RTLLanguage READ RTLLanguage WRITE SetRTLLanguage)
    Q_PROPERTY(bool MemoParentFont READ MemoParentFont WRITE SetMemoParentFont)
    Q_CLASSINFO("Default.CloseQuery", "True")
    Q_CLASSINFO("Default.DefaultPaperSize", "9")
    Q_CLASSINFO("Default.DefaultOrientation", "poPortrait")
    Q_CLASSINFO("Default.Standalone", "False")
    Q_CLASSINFO("Default.RTLLanguage", "False")
    Q_CLASSINFO("Default.MemoParentFont", "False")

public:
    // Becomes the component in effect.
    explicit TfrxDesigner(plat::TComponent* owner = nullptr);
    // Leaves no component in effect, whichever one was.
    ~TfrxDesigner() override;

    bool CloseQuery() const { return closeQuery_; }
    void SetCloseQuery(bool v) { closeQuery_ = v; }
    const std::string& DefaultScriptLanguage() const { return defaultScriptLanguage_; }
    void SetDefaultScriptLanguage(const std::string& v) { defaultScriptLanguage_ = v; }
    FRX_TEXT_PROPERTY_ACCESSORS(DefaultScriptLanguage)
    plat::TFont* DefaultFont() const { return &defaultFont_; }
    // Copies the font given.
    void SetDefaultFont(plat::TFont* v);
    double DefaultLeftMargin() const { return defaultLeftMargin_; }
    void SetDefaultLeftMargin(double v) { defaultLeftMargin_ = v; }
    double DefaultRightMargin() const { return defaultRightMargin_; }
    void SetDefaultRightMargin(double v) { defaultRightMargin_ = v; }
    double DefaultTopMargin() const { return defaultTopMargin_; }
    void SetDefaultTopMargin(double v) { defaultTopMargin_ = v; }
    double DefaultBottomMargin() const { return defaultBottomMargin_; }
    void SetDefaultBottomMargin(double v) { defaultBottomMargin_ = v; }
    int DefaultPaperSize() const { return defaultPaperSize_; }
    void SetDefaultPaperSize(int v) { defaultPaperSize_ = v; }
    TfrxReportPage::TPrinterOrientation DefaultOrientation() const { return defaultOrientation_; }
    void SetDefaultOrientation(TfrxReportPage::TPrinterOrientation v) { defaultOrientation_ = v; }
    const std::string& OpenDir() const { return openDir_; }
    void SetOpenDir(const std::string& v) { openDir_ = v; }
    FRX_TEXT_PROPERTY_ACCESSORS(OpenDir)
    const std::string& SaveDir() const { return saveDir_; }
    void SetSaveDir(const std::string& v) { saveDir_ = v; }
    FRX_TEXT_PROPERTY_ACCESSORS(SaveDir)
    const std::string& TemplatesExt() const { return templatesExt_; }
    void SetTemplatesExt(const std::string& v) { templatesExt_ = v; }
    FRX_TEXT_PROPERTY_ACCESSORS(TemplatesExt)
    const std::string& TemplateDir() const { return templateDir_; }
    void SetTemplateDir(const std::string& v) { templateDir_ = v; }
    FRX_TEXT_PROPERTY_ACCESSORS(TemplateDir)
    bool Standalone() const { return standalone_; }
    void SetStandalone(bool v) { standalone_ = v; }
    TfrxDesignerRestrictions Restrictions() const { return restrictions_; }
    void SetRestrictions(TfrxDesignerRestrictions v) { restrictions_ = v; }
    bool RTLLanguage() const { return rtlLanguage_; }
    void SetRTLLanguage(bool v) { rtlLanguage_ = v; }
    bool MemoParentFont() const { return memoParentFont_; }
    void SetMemoParentFont(bool v) { memoParentFont_ = v; }

    // Events, consulted only when set.
    std::function<bool(TfrxReport& report)> OnLoadReport;
    std::function<bool(TfrxReport& report, const std::string& fileName)> OnLoadRecentReport;
    std::function<bool(TfrxReport& report, bool saveAs)> OnSaveReport;
    std::function<void(QObject* sender)> OnShow;
    std::function<void(QObject* sender)> OnInsertObject;
    std::function<void(QObject* sender)> OnShowStartupScreen;
    std::function<void(plat::TStrings& list)> OnGetTemplateList;

private:
    bool closeQuery_ = true;
    std::string defaultScriptLanguage_ = "PascalScript";
    mutable plat::TFont defaultFont_;
    double defaultLeftMargin_ = 10;
    double defaultRightMargin_ = 10;
    double defaultTopMargin_ = 10;
    double defaultBottomMargin_ = 10;
    int defaultPaperSize_ = 9;
    TfrxReportPage::TPrinterOrientation defaultOrientation_ = TfrxReportPage::poPortrait;
    std::string openDir_;
    std::string saveDir_;
    std::string templatesExt_ = "zu3";
    std::string templateDir_;
    bool standalone_ = false;
    TfrxDesignerRestrictions restrictions_;
    bool rtlLanguage_ = false;
    bool memoParentFont_ = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TfrxDesigner::TfrxDesignerRestrictions)

using TfrxDesignerRestriction = TfrxDesigner::TfrxDesignerRestriction;
using TfrxDesignerRestrictions = TfrxDesigner::TfrxDesignerRestrictions;

// The designer component in effect; none means built-in defaults and no restrictions.
TfrxDesigner* frxDesignerComponent();
// Puts a component back in effect (the designer of a prepared page hands back the one it found).
void frxSetDesignerComponent(TfrxDesigner* component);
// The restriction test: allowed without a component, else when the value is not restricted.
bool frxDesignerAllows(TfrxDesignerRestriction restriction);

} // namespace report
