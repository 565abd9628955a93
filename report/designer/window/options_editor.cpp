#include "report/designer/window/options_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/gui/color_dialog.h"
#include "platform/rtl/sysutils.h"
#include "report/core/model/services.h"
#include "report/core/preview/preview_dialog.h"
#include "report/core/util/numbers.h"
#include "report/designer/designer.h"
#include "report/designer/workspace/designer_workspace.h"

namespace report {

namespace {

QComboBox* OptionsFontBox(const char* name)
{
    auto* box = frxNamed(new QComboBox, name);
    box->setEditable(true);
    box->addItems(QFontDatabase::families());
    return box;
}

QComboBox* OptionsSizeBox(const char* name)
{
    auto* box = frxNamed(new QComboBox, name);
    box->setEditable(true);
    for (int size : {8, 9, 10, 11, 12, 14})
        box->addItem(QString::number(size));
    return box;
}

QString OptionsNumber(double value)
{
    return QString::fromStdString(plat::FloatToStr(value));
}

// The box's text as a number; a box the check let through always parses.
double OptionsReadFloat(const QLineEdit* box)
{
    return frxParseFloat(box->text().toStdString());
}

int OptionsReadInt(const QString& text)
{
    return plat::StrToInt(text.trimmed().toStdString());
}

} // namespace

QPixmap frxColorSample(plat::TColor color)
{
    QPixmap sample(161, 21);
    sample.fill(plat::ToQColor(color));
    QPainter painter(&sample);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(0, 0, 160, 20);
    return sample;
}

TfrxOptionsEditor::TfrxOptionsEditor(TfrxDesignerForm* designer) : TfrxEditorForm(designer), form_(designer)
{
    Q_ASSERT(form_);
    Setup("frxOptionsEditor", 3000);
    KeepPlace("TfrxOptionsEditor");

    auto* layout = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(BuildGrid());
    left->addWidget(BuildColors());
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(BuildFonts());
    right->addWidget(BuildOther());
    right->addStretch();
    columns->addLayout(left);
    columns->addLayout(right);
    layout->addLayout(columns);

    QHBoxLayout* buttons = OkCancelRow(OkB, CancelB, false);
    RestoreDefaultsB = frxNamed(new QPushButton(frxDesignerText(3031), this), "RestoreDefaultsB");
    buttons->insertWidget(0, RestoreDefaultsB);
    layout->addLayout(buttons);
    SetClientWidth(sizeHint().width());
    SetClientHeight(sizeHint().height());

    connect(OkB, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(RestoreDefaultsB, &QPushButton::clicked, this, [this] { RestoreDefaults(); });
    connect(WorkspaceB, &QPushButton::clicked, this, [this] { ChooseColor(workspaceColor_, WorkspaceSample); });
    connect(ToolsB, &QPushButton::clicked, this, [this] { ChooseColor(toolsColor_, ToolsSample); });
}

QGroupBox* TfrxOptionsEditor::BuildGrid()
{
    auto* box = frxNamed(new QGroupBox(frxDesignerText(3001)), "GridGB");
    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel(frxDesignerText(3002)), 0, 0);
    grid->addWidget(new QLabel(frxDesignerText(3003)), 0, 1);
    CMRB = frxNamed(new QRadioButton(frxDesignerText(3018)), "CMRB");
    InchesRB = frxNamed(new QRadioButton(frxDesignerText(3019)), "InchesRB");
    PixelsRB = frxNamed(new QRadioButton(frxDesignerText(3020)), "PixelsRB");
    CME = frxNamed(new QLineEdit, "CME");
    InchesE = frxNamed(new QLineEdit, "InchesE");
    PixelsE = frxNamed(new QLineEdit, "PixelsE");
    DialogFormE = frxNamed(new QLineEdit, "DialogFormE");
    const struct {
        QRadioButton* radio;
        QLineEdit* edit;
        int unit;
    } rows[] = {{CMRB, CME, 3013}, {InchesRB, InchesE, 3014}, {PixelsRB, PixelsE, 3015}};
    int row = 1;
    for (const auto& r : rows) {
        grid->addWidget(r.radio, row, 0);
        grid->addWidget(r.edit, row, 1);
        grid->addWidget(new QLabel(frxDesignerText(r.unit)), row, 2);
        ++row;
    }
    grid->addWidget(new QLabel(frxDesignerText(3004)), row, 0);
    grid->addWidget(DialogFormE, row, 1);
    grid->addWidget(new QLabel(frxDesignerText(3016)), row, 2);
    ShowGridCB = frxNamed(new QCheckBox(frxDesignerText(3021)), "ShowGridCB");
    AlignGridCB = frxNamed(new QCheckBox(frxDesignerText(3022)), "AlignGridCB");
    grid->addWidget(ShowGridCB, ++row, 0, 1, 3);
    grid->addWidget(AlignGridCB, ++row, 0, 1, 3);
    return box;
}

QGroupBox* TfrxOptionsEditor::BuildFonts()
{
    auto* box = frxNamed(new QGroupBox(frxDesignerText(3006)), "FontsGB");
    auto* grid = new QGridLayout(box);
    CodeFontCB = OptionsFontBox("CodeFontCB");
    CodeSizeCB = OptionsSizeBox("CodeSizeCB");
    MemoFontCB = OptionsFontBox("MemoFontCB");
    MemoSizeCB = OptionsSizeBox("MemoSizeCB");
    grid->addWidget(new QLabel(frxDesignerText(3007)), 0, 0);
    grid->addWidget(new QLabel(frxDesignerText(3009)), 0, 1);
    grid->addWidget(CodeFontCB, 1, 0);
    grid->addWidget(CodeSizeCB, 1, 1);
    grid->addWidget(new QLabel(frxDesignerText(3008)), 2, 0);
    grid->addWidget(new QLabel(frxDesignerText(3010)), 2, 1);
    grid->addWidget(MemoFontCB, 3, 0);
    grid->addWidget(MemoSizeCB, 3, 1);
    grid->setColumnStretch(0, 1);
    ObjectFontCB = frxNamed(new QCheckBox(frxDesignerText(3024)), "ObjectFontCB");
    grid->addWidget(ObjectFontCB, 4, 0, 1, 2);
    return box;
}

QGroupBox* TfrxOptionsEditor::BuildColors()
{
    auto* box = frxNamed(new QGroupBox(frxDesignerText(3011)), "ColorsGB");
    auto* grid = new QGridLayout(box);
    WorkspaceB = frxNamed(new QPushButton(frxDesignerText(3025)), "WorkspaceB");
    ToolsB = frxNamed(new QPushButton(frxDesignerText(3026)), "ToolsB");
    WorkspaceSample = frxNamed(new QLabel, "WorkspaceSample");
    ToolsSample = frxNamed(new QLabel, "ToolsSample");
    grid->addWidget(WorkspaceB, 0, 0);
    grid->addWidget(WorkspaceSample, 0, 1);
    grid->addWidget(ToolsB, 1, 0);
    grid->addWidget(ToolsSample, 1, 1);
    LCDCB = frxNamed(new QCheckBox(frxDesignerText(3027)), "LCDCB");
    grid->addWidget(LCDCB, 2, 0, 1, 2);
    return box;
}

QGroupBox* TfrxOptionsEditor::BuildOther()
{
    auto* box = frxNamed(new QGroupBox(frxDesignerText(3005)), "OtherGB");
    auto* grid = new QGridLayout(box);
    EditAfterInsertCB = frxNamed(new QCheckBox(frxDesignerText(3023)), "EditAfterInsertCB");
    FreeBandsCB = frxNamed(new QCheckBox(frxDesignerText(3028)), "FreeBandsCB");
    GapE = frxNamed(new QLineEdit, "GapE");
    BandCaptionsCB = frxNamed(new QCheckBox(frxDesignerText(3032)), "BandCaptionsCB");
    DropFieldsCB = frxNamed(new QCheckBox(frxDesignerText(3029)), "DropFieldsCB");
    StartupCB = frxNamed(new QCheckBox(frxDesignerText(3030)), "StartupCB");
    grid->addWidget(EditAfterInsertCB, 0, 0, 1, 3);
    grid->addWidget(FreeBandsCB, 1, 0, 1, 3);
    grid->addWidget(new QLabel(frxDesignerText(3012)), 2, 0);
    grid->addWidget(GapE, 2, 1);
    grid->addWidget(new QLabel(frxDesignerText(3017)), 2, 2);
    grid->addWidget(BandCaptionsCB, 3, 0, 1, 3);
    grid->addWidget(DropFieldsCB, 4, 0, 1, 3);
    grid->addWidget(StartupCB, 5, 0, 1, 3);
    return box;
}

void TfrxOptionsEditor::FormShow()
{
    // Dialog forms and dot-matrix pages have units of their own.
    const int kind = form_->Workspace()->GridKind();
    const bool units = kind != 3 && kind != 4;
    for (QWidget* w : std::initializer_list<QWidget*>{CMRB, InchesRB, PixelsRB, CME, InchesE, PixelsE})
        w->setEnabled(units);
    const TfrxDesigner* component = frxDesignerComponent();
    StartupCB->setVisible(component && component->Standalone());
    restoreDefaults_ = false;
    ShowOptions(form_->Options());
}

void TfrxOptionsEditor::ShowOptions(const TfrxDesignerOptions& o)
{
    CMRB->setChecked(o.Units == 0);
    InchesRB->setChecked(o.Units == 1);
    PixelsRB->setChecked(o.Units == 2);
    CME->setText(OptionsNumber(o.Grid[0]));
    InchesE->setText(OptionsNumber(o.Grid[1]));
    PixelsE->setText(OptionsNumber(o.Grid[2]));
    DialogFormE->setText(OptionsNumber(o.Grid[3]));
    ShowGridCB->setChecked(o.ShowGrid);
    AlignGridCB->setChecked(o.GridAlign);
    CodeFontCB->setEditText(QString::fromStdString(o.ScriptFontName));
    CodeSizeCB->setEditText(QString::number(o.ScriptFontSize));
    MemoFontCB->setEditText(QString::fromStdString(o.MemoFontName));
    MemoSizeCB->setEditText(QString::number(o.MemoFontSize));
    ObjectFontCB->setChecked(o.UseObjectFont);
    workspaceColor_ = o.WorkspaceColor;
    toolsColor_ = o.ToolsColor;
    WorkspaceSample->setPixmap(frxColorSample(workspaceColor_));
    ToolsSample->setPixmap(frxColorSample(toolsColor_));
    LCDCB->setChecked(o.GridLCD);
    EditAfterInsertCB->setChecked(o.EditAfterInsert);
    FreeBandsCB->setChecked(o.FreeBands);
    GapE->setText(QString::number(o.BandsGap));
    BandCaptionsCB->setChecked(o.ShowBandCaptions);
    DropFieldsCB->setChecked(o.DropFields);
    StartupCB->setChecked(o.ShowStartup);
}

void TfrxOptionsEditor::RestoreDefaults()
{
    restoreDefaults_ = true;
    ShowOptions(TfrxDesignerForm::DefaultOptions());
}

void TfrxOptionsEditor::ChooseColor(plat::TColor& color, QLabel* sample)
{
    plat::SetCustomColor(0, plat::clBtnFace);
    if (!plat::ChooseColor(color, this))
        return;
    sample->setPixmap(frxColorSample(color));
}

bool TfrxOptionsEditor::UnitsEnabled() const
{
    return CMRB->isEnabled();
}

void TfrxOptionsEditor::OkClick()
{
    const bool units = UnitsEnabled();
    const bool checked = frxCheckNumberBoxes({{DialogFormE, 3004},
                                              {units ? CME : nullptr, 3018},
                                              {units ? InchesE : nullptr, 3019},
                                              {units ? PixelsE : nullptr, 3020},
                                              {GapE, 3012, true},
                                              {CodeSizeCB, 3009, true},
                                              {MemoSizeCB, 3010, true}});
    if (checked)
        SetModalResult(plat::mrOk);
}

void TfrxOptionsEditor::FormHide(int modalResult)
{
    if (modalResult != plat::mrOk)
        return;
    if (restoreDefaults_)
        form_->RestoreDefaultSettings();
    TfrxDesignerOptions o = form_->Options();
    o.Grid[3] = OptionsReadFloat(DialogFormE);
    const bool units = UnitsEnabled();
    if (units) {
        o.Grid[0] = OptionsReadFloat(CME);
        o.Grid[1] = OptionsReadFloat(InchesE);
        o.Grid[2] = OptionsReadFloat(PixelsE);
        if (CMRB->isChecked())
            o.Units = 0;
        else if (InchesRB->isChecked())
            o.Units = 1;
        else if (PixelsRB->isChecked())
            o.Units = 2;
    }
    o.ShowGrid = ShowGridCB->isChecked();
    o.GridAlign = AlignGridCB->isChecked();
    o.EditAfterInsert = EditAfterInsertCB->isChecked();
    o.ShowBandCaptions = BandCaptionsCB->isChecked();
    o.DropFields = DropFieldsCB->isChecked();
    o.ShowStartup = StartupCB->isChecked();
    o.FreeBands = FreeBandsCB->isChecked();
    o.BandsGap = OptionsReadInt(GapE->text());
    o.ScriptFontName = CodeFontCB->currentText().toStdString();
    o.ScriptFontSize = OptionsReadInt(CodeSizeCB->currentText());
    o.MemoFontName = MemoFontCB->currentText().toStdString();
    o.MemoFontSize = OptionsReadInt(MemoSizeCB->currentText());
    o.UseObjectFont = ObjectFontCB->isChecked();
    o.WorkspaceColor = workspaceColor_;
    o.ToolsColor = toolsColor_;
    o.GridLCD = LCDCB->isChecked();
    form_->SetOptions(o, units);
}

void frxDesignerOptionsCommand(TfrxDesignerForm& designer)
{
    TfrxOptionsEditor dialog(&designer);
    dialog.Execute();
}

} // namespace report
