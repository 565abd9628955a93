#include "auxreport/textui/tx_designer_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaEnum>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "auxreport/core/util/messages.h"
#include "auxreport/designer/custom_designer_panel.h"
#include "auxreport/preview/dialog_buttons.h"
#include "auxreport/preview/vgr_buttons.h"
#include "auxreport/text/tx_options.h"
#include "auxreport/text/tx_page.h"
#include "auxreport/text/tx_report.h"
#include "auxreport/textui/tx_command_editor.h"
#include "auxreport/textui/tx_line_editor.h"
#include "auxreport/textui/tx_memo_editor.h"
#include "platform/rtl/strings.h"

namespace auxreport {

namespace {

// An up-down with its edit: the spin box carries the up-down's name, its edit the edit's.
QSpinBox* DialogSpin(QWidget* parent, const char* upDownName, const char* editName, int low, int high)
{
    auto* spin = prNamed(new QSpinBox(parent), upDownName);
    spin->setRange(low, high);
    if (editName)
        if (auto* edit = spin->findChild<QLineEdit*>())
            edit->setObjectName(editName);
    return spin;
}

// A group box with a form layout, added to a page.
QFormLayout* DialogGroup(QVBoxLayout* page, const QString& title, bool bold = false)
{
    auto* box = new QGroupBox(title);
    if (bold) {
        QFont font = box->font();
        font.setBold(true);
        box->setFont(font);
    }
    page->addWidget(box);
    return new QFormLayout(box);
}

// A tab page with a vertical layout.
QVBoxLayout* DialogTab(QTabWidget* tabs, const QString& caption)
{
    auto* page = new QWidget(tabs);
    auto* layout = new QVBoxLayout(page);
    tabs->addTab(page, caption);
    return layout;
}

// The text of a spin box's edit as a number; def for a text that is none.
int SpinTextValue(const QSpinBox* spin, int def)
{
    bool ok = false;
    const int value = spin->cleanText().toInt(&ok);
    return ok ? value : def;
}

} // namespace

void prRegisterTxDesignerEditors()
{
    prRegisterTxMemoEditor();
    prRegisterTxLineEditor();
    prRegisterTxCommandEditor();
}

// ---- TprTxPageParamsForm ----

TprTxPageParamsForm::TprTxPageParamsForm(QWidget* parent) : TprForm(parent)
{
    setObjectName("TprTxPageParamsForm");
    setWindowTitle("Page params");
    auto* layout = new QVBoxLayout(this);
    auto* tabs = prNamed(new QTabWidget(this), "PageControl");
    layout->addWidget(tabs);

    QVBoxLayout* main = DialogTab(tabs, "Main");
    auto* sizes = new QFormLayout;
    main->addLayout(sizes);
    edPageType_ = prNamed(new QComboBox, "EDPageType");
    const QMetaEnum types = QMetaEnum::fromType<TprTxPageType>();
    for (int i = 0; i < types.keyCount(); ++i)
        edPageType_->addItem(types.key(i));
    sizes->addRow("Page type:", edPageType_);
    sizes->addRow("Columns:", udColNum_ = DialogSpin(this, "UDColNum", "EDColNum", 1, 32767));
    sizes->addRow("Rows:", udLineNum_ = DialogSpin(this, "UDLineNum", "EDLineNum", 1, 32767));
    QFormLayout* font = DialogGroup(main, "Default font:");
    font_.Create(font, "EDDefTxFontStyle", "Type:", "EDDefTxFontOptions", "Style:");
    main->addWidget(cbVisible_ = prNamed(new QCheckBox("Visible"), "CBVisible"));

    QVBoxLayout* design = DialogTab(tabs, "Design");
    QFormLayout* dsgn = DialogGroup(design, "Design page size:", true);
    dsgn->addRow("Columns:", udDsgnColNum_ = DialogSpin(this, "UDDsgnColNum", "EDDsgnColNum", 1, 32767));
    dsgn->addRow("Rows:", udDsgnLineNum_ = DialogSpin(this, "UDDsgnLineNum", "EDDsgnLineNum", 1, 32767));
    auto* note = new QLabel(
        "The parameters indicated here are used only by designer and do not used during generation of the report");
    note->setWordWrap(true);
    design->addWidget(note);
    design->addStretch(1);
    prAddOkCancelButtons(this, layout);

    for (QSpinBox* spin : {udColNum_, udLineNum_})
        connect(spin, &QSpinBox::textChanged, this, [this] { EDLineNumChange(); });
    for (QSpinBox* spin : {udDsgnColNum_, udDsgnLineNum_})
        connect(spin, &QSpinBox::textChanged, this, [this] { EDDsgnColNumChange(); });
    resize(360, 380);
    SetBorderStyle(plat::bsDialog);
}

void TprTxPageParamsForm::EDLineNumChange()
{
    if (linking_)
        return;
    linking_ = true;
    udDsgnColNum_->setValue(SpinTextValue(udColNum_, 0) + DsgnColDelta);
    udDsgnLineNum_->setValue(SpinTextValue(udLineNum_, 0) + DsgnLineDelta);
    linking_ = false;
}

void TprTxPageParamsForm::EDDsgnColNumChange()
{
    if (linking_)
        return;
    DsgnColDelta = SpinTextValue(udDsgnColNum_, udColNum_->value()) - udColNum_->value();
    DsgnLineDelta = SpinTextValue(udDsgnLineNum_, udLineNum_->value()) - udLineNum_->value();
}

bool TprTxPageParamsForm::EditPage(TprTxPage* page)
{
    Q_ASSERT(page);
    font_.Load({&page->DefFont});
    edPageType_->setCurrentIndex(static_cast<int>(page->PageType));
    linking_ = true;
    udColNum_->setValue(page->ColNum());
    udLineNum_->setValue(page->LineNum());
    udDsgnColNum_->setValue(page->DsgnColNum());
    udDsgnLineNum_->setValue(page->DsgnLineNum());
    linking_ = false;
    DsgnColDelta = page->DsgnColNum() - page->ColNum();
    DsgnLineDelta = page->DsgnLineNum() - page->LineNum();
    cbVisible_->setChecked(page->Visible);
    if (ShowModal() != plat::mrOk)
        return false;
    page->PageType = static_cast<TprTxPageType>(std::max(0, edPageType_->currentIndex()));
    page->SetColNum(udColNum_->value());
    page->SetLineNum(udLineNum_->value());
    page->SetDsgnColNum(udDsgnColNum_->value());
    page->SetDsgnLineNum(udDsgnLineNum_->value());
    // The options are replaced by the checked ones, in list order.
    page->DefFont.Options.Clear();
    font_.Apply({&page->DefFont});
    page->Visible = cbVisible_->isChecked();
    return true;
}

// ---- TprTxReportParamsForm ----

TprTxReportParamsForm::TprTxReportParamsForm(QWidget* parent) : TprForm(parent)
{
    setObjectName("TprTxReportParamsForm");
    setWindowTitle("Report params");
    auto* layout = new QVBoxLayout(this);
    auto* tabs = prNamed(new QTabWidget(this), "PageControl");
    layout->addWidget(tabs);
    QVBoxLayout* common = DialogTab(tabs, "Common");
    auto* form = new QFormLayout;
    common->addLayout(form);
    common->addStretch(1);
    form->addRow("Title:", edTitle_ = prNamed(new QLineEdit, "EDTitle"));
    form->addRow("Recode table:", edRecodeTable_ = prNamed(new QComboBox, "edRecodeTable"));
    const TprTxReportOptions& catalogue = prTxReportOptions();
    edRecodeTable_->addItem("(none)");
    for (int i = 0; i < catalogue.RecodeTablesCount(); ++i)
        edRecodeTable_->addItem(QString::fromStdString(catalogue.RecodeTables(i).Description),
                                QString::fromStdString(catalogue.RecodeTables(i).Name));
    prAddOkCancelButtons(this, layout);
    // Wide enough for the longest recode table's name beside its label.
    resize(std::max(360, sizeHint().width()), 160);
    SetBorderStyle(plat::bsDialog);
    prCenterWindow(this);
}

bool TprTxReportParamsForm::EditReportParams(TprTxReport* report)
{
    Q_ASSERT(report);
    edTitle_->setText(QString::fromStdString(report->Title));
    int chosen = 0;
    for (int i = 1; i < edRecodeTable_->count() && chosen == 0; ++i)
        if (plat::SameText(edRecodeTable_->itemData(i).toString().toStdString(), report->RecodeTableName()))
            chosen = i;
    edRecodeTable_->setCurrentIndex(chosen);
    if (ShowModal() != plat::mrOk)
        return false;
    report->Title = edTitle_->text().toStdString();
    report->SetRecodeTableName(edRecodeTable_->currentIndex() > 0
                                   ? edRecodeTable_->currentData().toString().toStdString()
                                   : std::string());
    return true;
}

// ---- TprTxObjectPosSizeForm ----

TprTxObjectPosSizeForm::TprTxObjectPosSizeForm(TprCustomDesignerPanel* panel) : TprCustomPosSizeForm(panel)
{
    setObjectName("TprTxObjectPosSizeForm");
    setWindowTitle("Sizes and position");
    auto* layout = new QFormLayout(this);
    const struct {
        const char* Name;
        const char* Caption;
    } defs[kPosSizeValueCount] = {{"EDLeft", "Left:"},     {"EDRight", "Right:"}, {"EDTop", "Top:"},
                                  {"EDBottom", "Bottom:"}, {"EDWidth", "Width:"}, {"EDHeight", "Height:"}};
    for (int i = 0; i < kPosSizeValueCount; ++i) {
        edits_[i] = prNamed(new QLineEdit(this), defs[i].Name);
        labels_[i] = new QLabel(defs[i].Caption, this);
        labels_[i]->setBuddy(edits_[i]);
        layout->addRow(labels_[i], edits_[i]);
    }
    resize(180, 200);
    SetBorderStyle(plat::bsToolWindow);
}

void TprTxObjectPosSizeForm::UpdateInfo()
{
    TprCustomPosSizeForm::UpdateInfo();
    for (int i = 0; i < kPosSizeValueCount; ++i) {
        const bool enabled = EnabledValues & (1 << i);
        edits_[i]->setEnabled(enabled);
        labels_[i]->setEnabled(enabled);
        edits_[i]->setText(enabled && (EqualValues & (1 << i)) ? QString::number(Values[i]) : QString());
    }
}

bool TprTxObjectPosSizeForm::ApplyValue(const QString& text, int index)
{
    TprCustomDesignerPanel* panel = DesignerPanel();
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!panel || !ok || index < 0 || index >= kPosSizeValueCount)
        return false;
    const auto* page = qobject_cast<const TprTxPage*>(panel->GetActivePage());
    if (!page)
        return false;
    // Every selected component must stay on the page (design size) and keep a cell.
    const int cols = page->DsgnColNum(), rows = page->DsgnLineNum();
    for (int i = 0; i < panel->GetSelectedCount(); ++i) {
        plat::TRect r = panel->GetComponentPageRect(panel->GetSelectedObject(i));
        const int w = r.Right - r.Left, h = r.Bottom - r.Top;
        switch (index) {
        case prpsvLeft: r.Left = value, r.Right = value + w; break;
        case prpsvRight: r.Right = value, r.Left = value - w; break;
        case prpsvTop: r.Top = value, r.Bottom = value + h; break;
        case prpsvBottom: r.Bottom = value, r.Top = value - h; break;
        case prpsvWidth: r.Right = r.Left + value; break;
        case prpsvHeight: r.Bottom = r.Top + value; break;
        default: break;
        }
        if (r.Left < 0 || r.Top < 0 || r.Right > cols || r.Bottom > rows || r.Right <= r.Left || r.Bottom <= r.Top) {
            prShowError("Wartość " + std::to_string(value) + " wykracza poza stronę (" + std::to_string(cols) +
                        " kolumn, " + std::to_string(rows) + " wierszy).");
            return false;
        }
    }
    panel->SetSelectedObjectsPosSize(index, value);
    UpdateInfo();
    return true;
}

void TprTxObjectPosSizeForm::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        for (int i = 0; i < kPosSizeValueCount; ++i)
            if (edits_[i] == focusWidget()) {
                ApplyValue(edits_[i]->text(), i);
                event->accept();
                return;
            }
    }
    if (key == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        hide();
        event->accept();
        return;
    }
    TprCustomPosSizeForm::keyPressEvent(event);
}

// ---- TprTxDesignerPanelOptionsForm ----

TprTxDesignerPanelOptionsForm::TprTxDesignerPanelOptionsForm(QWidget* parent) : TprForm(parent)
{
    setObjectName("TprTxDesignerPanelOptionsForm");
    setWindowTitle("Options");
    auto* layout = new QVBoxLayout(this);
    auto* tabs = prNamed(new QTabWidget(this), "PageControl");
    layout->addWidget(tabs);

    QVBoxLayout* main = DialogTab(tabs, "Main");
    QFormLayout* opacity = DialogGroup(main, "Opacity (percent 0-100):");
    const struct {
        const char* Name;
        const char* Caption;
    } opacities[4] = {{"UDOpacityObjectsPropsForm", "Objects properties:"},
                      {"UDOpacityObjectLinksForm", "Object links:"},
                      {"UDOpacityPosSizeForm", "Position and sizes:"},
                      {"UDOpacityFindForm", "Find in template"}};
    for (int i = 0; i < 4; ++i)
        opacity->addRow(opacities[i].Caption, opacity_[i] = DialogSpin(this, opacities[i].Name, nullptr, 0, 100));
    QFormLayout* font = DialogGroup(main, "Font:");
    edFontName_ = prNamed(new TvgrFontComboBox, "EDFontName");
    edFontName_->FixedOnly = true;
    edFontName_->ListFontSize = 12;
    edFontName_->FillFonts();
    font->addRow("Name:", edFontName_);
    font->addRow("Size:", udFontSize_ = DialogSpin(this, "UDFontSize", "EDFontSize", 1, 100));

    QVBoxLayout* other = DialogTab(tabs, "Other");
    QFormLayout* hor = DialogGroup(other, "Horizontal ruler:");
    hor->addRow(cbHorRulerVisible_ = prNamed(new QCheckBox("Visible"), "CBHorizontalRulerVisible"));
    hor->addRow("Step (in symbols):", udHorRulerStep_ = DialogSpin(this, "UDHorizontalRulerStep", nullptr, 1, 100));
    QFormLayout* ver = DialogGroup(other, "Vertical ruler:");
    ver->addRow(cbVerRulerVisible_ = prNamed(new QCheckBox("Visible"), "CBVerticalRulerVisible"));
    ver->addRow("Step (in symbols):", udVerRulerStep_ = DialogSpin(this, "UDVerticalRulerStep", nullptr, 1, 100));
    DialogGroup(other, "Horizontal bands captions:")
        ->addRow(cbHorCaptions_ = prNamed(new QCheckBox("Visible"), "CBHorizontalBandsCaptionsVisible"));
    DialogGroup(other, "Vertical bands captions:")
        ->addRow(cbVerCaptions_ = prNamed(new QCheckBox("Visible"), "CBVerticalBandsCaptionsVisible"));
    prAddOkCancelButtons(this, layout);
    resize(360, 340);
    SetBorderStyle(plat::bsDialog);
}

void TprTxDesignerPanelOptionsForm::Fill(const TprTxDesignerPanelOptions& o)
{
    edFontName_->SelectFontName(QString::fromStdString(o.FontName));
    udFontSize_->setValue(o.FontSize);
    opacity_[0]->setValue(o.OpacityObjectsPropsForm);
    opacity_[1]->setValue(o.OpacityObjectLinksForm);
    opacity_[2]->setValue(o.OpacityPosSizeForm);
    opacity_[3]->setValue(o.OpacityFindForm);
    cbHorRulerVisible_->setChecked(o.HorRulerVisible);
    udHorRulerStep_->setValue(o.HorRulerStep);
    cbVerRulerVisible_->setChecked(o.VerRulerVisible);
    udVerRulerStep_->setValue(o.VerRulerStep);
    cbHorCaptions_->setChecked(o.HorBandsCaptionsVisible);
    cbVerCaptions_->setChecked(o.VerBandsCaptionsVisible);
}

void TprTxDesignerPanelOptionsForm::Store(TprTxDesignerPanelOptions& o) const
{
    // A font the list lacks (none selected) stays as it was.
    if (edFontName_->currentIndex() >= 0)
        o.FontName = edFontName_->currentText().toStdString();
    o.FontSize = udFontSize_->value();
    o.OpacityObjectsPropsForm = opacity_[0]->value();
    o.OpacityObjectLinksForm = opacity_[1]->value();
    o.OpacityPosSizeForm = opacity_[2]->value();
    o.OpacityFindForm = opacity_[3]->value();
    o.HorRulerVisible = cbHorRulerVisible_->isChecked();
    o.HorRulerStep = udHorRulerStep_->value();
    o.VerRulerVisible = cbVerRulerVisible_->isChecked();
    o.VerRulerStep = udVerRulerStep_->value();
    o.HorBandsCaptionsVisible = cbHorCaptions_->isChecked();
    o.VerBandsCaptionsVisible = cbVerCaptions_->isChecked();
}

bool TprTxDesignerPanelOptionsForm::EditOptions(TprTxDesignerPanelOptions& options)
{
    Fill(options);
    if (ShowModal() != plat::mrOk)
        return false;
    Store(options);
    return true;
}

} // namespace auxreport
