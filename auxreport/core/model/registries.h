#pragma once
// The registries of object kinds, band classes and export filters. Units fill them at start-up;
// the designer, the preview and the export form build their tools and lists from them, each
// taking only the entries of the report class in hand (or one it derives from). Classes are
// named by their registered names; forms are found through the class registry by name.
#include <QMetaObject>
#include <memory>
#include <string>
#include <vector>

class QObject;

namespace auxreport {

class TprCustomReport;

class TprCustomExportFilter {
public:
    virtual ~TprCustomExportFilter() = default;
    virtual void Export(TprCustomReport* report) = 0;
};

using TprExportFilterFactory = std::unique_ptr<TprCustomExportFilter> (*)();

struct TprObjRegInfo {
    std::string ClassName;     // the object class; its record and version classes add "Rec" and "RecVersion"
    std::string ObjRecClassName;
    const QMetaObject* ReportRef = nullptr;
    int CaptionResID = 0;
    int HintResID = 0;
    std::string DesignerFormClassName;
    std::string PreviewFormClassName; // empty: no preview editor
};

struct TprBandRegInfo {
    std::string ClassName;
    const QMetaObject* ReportRef = nullptr;
    std::string EditorFormClassName;
};

struct TprExportFilterRegInfo {
    std::string ClassName;
    TprExportFilterFactory Create = nullptr;
    std::string DefaultExtension; // without the dot
    std::string Description;
    const QMetaObject* ReportRef = nullptr;
};

void prRegisterObject(const std::string& className, const std::string& objRecClassName, const QMetaObject* reportRef,
                      int captionResID, int hintResID, const std::string& designerFormClassName,
                      const std::string& previewFormClassName);
void prRegisterBand(const std::string& className, const QMetaObject* reportRef, const std::string& editorFormClassName);
void prRegisterExportFilter(const std::string& className, TprExportFilterFactory create, const QMetaObject* reportRef,
                            const std::string& defaultExtension, const std::string& description);

const std::vector<TprObjRegInfo>& prObjRegInfos();
const std::vector<TprBandRegInfo>& prBandRegInfos();
const std::vector<TprExportFilterRegInfo>& prExportFilterRegInfos();

// Whether the report "is" of the entry's report class (that class or a descendant).
bool prReportMatches(const QObject* report, const QMetaObject* reportRef);
// Indexes of the entries matching a report, in registration order.
std::vector<int> prObjRegIndexes(const QObject* report);
std::vector<int> prExportFilterIndexes(const QObject* report);

// The class name of the designer's property page of a component: band entries of the report
// first, then object entries (names compared ignoring case); empty when none.
std::string prDesignerFormClassName(const QObject* report, const std::string& componentClassName);
// The preview editor form of a version class ("<object class>RecVersion", ignoring case).
std::string prPreviewFormClassName(const std::string& versionClassName);
// Status text of the preview for a selection of versions: -401 for none, -402 with the count
// for several, the caption of the banded report's kind for one (its class name without a kind).
std::string prPreviewSelectionText(const std::vector<std::string>& selectedVersionClassNames,
                                   const QMetaObject* bandedReport);
// Runs the first filter (over all report classes) whose class name equals exportFilter,
// ignoring case; false when there is none.
bool prRunExportFilter(TprCustomReport* report, const std::string& exportFilter);

} // namespace auxreport
