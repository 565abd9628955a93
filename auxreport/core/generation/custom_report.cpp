#include "auxreport/core/generation/custom_report.h"

#include <algorithm>

#include "auxreport/core/generation/band.h"

namespace auxreport {

namespace {

void AddOnce(std::vector<TprNotifyLink*>& links, TprNotifyLink* link)
{
    if (link && std::find(links.begin(), links.end(), link) == links.end())
        links.push_back(link);
}

void RemoveLink(std::vector<TprNotifyLink*>& links, TprNotifyLink* link)
{
    links.erase(std::remove(links.begin(), links.end(), link), links.end());
}

} // namespace

TprCustomReport::TprCustomReport(plat::TComponent* owner)
    : plat::TComponent(owner), parser_(std::make_unique<TprParser>(nullptr))
{
}

TprCustomReport::~TprCustomReport()
{
    // Bands and objects refer to the report while they go.
    DestroyComponents();
}

bool TprCustomReport::FormatStrings(const plat::TStrings& source, plat::TStrings& dest, bool deleteEmptyLines,
                                    bool deleteEmptyLinesAtEnd)
{
    return parser_->FormatTemplateLines(source, dest, deleteEmptyLines, deleteEmptyLinesAtEnd);
}

bool TprCustomReport::FormatTemplate(const std::string& text, std::string& result)
{
    return parser_->FormatTemplateText(text, result);
}

void TprCustomReport::GetChildren(const std::function<void(plat::TComponent*)>& proc)
{
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* band = qobject_cast<TprBand*>(Components(i)))
            proc(band);
}

void TprCustomReport::AddPreviewUserData(std::unique_ptr<TprPreviewUserData> data)
{
    if (data)
        previewUserData_.push_back(std::move(data));
}

void TprCustomReport::AddTemplateLink(TprNotifyLink* link)
{
    AddOnce(templateLinks_, link);
}

void TprCustomReport::RemoveTemplateLink(TprNotifyLink* link)
{
    RemoveLink(templateLinks_, link);
}

void TprCustomReport::AddPreviewLink(TprNotifyLink* link)
{
    AddOnce(previewLinks_, link);
}

void TprCustomReport::RemovePreviewLink(TprNotifyLink* link)
{
    RemoveLink(previewLinks_, link);
}

void TprCustomReport::NotifyTemplateChanged(TprNotifyLink* sender, bool modified)
{
    SetTemplateModified(modified);
    for (TprNotifyLink* link : std::vector<TprNotifyLink*>(templateLinks_))
        if (link != sender)
            link->Notify(nullptr);
}

void TprCustomReport::NotifyPreparedReportChanged(TprNotifyLink* sender)
{
    for (TprNotifyLink* link : std::vector<TprNotifyLink*>(previewLinks_))
        if (link != sender)
            link->Notify(nullptr);
}

} // namespace auxreport
