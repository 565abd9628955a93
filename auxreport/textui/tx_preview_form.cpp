#include "auxreport/textui/tx_preview_form.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "auxreport/core/util/messages.h"
#include "auxreport/core/util/ui_texts.h"
#include "auxreport/preview/preview_icons.h"
#include "auxreport/preview/window_bars.h"
#include "auxreport/text/tx_report.h"
#include "auxreport/text/tx_startup.h"
#include "auxreport/textui/tx_designer_dialogs.h"
#include "auxreport/textui/tx_designer_form.h"
#include "auxreport/textui/tx_preview_box.h"
#include "auxreport/textui/tx_preview_panel.h"
#include "platform/rtl/sysutils.h"

namespace auxreport {

namespace {

// The pictures the common preview set has no entry for, drawn at 16 by 16 pixels.
QIcon DrawnIcon(const std::string& name)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    const QColor ink(64, 64, 64);
    if (name == "aExportToTXT") {
        p.setPen(ink);
        p.setBrush(Qt::white);
        p.drawRect(2, 1, 11, 13);
        p.setPen(QColor(40, 90, 190));
        for (int y = 4; y <= 11; y += 2)
            p.drawLine(4, y, y == 11 ? 8 : 11, y);
    } else if (name == "aCustomAction") {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(235, 190, 60));
        p.drawEllipse(3, 3, 10, 10);
        p.setBrush(ink);
        p.drawEllipse(6, 6, 4, 4);
    } else {
        return {};
    }
    return QIcon(pixmap);
}

// The whole text is a number (else -1).
int EnteredNumber(const QComboBox* box)
{
    bool ok = false;
    const int value = box->currentText().trimmed().toInt(&ok);
    return ok ? value : -1;
}

} // namespace

TprTxPreviewForm::TprTxPreviewForm(QWidget* parent) : TprPreview(parent)
{
    setObjectName("TprTxPreviewForm");
    resize(512, 311);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    preview_ = new TprTxPreviewPanel(this);
    preview_->setObjectName("Preview");
    CreateActions();
    CreateToolBar();
    layout->addWidget(toolBar_);
    layout->addWidget(preview_, 1);
    CreateStatusBar();
    layout->addWidget(statusBar_);
    setFocusProxy(preview_);

    preview_->OnCursorPosChanged = [this](TprTxPreviewPanel*, plat::TPoint) { UpdateCursorInfo(); };
    preview_->OnMouseDown = [this](TprTxPreviewPanel*, TprPreviewUserData* data, int, int,
                                   Qt::KeyboardModifiers shift) {
        if (TprCustomReport* report = Report(); report && report->OnPreviewMouseDown)
            report->OnPreviewMouseDown(report, data, shift);
    };
    preview_->OnDblClick = [this](TprTxPreviewPanel*, TprPreviewUserData* data, int, int) {
        if (TprCustomReport* report = Report(); report && report->OnPreviewDblClick)
            report->OnPreviewDblClick(report, data);
    };
    preview_->OnMouseMove = [this](TprTxPreviewPanel*, TprPreviewUserData* data, int, int,
                                   std::optional<QCursor>& cursor, bool& highlightObject) {
        if (TprCustomReport* report = Report(); report && report->OnPreviewMouseMove)
            report->OnPreviewMouseMove(report, data, cursor, highlightObject);
    };
    OnClose = [](plat::TForm*, plat::TCloseAction& action) { action = plat::caFree; };
}

TprTxReport* TprTxPreviewForm::TxReport() const
{
    return qobject_cast<TprTxReport*>(Report());
}

QAction* TprTxPreviewForm::AddAction(const std::string& name, const QString& text, const QString& shortcut,
                                     std::function<void()> run)
{
    auto* action = new QAction(text, this);
    action->setObjectName(QString::fromStdString(name));
    action->setToolTip(text);
    if (!shortcut.isEmpty()) {
        action->setShortcut(QKeySequence(shortcut));
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    QIcon icon = prPreviewButtonIcon(name);
    action->setIcon(icon.isNull() ? DrawnIcon(name) : icon);
    connect(action, &QAction::triggered, this, [run = std::move(run)] { prRunCommand(run); });
    addAction(action);
    return action;
}

void TprTxPreviewForm::CreateActions()
{
    auto text = [](int id) { return QString::fromStdString(prLoadStr(id)); };
    AddAction("aPrint", text(65), "F9", [this] { preview_->Print(); });
    AddAction("aCustomAction", QString(), "Ctrl+P", [this] { DoCustomAction(); });
    AddAction("aOpen", text(199), "Ctrl+O", [this] { preview_->OpenPreparedReportFile(); });
    AddAction("aSave", text(198), "Ctrl+S", [this] { preview_->SavePreparedReportFile(); });
    AddAction("aExportToTXT", "Export to text file", QString(), [this] {
        if (TprTxReport* report = TxReport())
            report->ExportPreparedReport();
    });
    AddAction("aFind", text(193), "Ctrl+F", [this] { preview_->Find(); });
    AddAction("aProperties", "Font...", QString(), [this] { preview_->ShowOptionsDialog(); });
    AddAction("aClose", text(197), "Esc", [this] { Close(); });
}

QAction* TprTxPreviewForm::Action(const std::string& name) const
{
    return findChild<QAction*>(QString::fromStdString(name), Qt::FindDirectChildrenOnly);
}

void TprTxPreviewForm::CreateToolBar()
{
    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName("ToolBar1");
    toolBar_->setIconSize(QSize(16, 16));
    toolBar_->addAction(Action("aPrint"));
    toolBar_->addAction(Action("aCustomAction"));
    toolBar_->addSeparator();
    toolBar_->addAction(Action("aOpen"));
    toolBar_->addAction(Action("aSave"));
    toolBar_->addSeparator();
    toolBar_->addAction(Action("aExportToTXT"));
    toolBar_->addSeparator();
    auto combo = [this](const char* label, const char* labelName, const char* name, void (TprTxPreviewForm::*entered)()) {
        auto* caption = new QLabel(label);
        caption->setObjectName(labelName);
        toolBar_->addWidget(caption);
        auto* box = new QComboBox;
        box->setObjectName(name);
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setFixedWidth(79);
        connect(box->lineEdit(), &QLineEdit::returnPressed, this, entered);
        connect(box, &QComboBox::activated, this, entered);
        toolBar_->addWidget(box);
        return box;
    };
    edLine_ = combo("Row: ", "Label1", "EDLine", &TprTxPreviewForm::LineEntered);
    edPage_ = combo("Page: ", "Label2", "EDPage", &TprTxPreviewForm::PageEntered);
    toolBar_->addSeparator();
    toolBar_->addAction(Action("aFind"));
    toolBar_->addSeparator();
    toolBar_->addAction(Action("aProperties"));
    toolBar_->addSeparator();
    toolBar_->addAction(Action("aClose"));
}

void TprTxPreviewForm::CreateStatusBar()
{
    statusBar_ = new QStatusBar(this);
    statusBar_->setObjectName("SB");
    statusBar_->setSizeGripEnabled(false);
    const int widths[3] = {80, 175, 50};
    for (int i = 0; i < 3; ++i) {
        statusPanels_[i] = new QLabel(statusBar_);
        statusPanels_[i]->setObjectName(QString("SBPanel%1").arg(i));
        statusPanels_[i]->setFixedWidth(widths[i]);
        statusBar_->addWidget(statusPanels_[i], i == 2 ? 1 : 0);
    }
}

QString TprTxPreviewForm::StatusText(int panel) const
{
    return panel >= 0 && panel < 3 ? statusPanels_[panel]->text() : QString();
}

void TprTxPreviewForm::BindReport()
{
    if (bound_ || !Report())
        return;
    bound_ = true;
    TprCustomReport* report = Report();
    const std::string title = !report->Title.empty() ? report->Title : prLoadStr(-35);
    SetCaption(prLoadStrFmt(-36, {title}));
    QAction* custom = Action("aCustomAction");
    custom->setToolTip(QString::fromStdString(report->CustomActionInPreviewCaption));
    custom->setText(QString::fromStdString(report->CustomActionInPreviewCaption));
    custom->setEnabled(static_cast<bool>(report->OnCustomActionInPreview));
    preview_->SetReport(report);
    UpdateCursorInfo();
}

void TprTxPreviewForm::setVisible(bool visible)
{
    if (visible)
        prTakeReportFormMode(*this, Report(), &TprCustomReport::PreviewFormMode);
    TprPreview::setVisible(visible);
}

void TprTxPreviewForm::showEvent(QShowEvent* event)
{
    BindReport();
    TprPreview::showEvent(event);
    preview_->Box()->setFocus();
}

void TprTxPreviewForm::UpdateCursorInfo()
{
    const int line = preview_->GetCursorLine(), col = preview_->GetCursorCol();
    statusPanels_[0]->setText(QString::fromStdString(plat::Format("%d : %d", {line + 1, col + 1})));
    edLine_->setEditText(QString::number(line + 1));
    const int page = preview_->GetActivePageIndex();
    if (page == -1) {
        statusPanels_[1]->clear();
        edPage_->setEditText(QString());
        return;
    }
    statusPanels_[1]->setText(
        QString::fromStdString(plat::Format("Page: %d of %d", {page + 1, preview_->GetPageCount()})));
    edPage_->setEditText(QString::number(page + 1));
}

void TprTxPreviewForm::Remember(QComboBox* box, const QString& text)
{
    if (box->findText(text) < 0)
        box->addItem(text);
}

void TprTxPreviewForm::LineEntered()
{
    const int n = EnteredNumber(edLine_);
    if (n < 1 || n > preview_->GetLineCount())
        return;
    Remember(edLine_, edLine_->currentText().trimmed());
    preview_->GotoCursor(0, n - 1, true);
    preview_->Box()->setFocus();
}

void TprTxPreviewForm::PageEntered()
{
    const int n = EnteredNumber(edPage_);
    if (n <= 0)
        return;
    if (n > preview_->GetPageCount()) {
        prShowError(plat::Format("In document exists %d pages", {preview_->GetPageCount()}));
        return;
    }
    Remember(edPage_, edPage_->currentText().trimmed());
    preview_->SetActivePageIndex(n - 1);
    preview_->Box()->setFocus();
}

void TprTxPreviewForm::LoadFromIni(plat::TCustomIniFile& ini, const std::string& section)
{
    TprPreview::LoadFromIni(ini, section);
    preview_->LoadFromIni(ini, "Preview");
}

void TprTxPreviewForm::SaveToIni(plat::TCustomIniFile& ini, const std::string& section)
{
    TprPreview::SaveToIni(ini, section);
    preview_->SaveToIni(ini, "Preview");
}

void prInitTextReportWindows()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    prInitTextReports();
    prRegisterTxDesignerEditors();
    prRegisterViewerForm<TprTxPreviewForm>("TprTxPreviewForm");
    prInitTextDesigner();
}

} // namespace auxreport
