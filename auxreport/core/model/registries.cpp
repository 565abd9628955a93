#include "auxreport/core/model/registries.h"

#include <QObject>

#include "auxreport/core/util/ui_texts.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"

namespace auxreport {

namespace {

struct TRegistries {
    std::vector<TprObjRegInfo> Objects;
    std::vector<TprBandRegInfo> Bands;
    std::vector<TprExportFilterRegInfo> Filters;
};

TRegistries& Registries()
{
    static TRegistries registries;
    return registries;
}

} // namespace

void prRegisterObject(const std::string& className, const std::string& objRecClassName, const QMetaObject* reportRef,
                      int captionResID, int hintResID, const std::string& designerFormClassName,
                      const std::string& previewFormClassName)
{
    Registries().Objects.push_back({className, objRecClassName, reportRef, captionResID, hintResID,
                                    designerFormClassName, previewFormClassName});
}

void prRegisterBand(const std::string& className, const QMetaObject* reportRef, const std::string& editorFormClassName)
{
    Registries().Bands.push_back({className, reportRef, editorFormClassName});
}

void prRegisterExportFilter(const std::string& className, TprExportFilterFactory create, const QMetaObject* reportRef,
                            const std::string& defaultExtension, const std::string& description)
{
    Registries().Filters.push_back({className, create, defaultExtension, description, reportRef});
}

const std::vector<TprObjRegInfo>& prObjRegInfos()
{
    return Registries().Objects;
}

const std::vector<TprBandRegInfo>& prBandRegInfos()
{
    return Registries().Bands;
}

const std::vector<TprExportFilterRegInfo>& prExportFilterRegInfos()
{
    return Registries().Filters;
}

bool prReportMatches(const QObject* report, const QMetaObject* reportRef)
{
    return report && reportRef && report->metaObject()->inherits(reportRef);
}

std::vector<int> prObjRegIndexes(const QObject* report)
{
    std::vector<int> result;
    const auto& list = prObjRegInfos();
    for (size_t i = 0; i < list.size(); ++i)
        if (prReportMatches(report, list[i].ReportRef))
            result.push_back(static_cast<int>(i));
    return result;
}

std::vector<int> prExportFilterIndexes(const QObject* report)
{
    std::vector<int> result;
    const auto& list = prExportFilterRegInfos();
    for (size_t i = 0; i < list.size(); ++i)
        if (prReportMatches(report, list[i].ReportRef))
            result.push_back(static_cast<int>(i));
    return result;
}

std::string prDesignerFormClassName(const QObject* report, const std::string& componentClassName)
{
    for (const TprBandRegInfo& b : prBandRegInfos())
        if (prReportMatches(report, b.ReportRef) && plat::AnsiSameText(b.ClassName, componentClassName))
            return b.EditorFormClassName;
    for (const TprObjRegInfo& o : prObjRegInfos())
        if (prReportMatches(report, o.ReportRef) && plat::AnsiSameText(o.ClassName, componentClassName))
            return o.DesignerFormClassName;
    return {};
}

std::string prPreviewFormClassName(const std::string& versionClassName)
{
    for (const TprObjRegInfo& o : prObjRegInfos())
        if (plat::AnsiSameText(o.ClassName + "RecVersion", versionClassName))
            return o.PreviewFormClassName;
    return {};
}

std::string prPreviewSelectionText(const std::vector<std::string>& selectedVersionClassNames,
                                   const QMetaObject* bandedReport)
{
    if (selectedVersionClassNames.empty())
        return prLoadStr(-401);
    if (selectedVersionClassNames.size() > 1)
        return prLoadStrFmt(-402, {static_cast<int>(selectedVersionClassNames.size())});
    const std::string& name = selectedVersionClassNames.front();
    for (const TprObjRegInfo& o : prObjRegInfos())
        if (o.ReportRef == bandedReport && o.ObjRecClassName + "Version" == name)
            return prLoadStr(o.CaptionResID);
    return name;
}

bool prRunExportFilter(TprCustomReport* report, const std::string& exportFilter)
{
    for (const TprExportFilterRegInfo& f : prExportFilterRegInfos()) {
        if (!plat::AnsiSameText(f.ClassName, exportFilter) || !f.Create)
            continue;
        std::unique_ptr<TprCustomExportFilter> filter = f.Create();
        filter->Export(report);
        return true;
    }
    return false;
}

} // namespace auxreport
