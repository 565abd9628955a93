#pragma once
// The bases of the previews of both report kinds: a scroll box on which prepared pages are
// painted, and the panel that owns it, links itself to a report through a notify link, and
// offers printing, export, prepared-report files and page navigation through virtual
// operations of the kinds.
#include <QCursor>
#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "auxreport/core/forms/scroll_box.h"
#include "auxreport/core/generation/custom_report.h"
#include "auxreport/core/model/notify_link.h"
#include "platform/rtl/inifiles.h"

namespace auxreport {

class TprCustomReport;
class TprCustomPreviewPanel;

// Runs a command of a menu, key or button: an error it raises is shown in an error box instead
// of leaving the event handler.
void prRunCommand(const std::function<void()>& command);

// The cursor over pages in preview mode and the one while the pages are dragged.
const QCursor& crPRScroll();
const QCursor& crPRScrollDrag();

class TprCustomPreviewBox : public TprScrollBox {
    Q_OBJECT
public:
    explicit TprCustomPreviewBox(TprCustomPreviewPanel* panel);
    TprCustomPreviewPanel* GetPreviewPanel() const { return panel_; }

    // The scroll positions and the total scroll ranges (a range is the whole width or height
    // of the view; the position runs from 0 to range - client size).
    int HorzPosition() const;
    int VertPosition() const;
    void SetHorzPosition(int value);
    void SetVertPosition(int value);
    void SetScrollRanges(int width, int height);
    int ClientWidth() const;
    int ClientHeight() const;

protected:
    void scrollContentsBy(int dx, int dy) override;

private:
    TprCustomPreviewPanel* panel_;
    int rangeWidth_ = 0, rangeHeight_ = 0;
    void UpdateBars();
    friend class TprCustomPreviewPanel;
};

class TprCustomPreviewPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool ShowPopupMenu READ ShowPopupMenu WRITE SetShowPopupMenu)
public:
    explicit TprCustomPreviewPanel(QWidget* parent = nullptr);
    ~TprCustomPreviewPanel() override;

    TprCustomReport* Report() const { return report_; }
    void SetReport(TprCustomReport* report);
    bool IsReportEmpty() const;
    TprCustomPreviewBox* PreviewBox() const { return box_; }
    QMenu* PopupMenu() const { return popupMenu_.get(); }
    TprNotifyLink& NotifyLink() { return notifyLink_; }

    bool ShowPopupMenu() const { return showPopupMenu_; }
    void SetShowPopupMenu(bool value) { showPopupMenu_ = value; }
    // Rebuilds and opens the popup menu at a screen point (when ShowPopupMenu).
    void PopupAt(const QPoint& globalPos);

    virtual int GetActivePageIndex() const = 0;
    virtual void SetActivePageIndex(int index) = 0;
    virtual int GetPageCount() const = 0;
    virtual void AlignPreviewBox();
    virtual void PopupMenuOpening(QMenu* menu);
    virtual void NotifyReportEvent(TprDesignComponent* source);
    virtual void SaveToIni(plat::TCustomIniFile& ini, const std::string& section);
    virtual void LoadFromIni(const plat::TCustomIniFile& ini, const std::string& section);
    virtual bool ShowOptionsDialog();
    virtual void LoadPreparedReportFromFile(const std::string& fileName) = 0;
    virtual void SavePreparedReportToFile(const std::string& fileName) = 0;
    virtual void UpdatePreview() = 0;
    // Every other preview of the report hears that the prepared pages changed.
    void NotifyReportChanged();

    // The report's print dialog, then its printing (nothing for an empty report).
    void Print();
    void Export();
    void OpenPreparedReportFile();
    // Asks before replacing an existing file.
    void SavePreparedReportFile();

    void GotoPage(int index) { SetActivePageIndex(index); }
    void PriorPage();
    void NextPage();
    void FirstPage() { SetActivePageIndex(0); }
    void LastPage() { SetActivePageIndex(GetPageCount() - 1); }

protected:
    // Called once by the kind's constructor: the box becomes the panel's child.
    void InstallPreviewBox(TprCustomPreviewBox* box);
    void resizeEvent(QResizeEvent* event) override;

private:
    bool RunFileDialog(bool save, std::string& fileName);
    QPointer<TprCustomReport> report_;
    TprCustomPreviewBox* box_ = nullptr; // child widget
    std::unique_ptr<QMenu> popupMenu_;
    TprNotifyLink notifyLink_;
    bool showPopupMenu_ = true;
    QMetaObject::Connection reportDestroyed_;
};

} // namespace auxreport
