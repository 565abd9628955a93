#include "report/core/preview/preview_form.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScopeGuard>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/graphics/theme_icons.h"
#include "platform/gui/application.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "report/core/controls/combo_box.h"
#include "report/core/controls/tb_panel.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/classes.h"
#include "report/core/model/registries.h"
#include "report/core/model/report.h"
#include "report/core/preview/preview.h"
#include "report/core/preview/preview_dialog.h"
#include "report/core/resources/frx_res.h"
#include "report/core/util/messages.h"
#include "report/core/util/numbers.h"
#include "script/fs_script.h"

namespace report {

namespace {

QString Key(const char* key)
{
    return QString::fromStdString(frxGetResources().Get(key));
}

// The tree of the report's outline: a root and three entries on a branch line.
void DrawOutline(QPainter& p)
{
    const QColor ink(70, 70, 70), entry(40, 90, 190);
    p.fillRect(1, 1, 5, 4, entry);
    p.fillRect(3, 5, 1, 9, ink);
    for (int y : {7, 12}) {
        p.fillRect(4, y, 3, 1, ink);
        p.fillRect(8, y - 1, 7, 3, entry);
    }
}

// Small pages side by side: the thumbnails.
void DrawThumbnails(QPainter& p)
{
    p.setPen(QColor(70, 70, 70));
    p.setBrush(Qt::white);
    for (int x : {0, 8})
        for (int y : {0, 8})
            p.drawRect(x + 1, y, 5, 6);
}

// The picture of a tool button or menu item: the icon theme's by the freedesktop names, drawn
// here only where no theme has one.
QIcon ButtonIcon(const QString& name)
{
    // Each button's freedesktop names in the order they are tried, separated by blanks.
    struct Picture {
        const char* button;
        const char* names;
        void (*draw)(QPainter&);
    };
    static const Picture pictures[] = {
        {"PrintB", "document-print", nullptr},
        {"OpenB", "document-open", nullptr},
        {"SaveB", "document-save", nullptr},
        {"ExportB", "document-send document-export", nullptr},
        {"PdfB", "application-pdf gnome-mime-application-pdf x-office-document", nullptr},
        {"EmailB", "mail-send mail-message-new", nullptr},
        {"FindB", "edit-find", nullptr},
        {"ZoomPlusB", "zoom-in", nullptr},
        {"ZoomMinusB", "zoom-out", nullptr},
        {"FullScreenBtn", "view-fullscreen", nullptr},
        {"OutlineB", "view-list-tree", DrawOutline},
        {"ThumbB", "view-grid view-list-icons", DrawThumbnails},
        {"PageSettingsB", "document-page-setup document-properties", nullptr},
        {"DesignerB", "document-edit accessories-text-editor", nullptr},
        {"FirstB", "go-first", nullptr},
        {"PriorB", "go-previous", nullptr},
        {"NextB", "go-next", nullptr},
        {"LastB", "go-last", nullptr},
        {"CollapseMI", "list-remove", nullptr},
        {"ExpandMI", "list-add", nullptr},
    };
    for (const Picture& picture : pictures)
        if (name == QLatin1String(picture.button))
            return plat::ThemeIcon(QString::fromLatin1(picture.names).split(' '),
                                   picture.draw ? plat::TIconDrawing(picture.draw) : nullptr);
    return QIcon();
}

// The width of a zoom box showing "200%" (the widest percentage of its list) with its arrow.
int ZoomBoxWidth(QComboBox& box)
{
    QStyleOptionComboBox option;
    option.initFrom(&box);
    option.editable = true;
    const QSize text(box.fontMetrics().horizontalAdvance("200%") + 6, box.fontMetrics().height());
    return box.style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, &box).width();
}

using Button = TfrxPreviewOptions::TfrxPreviewButton;

// The zoom box's entries before "Page width" and "Whole page".
constexpr int kZoomPageWidthItem = 6;
constexpr int kZoomWholePageItem = 7;

} // namespace

TfrxPreviewForm::TfrxPreviewForm(QWidget* parent) : TfrxCustomPreviewForm(parent)
{
    SetName("frxPreviewForm");
    SetCaption(frxGetResText(100));
    SetPosition(plat::poScreenCenter);
    QFont face("Tahoma");
    face.setPixelSize(11);
    setFont(face);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ToolBar = new QToolBar(this);
    ToolBar->setObjectName("ToolBar");
    ToolBar->setIconSize(QSize(16, 16));
    ToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    layout->addWidget(ToolBar);

    PrintB = AddButton("PrintB", 101, 102, &TfrxPreviewForm::PrintBClick);
    OpenB = AddButton("OpenB", 103, 104, &TfrxPreviewForm::OpenBClick);
    SaveB = AddButton("SaveB", 105, 106, &TfrxPreviewForm::SaveBClick);
    ExportB = AddButton("ExportB", 107, 108, nullptr);
    ExportPopup = new QMenu(this);
    ExportPopup->setObjectName("ExportPopup");
    ExportB->setMenu(ExportPopup);
    ExportB->setPopupMode(QToolButton::InstantPopup);
    PdfB = AddButton("PdfB", 0, 151, &TfrxPreviewForm::PdfBClick);
    EmailB = AddButton("EmailB", 0, 152, &TfrxPreviewForm::EmailBClick);
    FindB = AddButton("FindB", 109, 110, &TfrxPreviewForm::FindBClick);
    Sep1 = AddSeparator("Sep1");
    ZoomPlusB = AddButton("ZoomPlusB", 124, 125, &TfrxPreviewForm::ZoomPlusBClick);
    Sep3 = new TfrxTBPanel(ToolBar);
    Sep3->setObjectName("Sep3");
    Sep3->SetPanelWidth(56);
    ZoomCB = new TfrxComboBox(Sep3);
    ZoomCB->setObjectName("ZoomCB");
    // Wide enough for "100%" whole in the box's font and style (49 pixels at the least).
    ZoomCB->setGeometry(2, 0, std::max(49, ZoomBoxWidth(*ZoomCB)), 21);
    Sep3->SetPanelWidth(ZoomCB->width() + 7);
    ZoomCB->SetListWidth(100);
    ZoomCB->setToolTip(frxResQString(119));
    for (const char* text : {"25%", "50%", "75%", "100%", "150%", "200%"})
        ZoomCB->addItem(text);
    ZoomCB->addItem(Key("zmPageWidth"));
    ZoomCB->addItem(Key("zmWholePage"));
    ZoomCB->setEditText("100%");
    toolItems_.push_back({Sep3, ToolBar->addWidget(Sep3)});
    connect(ZoomCB, QOverload<int>::of(&QComboBox::activated), this, [this] { ZoomCBClick(); });
    ZoomCB->lineEdit()->installEventFilter(this);
    ZoomMinusB = AddButton("ZoomMinusB", 126, 127, &TfrxPreviewForm::ZoomMinusBClick);
    FullScreenBtn = AddButton("FullScreenBtn", 0, 150, &TfrxPreviewForm::FullScreenBtnClick);
    Sep2 = AddSeparator("Sep2");
    OutlineB = AddButton("OutlineB", 128, 129, &TfrxPreviewForm::OutlineBClick);
    ThumbB = AddButton("ThumbB", 130, 131, &TfrxPreviewForm::ThumbBClick);
    OutlineB->setCheckable(true);
    ThumbB->setCheckable(true);
    PageSettingsB = AddButton("PageSettingsB", 120, 121, &TfrxPreviewForm::PageSettingsBClick);
    DesignerB = AddButton("DesignerB", 132, 133, &TfrxPreviewForm::DesignerBClick);
    HiddenMenu = new QMenu(this);
    HiddenMenu->setObjectName("HiddenMenu");
    Showtemplate1 = HiddenMenu->addAction("Show template");
    Showtemplate1->setObjectName("Showtemplate1");
    connect(Showtemplate1, &QAction::triggered, this, [this] { Showtemplate1Click(); });
    DesignerB->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DesignerB, &QWidget::customContextMenuRequested, this,
            [this] { HiddenMenu->popup(DesignerB->mapToGlobal(QPoint(0, 0))); });
    Sep5 = AddSeparator("Sep5");
    FirstB = AddButton("FirstB", 134, 135, &TfrxPreviewForm::FirstBClick);
    PriorB = AddButton("PriorB", 136, 137, &TfrxPreviewForm::PriorBClick);
    Sep4 = new TfrxTBPanel(ToolBar);
    Sep4->setObjectName("Sep4");
    Sep4->SetPanelWidth(47);
    PageE = new QLineEdit("1", Sep4);
    PageE->setObjectName("PageE");
    PageE->setFrame(false);
    PageE->setGeometry(5, 1, 37, 19);
    PageE->setToolTip(frxResQString(142));
    PageE->setValidator(new QIntValidator(0, INT_MAX, PageE));
    PageE->installEventFilter(this);
    toolItems_.push_back({Sep4, ToolBar->addWidget(Sep4)});
    NextB = AddButton("NextB", 138, 139, &TfrxPreviewForm::NextBClick);
    LastB = AddButton("LastB", 140, 141, &TfrxPreviewForm::LastBClick);
    frTBPanel1 = new TfrxTBPanel(ToolBar);
    frTBPanel1->setObjectName("frTBPanel1");
    frTBPanel1->SetPanelWidth(35);
    toolItems_.push_back({frTBPanel1, ToolBar->addWidget(frTBPanel1)});
    CancelB = new QToolButton(ToolBar);
    CancelB->setObjectName("CancelB");
    CancelB->setToolButtonStyle(Qt::ToolButtonTextOnly);
    CancelB->setFixedSize(68, 23);
    CancelB->setText(Key("clClose"));
    connect(CancelB, &QToolButton::clicked, this, [this] { CancelBClick(); });
    toolItems_.push_back({CancelB, ToolBar->addWidget(CancelB)});

    preview_ = new TfrxPreview(this);
    preview_->SetPreviewForm(this);
    preview_->OnPageChanged = [this](TfrxPreview&, int page) { PageChanged(page); };
    preview_->OnDblClick = [this](TfrxPreview&) {
        if (fullScreen_)
            ToggleFullScreen();
    };
    layout->addWidget(preview_, 1);

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName("StatusBar");
    StatusBar->setSizeGripEnabled(false);
    // Panel 0 is 200 pixels wide; the other two share the rest equally.
    for (int i = 0; i < 3; ++i) {
        StatusPanels[i] = new QLabel(StatusBar);
        StatusPanels[i]->setObjectName(QString("Panel%1").arg(i));
        if (i == 0)
            StatusPanels[i]->setFixedWidth(200);
        else
            StatusPanels[i]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        StatusBar->addWidget(StatusPanels[i], i == 0 ? 0 : 1);
    }
    if (logicalDpiY() > 96)
        StatusBar->setFixedHeight(24);
    layout->addWidget(StatusBar);

    RightMenu = new QMenu(this);
    RightMenu->setObjectName("RightMenu");
    CollapseMI = RightMenu->addAction(ButtonIcon("CollapseMI"), frxResQString(601));
    CollapseMI->setObjectName("CollapseMI");
    ExpandMI = RightMenu->addAction(ButtonIcon("ExpandMI"), frxResQString(600));
    ExpandMI->setObjectName("ExpandMI");
    N1 = RightMenu->addSeparator();
    N1->setObjectName("N1");
    connect(CollapseMI, &QAction::triggered, this, [this] { CollapseAllClick(); });
    connect(ExpandMI, &QAction::triggered, this, [this] { ExpandAllClick(); });

    OnCloseQuery = [this](plat::TForm*, bool& canClose) { canClose = !preview_->Running(); };
    OnClose = [this](plat::TForm*, plat::TCloseAction& action) {
        if (freeOnClose_)
            action = plat::caFree;
        if (TfrxReport* report = Report(); report && report->OnClosePreview)
            report->OnClosePreview(*this);
    };
    SetClientWidth(803);
    SetClientHeight(584);
    preview_->setFocus();
}

TfrxPreviewForm::~TfrxPreviewForm()
{
    // The control outlives the window body for a moment (a child); it must not call back.
    preview_->SetPreviewForm(nullptr);
}

void frxRegisterPreviewForm()
{
    if (!frxPreviewFormClass())
        frxPreviewFormClass() = [] { return new TfrxPreviewForm; };
}

TfrxCustomPreview* TfrxPreviewForm::PreviewControl()
{
    return preview_;
}

TfrxReport* TfrxPreviewForm::Report() const
{
    return preview_->Report();
}

QToolButton* TfrxPreviewForm::AddButton(const char* name, int captionId, int hintId,
                                        void (TfrxPreviewForm::*handler)())
{
    auto* button = new QToolButton(ToolBar);
    button->setObjectName(name);
    button->setIcon(ButtonIcon(name));
    button->setAutoRaise(true);
    if (captionId)
        button->setText(frxResQString(captionId));
    button->setToolTip(frxResQString(hintId));
    if (handler)
        connect(button, &QToolButton::clicked, this, [this, handler] { (this->*handler)(); });
    toolItems_.push_back({button, ToolBar->addWidget(button)});
    return button;
}

QWidget* TfrxPreviewForm::AddSeparator(const char* name)
{
    auto* separator = new QWidget(ToolBar);
    separator->setObjectName(name);
    separator->setFixedWidth(8);
    toolItems_.push_back({separator, ToolBar->addWidget(separator)});
    return separator;
}

void TfrxPreviewForm::SetItemVisible(QWidget* item, bool visible)
{
    for (auto& [widget, action] : toolItems_)
        if (widget == item)
            action->setVisible(visible);
}

bool TfrxPreviewForm::ItemVisible(QWidget* item) const
{
    for (const auto& [widget, action] : toolItems_)
        if (widget == item)
            return action->isVisible();
    return false;
}

bool TfrxPreviewForm::Has(int button) const
{
    TfrxReport* report = Report();
    return report && (report->PreviewOptions()->Buttons() & button);
}

// --- set-up ------------------------------------------------------------------------------------------------

void TfrxPreviewForm::showEvent(QShowEvent* event)
{
    // A preview shown in a window of its own while a modal window waits (a report a script shows
    // from a modal preview, from the designer's Preview) would be blocked by that window until it
    // closed: the user could neither reach nor close it. It is kept over that window instead, and
    // stays reachable, a window of its own on the screen, when that window goes.
    if (!event->spontaneous() && !(FormState() & plat::fsModal) && !MDIFrame() && isWindow())
        KeepOverModalWindow();
    TfrxCustomPreviewForm::showEvent(event);
}

void TfrxPreviewForm::SetupFromOptions()
{
    TfrxReport* report = Report();
    if (!report)
        return;
    preview_->InitFromReport();
    TfrxPreviewOptions& options = *report->PreviewOptions();
    if (options.Maximized())
        SetWindowState(plat::wsMaximized);
    if (options.MDIChild())
        SetFormStyle(plat::fsMDIChild);
    preview_->SetZoom(options.Zoom());
    preview_->SetZoomMode(options.ZoomMode());
    DesignerB->setEnabled(options.AllowEdit());

    SetItemVisible(PrintB, Has(Button::pbPrint));
    SetItemVisible(OpenB, Has(Button::pbLoad));
    SetItemVisible(SaveB, Has(Button::pbSave));
    SetItemVisible(ExportB, Has(Button::pbExport));
    SetItemVisible(FindB, Has(Button::pbFind));
    SetItemVisible(PdfB, false);
    SetItemVisible(EmailB, false);
    for (QWidget* item : std::initializer_list<QWidget*>{ZoomPlusB, ZoomMinusB, Sep3})
        SetItemVisible(item, Has(Button::pbZoom));
    SetItemVisible(FullScreenBtn, Has(Button::pbZoom) && !Has(Button::pbNoFullScreen));
    SetItemVisible(Sep1, Has(Button::pbZoom));
    SetItemVisible(OutlineB, Has(Button::pbOutline));
    SetItemVisible(ThumbB, Has(Button::pbOutline));
    SetItemVisible(PageSettingsB, Has(Button::pbPageSetup));
    SetItemVisible(DesignerB, Has(Button::pbEdit));
    SetItemVisible(Sep2, ItemVisible(PageSettingsB) || ItemVisible(DesignerB));
    for (QWidget* item : std::initializer_list<QWidget*>{FirstB, PriorB, NextB, LastB, Sep4, Sep5})
        SetItemVisible(item, Has(Button::pbNavigator));
    SetItemVisible(CancelB, !Has(Button::pbNoClose));
    ToolBar->setToolButtonStyle(options.ShowCaptions() ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);

    FillExportMenu();
    if (!report->ReportOptions()->Name().empty())
        SetCaption(report->ReportOptions()->Name());
    CopyToolBarToMenu();
    UpdateControls();
}

void TfrxPreviewForm::FillExportMenu()
{
    ExportPopup->clear();
    exportItems_.clear();
    pdfFilter_ = nullptr;
    emailFilter_ = nullptr;
    TfrxExportFilterCollection& filters = frxGetExportFilterRegistry();
    SetItemVisible(ExportB, ItemVisible(ExportB) && filters.Count() > 0);
    for (int i = 0; i < filters.Count(); ++i) {
        TfrxCustomExportFilter* filter = filters.GetItem(i).Filter;
        if (!filter)
            continue;
        QAction* item = ExportPopup->addAction(QString::fromStdString(filter->GetDescription() + "..."));
        item->setData(i);
        exportItems_.push_back({item, filter});
        connect(item, &QAction::triggered, this, [this, item] { ExportItemClick(item); });
        const std::string className = frxClassName(filter);
        if (className == "TfrxPDFExport") {
            pdfFilter_ = filter;
            SetItemVisible(PdfB, Has(Button::pbExportQuick));
        } else if (className == "TfrxMailExport" && !Has(Button::pbNoEmail)) {
            emailFilter_ = filter;
            SetItemVisible(EmailB, Has(Button::pbExportQuick));
        }
    }
}

void TfrxPreviewForm::CopyToolBarToMenu()
{
    for (auto& [button, copy] : menuCopies_)
        delete copy;
    menuCopies_.clear();
    int separators = 0;
    for (auto& [widget, action] : toolItems_) {
        if (widget == Sep1 || widget == Sep2 || widget == Sep5) {
            if (++separators == 2)
                break;
            QAction* line = RightMenu->addSeparator();
            menuCopies_.push_back({nullptr, line});
            continue;
        }
        auto* button = qobject_cast<QToolButton*>(widget);
        if (!button || button == CancelB || button->isCheckable() || !action->isVisible() || button->toolTip().isEmpty())
            continue;
        QAction* copy = RightMenu->addAction(button->icon(), button->toolTip());
        if (button->menu()) {
            auto* sub = new QMenu(RightMenu);
            for (QAction* item : button->menu()->actions()) {
                QAction* subItem = sub->addAction(item->text());
                connect(subItem, &QAction::triggered, item, &QAction::trigger);
            }
            copy->setMenu(sub);
        } else {
            connect(copy, &QAction::triggered, button, &QToolButton::click);
        }
        menuCopies_.push_back({button, copy});
    }
}

void TfrxPreviewForm::UpdateControls()
{
    TfrxReport* report = Report();
    const bool running = preview_->Busy();
    const bool enabled = !running && preview_->PageTotal() > 0;
    for (QToolButton* button : {PrintB, OpenB, SaveB, ExportB, PdfB, EmailB, FindB, PageSettingsB, DesignerB}) {
        const bool on = button == DesignerB ? !running && report && report->PreviewOptions()->AllowEdit() : enabled;
        button->setEnabled(on);
        button->setDown(false);
        for (auto& [original, copy] : menuCopies_)
            if (original == button)
                copy->setEnabled(on);
    }
    bool drillDown = false;
    if (report)
        for (TfrxComponent* object : TfrxObjectList(report->GetAllObjects()))
            if (auto* group = qobject_cast<TfrxGroupHeader*>(object); group && group->DrillDown())
                drillDown = true;
    for (QAction* item : {ExpandMI, CollapseMI, N1})
        item->setVisible(!running && drillDown);
}

// --- texts ---------------------------------------------------------------------------------------------------

void TfrxPreviewForm::ShowProgressText(const std::string& text, bool hint)
{
    int panel = 1;
    if (hint) {
        if (text.empty() && StatusPanels[2]->text().isEmpty())
            return;
        panel = 2;
    }
    StatusPanels[panel]->setText(QString::fromStdString(text));
    plat::Application().ProcessMessages();
}

void TfrxPreviewForm::UpdateZoomText()
{
    ZoomCB->setEditText(QString::number(std::lround(preview_->Zoom() * 100)) + "%");
}

void TfrxPreviewForm::SetCancelCaption(const std::string& text)
{
    CancelB->setText(QString::fromStdString(text));
}

void TfrxPreviewForm::SetSideButtons(bool outline, bool thumbnails)
{
    OutlineB->setChecked(outline);
    ThumbB->setChecked(thumbnails);
}

void TfrxPreviewForm::PageChanged(int page)
{
    TfrxCustomPreviewPages* pages = preview_->PreviewPages();
    TfrxCustomEngine* engine = pages ? pages->Engine() : nullptr;
    std::string text;
    if (preview_->Running() && engine && !engine->FinalPass())
        text = frxGetResources().Get("clFirstPass") + " " + std::to_string(preview_->PageTotal());
    else
        text = plat::Format(frxGetResources().Get("clPageOf"), {page, preview_->PageTotal()});
    StatusPanels[0]->setText(QString::fromStdString(text));
    PageE->setText(QString::number(page));
}

TfrxCustomExportFilter* TfrxPreviewForm::ExportFilterOf(const QAction* item) const
{
    for (const auto& [action, filter] : exportItems_)
        if (action == item)
            return filter.data();
    return nullptr;
}

// --- commands ---------------------------------------------------------------------------------------------------

void TfrxPreviewForm::PrintBClick()
{
    preview_->PrintPrepared();
    setEnabled(true);
}

void TfrxPreviewForm::OpenBClick()
{
    preview_->LoadWithDialog();
    TfrxReport* report = Report();
    SetCaption(report && !report->ReportOptions()->Name().empty() ? report->ReportOptions()->Name()
                                                                  : frxGetResText(100));
}

void TfrxPreviewForm::SaveBClick() { preview_->SaveWithDialog(); }
void TfrxPreviewForm::FindBClick() { preview_->FindWithDialog(); }
void TfrxPreviewForm::ZoomPlusBClick() { preview_->SetZoom(preview_->Zoom() + 0.25); }
void TfrxPreviewForm::ZoomMinusBClick() { preview_->SetZoom(preview_->Zoom() - 0.25); }
void TfrxPreviewForm::PageSettingsBClick() { preview_->EditPageSettings(); }
void TfrxPreviewForm::DesignerBClick() { preview_->EditCurrentPage(); }
void TfrxPreviewForm::Showtemplate1Click() { preview_->DesignSourcePages(); }
void TfrxPreviewForm::FirstBClick() { preview_->GoFirst(); }
void TfrxPreviewForm::PriorBClick() { preview_->GoPrior(); }
void TfrxPreviewForm::NextBClick() { preview_->GoNext(); }
void TfrxPreviewForm::LastBClick() { preview_->GoLast(); }
void TfrxPreviewForm::NewPageBClick() { preview_->InsertEmptyPage(); }
void TfrxPreviewForm::DelPageBClick() { preview_->RemoveCurrentPage(); }
void TfrxPreviewForm::OutlineBClick() { preview_->SetOutlineVisible(OutlineB->isChecked()); }
void TfrxPreviewForm::ThumbBClick() { preview_->SetThumbnailVisible(ThumbB->isChecked()); }

void TfrxPreviewForm::ZoomCBClick()
{
    preview_->setFocus();
    const int item = ZoomCB->findText(ZoomCB->currentText());
    if (item == kZoomPageWidthItem) {
        preview_->SetZoomMode(TfrxPreviewOptions::zmPageWidth);
    } else if (item == kZoomWholePageItem) {
        preview_->SetZoomMode(TfrxPreviewOptions::zmWholePage);
    } else {
        QString text = ZoomCB->currentText();
        const int percent = text.indexOf('%');
        if (percent >= 0)
            text[percent] = ' ';
        text.remove(' ');
        if (!text.isEmpty()) {
            // A text that is no number leaves the zoom as it was.
            try {
                preview_->SetZoom(frxParseFloat(text.toStdString()) / 100);
            } catch (const plat::Exception&) {
            }
        }
    }
    UpdateZoomText();
}

void TfrxPreviewForm::PageEClick()
{
    bool ok = false;
    const int page = PageE->text().toInt(&ok);
    // An empty entry shows the current page again.
    if (ok)
        preview_->GoToPage(page);
    PageE->setText(QString::number(preview_->PageNo()));
    preview_->setFocus();
}

void TfrxPreviewForm::PdfBClick()
{
    if (pdfFilter_)
        preview_->ExportWith(*pdfFilter_);
}

void TfrxPreviewForm::EmailBClick()
{
    if (emailFilter_)
        preview_->ExportWith(*emailFilter_);
}

void TfrxPreviewForm::ExportItemClick(QAction* item)
{
    // The item holds its own filter: one destroyed since the menu was made does nothing.
    if (TfrxCustomExportFilter* filter = ExportFilterOf(item))
        preview_->ExportWith(*filter);
    setEnabled(true);
}

void TfrxPreviewForm::CancelBClick()
{
    // The report's script runs before the engine does: its preparation is stopped as well.
    if (TfrxReport* report = Report(); preview_->Running() || (report && report->Preparing()))
        preview_->CancelPreparation();
    else
        Close();
}

void TfrxPreviewForm::SetDrillDown(bool expand)
{
    TfrxReport* report = Report();
    if (!report)
        return;
    preview_->LockUpdates();
    for (TfrxComponent* object : TfrxObjectList(report->GetAllObjects()))
        if (auto* group = qobject_cast<TfrxGroupHeader*>(object); group && group->DrillDown())
            group->SetExpandDrillDown(expand);
    report->DrillState().Clear();
    preview_->RebuildReport();
}

void TfrxPreviewForm::CollapseAllClick()
{
    SetDrillDown(false);
    preview_->ScrollToOutlinePos(0, 0);
}

void TfrxPreviewForm::ExpandAllClick()
{
    SetDrillDown(true);
}

void TfrxPreviewForm::ToggleFullScreen()
{
    // The window's state changes, not its flags: new flags would make a new window and lose
    // the focus of the page the user is reading.
    if (!fullScreen_) {
        StatusBar->hide();
        ToolBar->hide();
        savedState_ = windowState();
        setWindowState(windowState() | Qt::WindowFullScreen);
    } else {
        setWindowState(savedState_);
        StatusBar->show();
        ToolBar->show();
    }
    fullScreen_ = !fullScreen_;
}

// --- events ---------------------------------------------------------------------------------------------------------

bool TfrxPreviewForm::CloseQuery()
{
    // A run (the engine's or its script's) going on while the window is being closed is stopped,
    // as Escape stops it (the window system is let in while a report runs); the stopped run then
    // closes the window if it is still open.
    TfrxReport* report = Report();
    if (preview_->Running() || (report && (report->Preparing() || report->Script().Run.Depth > 0)))
        preview_->CancelPreparation();
    if (preview_->Running() || !plat::TForm::CloseQuery())
        return false;
    // A report not started yet for this window (Escape as soon as it showed) is not made at all:
    // nobody would see its pages, and its run would change the template under whoever opened
    // the preview.
    if (report && report->PreviewForm() == this)
        report->PreparationTimer().stop();
    return true;
}

void TfrxPreviewForm::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape: CancelBClick(); break;
    case Qt::Key_F11: ToggleFullScreen(); break;
    case Qt::Key_F1: break; // no help viewer here
    default:
        // A key that reached the window from a tool-bar control goes to the preview once; one
        // that the preview itself passed up (it does not handle it) is dropped here.
        if (!forwardingKey_ && !preview_->isAncestorOf(QApplication::focusWidget()) &&
            QApplication::focusWidget() != preview_) {
            forwardingKey_ = true;
            const auto done = qScopeGuard([this] { forwardingKey_ = false; });
            QCoreApplication::sendEvent(preview_, event);
        }
        break;
    }
    event->accept();
}

bool TfrxPreviewForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == PageE) {
                PageEClick();
                return true;
            }
            if (watched == ZoomCB->lineEdit()) {
                ZoomCBClick();
                return true;
            }
        }
    }
    return plat::TForm::eventFilter(watched, event);
}

void TfrxPreviewForm::wheelEvent(QWheelEvent* event)
{
    preview_->MouseWheelScroll(event->angleDelta().y(), false, event->modifiers() & Qt::ControlModifier);
    event->accept();
}

void TfrxPreviewForm::contextMenuEvent(QContextMenuEvent* event)
{
    RightMenu->popup(event->globalPos());
}

} // namespace report
