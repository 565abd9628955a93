#include "report/export/txt/txt_export_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/rtl/strings.h"
#include "report/core/model/report.h"
#include "report/core/model/services.h"
#include "report/core/resources/message_boxes.h"
#include "report/core/util/temp_files.h"
#include "report/export/txt/txt_export.h"
#include "report/export/util/export_files.h"

namespace report {

namespace {

constexpr int kNarrowWidth = 277;
constexpr int kWideWidth = 631;
constexpr int kDialogShift = 177;

QSpinBox* AddUpDown(QWidget* parent, const char* name, int x, int y, int minimum, int maximum, int step)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(name);
    spin->setGeometry(x, y, 18, 21);
    spin->setRange(minimum, maximum);
    spin->setSingleStep(step);
    return spin;
}

std::string ReadFileBytes(const std::string& fileName)
{
    std::ifstream in(fileName, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

TfrxTXTExportDialog::TfrxTXTExportDialog(TfrxTXTExport& filter)
    : TfrxExportDialog("frxTXTExportDialog", "8300", kNarrowWidth, 430), filter_(filter),
      preview_(TfrxCustomExportFilter::CreateUnregistered<TfrxTXTExport>())
{
    BtnPreview = new QToolButton(this);
    BtnPreview->setObjectName("BtnPreview");
    BtnPreview->setCheckable(true);
    BtnPreview->setText(">>");
    BtnPreview->setToolTip(frxExportText("8301"));
    BtnPreview->setGeometry(4, 398, 30, 25);

    QGroupBox* cells = AddGroup("GroupCellProp", "8302", 4, 4, 269, 96);
    CB_PageBreaks = AddCheck(cells, "CB_PageBreaks", "8303", 12, 18);
    CB_OEM = AddCheck(cells, "CB_OEM", "8304", 12, 36);
    CB_EmptyLines = AddCheck(cells, "CB_EmptyLines", "8305", 12, 54);
    CB_LeadSpaces = AddCheck(cells, "CB_LeadSpaces", "8306", 12, 72);
    CB_OEM->setChecked(true);

    QGroupBox* range = AddGroup("GroupPageRange", "7", 4, 104, 269, 72);
    AddLabel(range, "Pages", frxExportText("8307"), 12, 20, 90);
    E_Range = AddEdit(range, "E_Range", 104, 18, 150);
    E_Range->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9,\\-]*"), E_Range));
    AddLabel(range, "Descr", frxExportText("8308"), 12, 44, 245)->setWordWrap(true);

    QGroupBox* scales = AddGroup("GroupScaleSettings", "8309", 4, 180, 269, 72);
    AddLabel(scales, "ScX", frxExportText("8310"), 12, 20, 60);
    AddLabel(scales, "ScY", frxExportText("8311"), 12, 44, 60);
    E_ScaleX = AddEdit(scales, "E_ScaleX", 80, 18, 50);
    E_ScaleY = AddEdit(scales, "E_ScaleY", 80, 42, 50);
    for (QLineEdit* edit : {E_ScaleX, E_ScaleY}) {
        edit->setText("100");
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression("-?[0-9]{0,4}"), edit));
    }
    UpDown1 = AddUpDown(scales, "UpDown1", 132, 18, 10, 500, 10);
    UpDown2 = AddUpDown(scales, "UpDown2", 132, 42, 10, 500, 10);
    AddLabel(scales, "Label5", "%", 154, 20, 12);
    AddLabel(scales, "Label6", "%", 154, 44, 12);
    auto link = [this](QSpinBox* spin, QLineEdit* edit) {
        spin->setValue(100);
        connect(spin, &QSpinBox::valueChanged, this, [this, spin, edit](int v) {
            // While a refresh runs the arrows keep their value.
            if (refreshing_) {
                const QSignalBlocker block(spin);
                spin->setValue(edit->text().toInt());
                return;
            }
            edit->setText(QString::number(v));
            RefreshPreview();
        });
    };
    link(UpDown1, E_ScaleX);
    link(UpDown2, E_ScaleY);

    QGroupBox* frames = AddGroup("GroupFramesSettings", "8312", 4, 256, 269, 80);
    RB_NoneFrames = AddRadio(frames, "RB_NoneFrames", "8313", 12, 18);
    RB_Simple = AddRadio(frames, "RB_Simple", "8314", 12, 36);
    RB_Graph = AddRadio(frames, "RB_Graph", "8315", 12, 54);
    RB_Graph->setToolTip(frxExportText("8316"));
    RB_NoneFrames->setChecked(true);
    CB_PrintAfter = AddCheck(this, "CB_PrintAfter", "8317", 12, 344);
    AddButtons(398, "OK", "Cancel");

    Panel2 = new QWidget(this);
    Panel2->setObjectName("Panel2");
    Panel2->setGeometry(kNarrowWidth, 0, kWideWidth - kNarrowWidth, 430);
    auto* box = new QGroupBox(frxExportText("8319"), Panel2);
    box->setObjectName("GroupBox1");
    box->setGeometry(4, 4, kWideWidth - kNarrowWidth - 8, 420);
    AddLabel(box, "Label1", frxExportText("8320"), 8, 20, 50);
    PgWidth = AddLabel(box, "PgWidth", "0", 60, 20, 40);
    AddLabel(box, "Label3", frxExportText("8321"), 104, 20, 50);
    PgHeight = AddLabel(box, "PgHeight", "0", 156, 20, 40);
    AddLabel(box, "LBPage", frxExportText("8322"), 200, 20, 40);
    EPage = AddEdit(box, "EPage", 240, 16, 40);
    EPage->setText("1");
    PageUpDown = AddUpDown(box, "PageUpDown", 282, 16, 1, 1, 1);
    connect(PageUpDown, &QSpinBox::valueChanged, EPage, [this](int v) { EPage->setText(QString::number(v)); });
    auto* zoomIn = new QToolButton(box);
    zoomIn->setObjectName("ToolButton1");
    zoomIn->setText("+");
    zoomIn->setToolTip(frxExportText("8323"));
    zoomIn->setGeometry(304, 16, 22, 22);
    auto* zoomOut = new QToolButton(box);
    zoomOut->setObjectName("ToolButton2");
    zoomOut->setText("-");
    zoomOut->setToolTip(frxExportText("8324"));
    zoomOut->setGeometry(328, 16, 22, 22);
    Preview = new QPlainTextEdit(box);
    Preview->setObjectName("Preview");
    Preview->setReadOnly(true);
    Preview->setLineWrapMode(QPlainTextEdit::NoWrap);
    Preview->setGeometry(8, 44, kWideWidth - kNarrowWidth - 24, 368);
    connect(zoomIn, &QToolButton::clicked, this, [this] {
        QFont font = Preview->font();
        if (font.pointSize() < 30)
            font.setPointSize(font.pointSize() + 1);
        Preview->setFont(font);
    });
    connect(zoomOut, &QToolButton::clicked, this, [this] {
        QFont font = Preview->font();
        if (font.pointSize() > 2)
            font.setPointSize(font.pointSize() - 1);
        Preview->setFont(font);
    });
    Panel2->hide();

    connect(BtnPreview, &QToolButton::toggled, this, [this](bool on) {
        SetPreviewShown(on);
        RefreshPreview();
    });
    for (QCheckBox* box : {CB_PageBreaks, CB_EmptyLines, CB_LeadSpaces})
        connect(box, &QCheckBox::clicked, this, [this] { RefreshPreview(); });
    for (QRadioButton* button : {RB_NoneFrames, RB_Simple, RB_Graph})
        connect(button, &QRadioButton::clicked, this, [this] { RefreshPreview(); });
    connect(CB_OEM, &QCheckBox::clicked, this, [this] { OemClicked(true); });
    connect(EPage, &QLineEdit::textChanged, this, [this] { RefreshPreview(); });
    FitWrappedLabels();
}

TfrxTXTExportDialog::~TfrxTXTExportDialog() = default;

// "Graphic" frames need the OEM code page: without it they give way to "Simple".
void TfrxTXTExportDialog::OemClicked(bool refresh)
{
    RB_Graph->setEnabled(CB_OEM->isChecked());
    if (!CB_OEM->isChecked() && RB_Graph->isChecked())
        RB_Simple->setChecked(true);
    if (refresh)
        RefreshPreview();
}

void TfrxTXTExportDialog::SetPreviewShown(bool shown)
{
    if (shown == Panel2->isVisible())
        return;
    if (shown) {
        SetLeft(Left() - kDialogShift);
        SetClientWidth(kWideWidth);
        Panel2->show();
    } else {
        SetClientWidth(kNarrowWidth);
        Panel2->hide();
        SetLeft(Left() + kDialogShift);
    }
}

bool TfrxTXTExportDialog::ReadScales(double& x, double& y)
{
    for (QLineEdit* edit : {E_ScaleX, E_ScaleY}) {
        bool ok = false;
        const int value = edit->text().toInt(&ok);
        if (!ok || value <= 0) {
            frxShowErrorMessage("'" + edit->text().toStdString() + "' is not a valid scale (a percentage above 0)");
            edit->setFocus();
            return false;
        }
        (edit == E_ScaleX ? x : y) = value / 100.0;
    }
    return true;
}

void TfrxTXTExportDialog::RefreshPreview()
{
    if (!Panel2->isVisible() || refreshing_)
        return;
    double scaleX = 1, scaleY = 1;
    if (!ReadScales(scaleX, scaleY))
        return;
    refreshing_ = true;
    const std::string temp = frxCreateTempFile();
    TfrxTXTExport& p = *preview_;
    p.SetPreviewRun(true);
    p.SetShowDialog(false);
    p.SetBorders(!RB_NoneFrames->isChecked());
    p.SetPseudogrpahic(RB_Graph->isChecked());
    p.SetPageBreaks(CB_PageBreaks->isChecked());
    p.SetOEMCodepage(CB_OEM->isChecked());
    p.SetEmptyLines(CB_EmptyLines->isChecked());
    p.SetLeadSpaces(CB_LeadSpaces->isChecked());
    p.SetScaleWidth(scaleX);
    p.SetScaleHeight(scaleY);
    p.SetFileName(temp);
    p.SetPageNumbers(EPage->text().toStdString());
    p.SetShowProgress(false);
    const bool oldProgress = filter_.ShowProgress();
    filter_.SetShowProgress(false);
    frxRunReportExport(filter_.Report(), p);
    filter_.SetShowProgress(oldProgress);
    Preview->setFont(QFont(CB_OEM->isChecked() ? "Terminal" : "Courier New", Preview->font().pointSize()));
    std::string bytes = ReadFileBytes(temp);
    std::filesystem::remove(temp);
    Preview->setPlainText(QString::fromStdString(
        plat::ToUtf8(bytes, CB_OEM->isChecked() ? plat::CodePage::Oem : plat::CodePage::Ansi)));
    PgWidth->setText(QString::number(p.PageWidthChars()));
    PgHeight->setText(QString::number(p.PageHeightLines()));
    refreshing_ = false;
}

bool TfrxTXTExportDialog::CanClose()
{
    double x = 1, y = 1;
    return ReadScales(x, y);
}

int TfrxTXTExportDialog::Execute()
{
    CB_PrintAfter->setVisible(!filter_.Slave());
    if (filter_.Slave())
        filter_.SetPrintAfter(false);
    RB_Graph->setChecked(filter_.Pseudogrpahic());
    RB_NoneFrames->setChecked(!filter_.Borders());
    RB_Simple->setChecked(filter_.Borders() && !filter_.Pseudogrpahic());
    CB_PageBreaks->setChecked(filter_.PageBreaks());
    CB_EmptyLines->setChecked(filter_.EmptyLines());
    CB_LeadSpaces->setChecked(filter_.LeadSpaces());
    CB_OEM->setChecked(filter_.OEMCodepage());
    OemClicked(false);
    UpDown1->setValue(static_cast<int>(std::nearbyint(filter_.ScaleWidth() * 100)));
    UpDown2->setValue(static_cast<int>(std::nearbyint(filter_.ScaleHeight() * 100)));
    E_ScaleX->setText(QString::number(std::nearbyint(filter_.ScaleWidth() * 100)));
    E_ScaleY->setText(QString::number(std::nearbyint(filter_.ScaleHeight() * 100)));
    CB_PrintAfter->setChecked(filter_.PrintAfter());
    E_Range->setText(QString::fromStdString(filter_.PageNumbers()));
    TfrxCustomPreviewPages* prepared = filter_.Report() ? filter_.Report()->PreviewPages() : nullptr;
    PageUpDown->setMaximum(prepared ? std::max(prepared->GetCount(), 1) : 1);

    const int result = ShowModal();
    if (result != plat::mrOk)
        return result;
    filter_.SetPageNumbers(E_Range->text().toStdString());
    filter_.SetBorders(!RB_NoneFrames->isChecked());
    filter_.SetPseudogrpahic(RB_Graph->isChecked());
    filter_.SetPageBreaks(CB_PageBreaks->isChecked());
    filter_.SetOEMCodepage(CB_OEM->isChecked());
    filter_.SetEmptyLines(CB_EmptyLines->isChecked());
    filter_.SetLeadSpaces(CB_LeadSpaces->isChecked());
    double x = 1, y = 1;
    ReadScales(x, y);
    filter_.SetScaleWidth(x);
    filter_.SetScaleHeight(y);
    filter_.SetPrintAfter(CB_PrintAfter->isChecked());
    if (!frxChooseExportFile(this, filter_, "8325", "8326"))
        return plat::mrCancel;
    return result;
}

} // namespace report
