#pragma once
// The report component of the auxiliary generator: it owns the template (bands and objects),
// its expression parser and the preview user data made by generation, and tells the windows
// that registered notify links when its template changes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "auxreport/core/expr/parser.h"
#include "auxreport/core/model/component_stream.h"
#include "auxreport/core/model/notify_link.h"
#include "auxreport/core/model/preview_user_data.h"
#include "auxreport/core/model/report_container.h"
#include "platform/component/component.h"

namespace auxreport {

class TprObj;
class TprObjRec;

class TprCustomReport : public plat::TComponent, public IprReportContainer, public IprStreamable {
    Q_OBJECT
public:
    explicit TprCustomReport(plat::TComponent* owner = nullptr);
    ~TprCustomReport() override;

    TprParser& Parser() { return *parser_; }

    // Events.
    std::function<void(TprCustomReport* sender, TprObj* obj, bool& manuallyProcessed)> OnFirstPassObject;
    std::function<void(TprCustomReport* sender, TprObj* obj, TprObjRec* objRec, TprPreviewUserData*& userData)>
        OnPreviewGetUserData;

    // IprReportContainer through the report's parser.
    bool FormatStrings(const plat::TStrings& source, plat::TStrings& dest, bool deleteEmptyLines,
                       bool deleteEmptyLinesAtEnd) override;
    bool FormatTemplate(const std::string& text, std::string& result) override;

    // The report owns the user data until the prepared report is cleared.
    void AddPreviewUserData(std::unique_ptr<TprPreviewUserData> data);
    int PreviewUserDataCount() const { return static_cast<int>(previewUserData_.size()); }
    void ClearPreviewUserData() { previewUserData_.clear(); }

    // Notify links (not owned); each is added once.
    void AddTemplateLink(TprNotifyLink* link);
    void RemoveTemplateLink(TprNotifyLink* link);
    const std::vector<TprNotifyLink*>& TemplateLinks() const { return templateLinks_; }
    void AddPreviewLink(TprNotifyLink* link);
    void RemovePreviewLink(TprNotifyLink* link);
    // SetTemplateModified(modified), then every template link but the sender hears of it.
    void NotifyTemplateChanged(TprNotifyLink* sender, bool modified);
    void NotifyPreparedReportChanged(TprNotifyLink* sender);

    // The bands are the report's children in the template stream.
    void GetChildren(const std::function<void(plat::TComponent*)>& proc) override;

    virtual void SetTemplateModified(bool value) { templateModified_ = value; }
    bool TemplateModified() const { return templateModified_; }

private:
    std::unique_ptr<TprParser> parser_;
    std::vector<std::unique_ptr<TprPreviewUserData>> previewUserData_;
    std::vector<TprNotifyLink*> templateLinks_;
    std::vector<TprNotifyLink*> previewLinks_;
    bool templateModified_ = false;
};

} // namespace auxreport
