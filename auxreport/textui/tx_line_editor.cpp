#include "auxreport/textui/tx_line_editor.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

#include "auxreport/core/expr/number_routines.h"
#include "auxreport/core/util/settings_store.h"
#include "auxreport/designer/custom_designer_panel.h"
#include "auxreport/designer/objects_props_form.h"
#include "auxreport/text/tx_char_grid.h"
#include "auxreport/text/tx_fixed_font.h"
#include "auxreport/text/tx_line.h"
#include "auxreport/text/tx_report.h"
#include "platform/rtl/inifiles.h"

namespace auxreport {

namespace {

constexpr const char* kLineEditorSection = "TprTxLineEditorForm";

std::vector<TprTxLineObjRecVersion*> LineVersions(const std::vector<TprObjRecVersion*>& list)
{
    std::vector<TprTxLineObjRecVersion*> versions;
    for (TprObjRecVersion* v : list)
        if (auto* line = qobject_cast<TprTxLineObjRecVersion*>(v))
            versions.push_back(line);
    return versions;
}

// The character members of a line version by tab.
unsigned char TprTxLineObjRecVersion::* const kLineChars[] = {
    &TprTxLineObjRecVersion::MainChar, &TprTxLineObjRecVersion::StartingChar, &TprTxLineObjRecVersion::EndingChar};

} // namespace

std::string prLineCombinationText(const TprLineCombination& c, int charset)
{
    const QString chars = QString(prTxScreenChar(c.StartingChar, charset)) + prTxScreenChar(c.MainChar, charset) +
                          prTxScreenChar(c.EndingChar, charset);
    return (chars + QString::asprintf(" ($%X$%X$%X)", c.StartingChar, c.MainChar, c.EndingChar)).toStdString();
}

TprTxLineEditorForm::TprTxLineEditorForm(QWidget* parent, TprCustomDesignerPanel* panel) : TprObjPropsForm(parent, panel)
{
    CreateCharTab(ctMain, "Main char", "edMainCharHexCode", "pPreviewMainChar");
    CreateCharTab(ctStarting, "Starting char", "edStartingCharHexCode", "pPreviewStartingChar");
    CreateCharTab(ctEnding, "Ending char", "edEndingCharHexCode", "pPreviewEndingChar");

    QFormLayout* view = AddTab("View");
    font_.Create(view, "EDTxFontStyle", "Font:", "LBTxFontOptions", "Font style:");
    AddCheck(view, "CBDefaultFont", "Use font, installed for page", "DefaultFont");

    QFormLayout* templates = AddTab("Templates");
    const QFont courier("Courier New", 10);
    edCurrent_ = new QLineEdit;
    edCurrent_->setObjectName("edCurrent");
    edCurrent_->setReadOnly(true);
    edCurrent_->setFont(courier);
    templates->addRow("Current combination:", edCurrent_);
    auto* savedRow = new QWidget;
    auto* savedLayout = new QHBoxLayout(savedRow);
    savedLayout->setContentsMargins(0, 0, 0, 0);
    lbSaved_ = new QListWidget(savedRow);
    lbSaved_->setObjectName("lbSaved");
    lbSaved_->setFont(courier);
    savedLayout->addWidget(lbSaved_, 1);
    auto* buttons = new QVBoxLayout;
    bSave_ = new QPushButton("Save", savedRow);
    bSave_->setObjectName("bSave");
    bLoad_ = new QPushButton("Load", savedRow);
    bLoad_->setObjectName("bLoad");
    buttons->addWidget(bSave_);
    buttons->addWidget(bLoad_);
    buttons->addStretch(1);
    savedLayout->addLayout(buttons);
    templates->addRow("Saved combinations:", savedRow);
    connect(bSave_, &QPushButton::clicked, this, [this] { bSaveClick(); });
    connect(bLoad_, &QPushButton::clicked, this, [this] { bLoadClick(); });
    connect(lbSaved_, &QListWidget::currentRowChanged, this, [this] { UpdateTemplateButtons(); });

    try {
        const plat::TIniFile ini(prIniFileName());
        LoadFromIni(ini, kLineEditorSection);
    } catch (const std::exception&) {
        RefreshSavedList();
    }
    UpdateCurrentCombination();
}

TprTxLineEditorForm::~TprTxLineEditorForm()
{
    try {
        plat::TIniFile ini(prIniFileName());
        SaveToIni(ini, kLineEditorSection);
    } catch (const std::exception& e) {
        qWarning("TprTxLineEditorForm: saved combinations not written: %s", e.what());
    }
}

int TprTxLineEditorForm::Charset() const
{
    return prTxReportCharset(qobject_cast<TprTxReport*>(DesignerPanel()->GetReport()));
}

void TprTxLineEditorForm::CreateCharTab(TCharTab tab, const char* caption, const char* hexName,
                                        const char* previewName)
{
    QFormLayout* form = AddTab(caption);
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    CharTab& t = tabs_[tab];
    t.Hex = new QLineEdit(page);
    t.Hex->setObjectName(hexName);
    t.Hex->setMaxLength(2);
    t.Hex->setFixedWidth(40);
    // Only hexadecimal digits get in; they show in upper case.
    t.Hex->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9A-Fa-f]{0,2}"), t.Hex));
    connect(t.Hex, &QLineEdit::textEdited, this, [hex = t.Hex](const QString& text) {
        if (text != text.toUpper()) {
            const int at = hex->cursorPosition();
            hex->setText(text.toUpper());
            hex->setCursorPosition(at);
        }
    });
    connect(t.Hex, &QLineEdit::textChanged, this, [this, tab] { HexCodeChange(tab); });
    layout->addWidget(new QLabel("HEX code of char:", page), 0, 0);
    layout->addWidget(t.Hex, 0, 1);
    if (tab == ctMain) {
        auto* all = new QPushButton("All", page);
        all->setObjectName("bAllAsMainChar");
        connect(all, &QPushButton::clicked, this, [this] { bAllAsMainCharClick(); });
        layout->addWidget(all, 0, 2);
    }
    t.Preview = new QLabel(page);
    t.Preview->setObjectName(previewName);
    QFont big("Courier New");
    big.setPixelSize(24);
    t.Preview->setFont(big);
    t.Preview->setFixedSize(36, 36);
    t.Preview->setAlignment(Qt::AlignCenter);
    t.Preview->setFrameShape(QFrame::Panel);
    t.Preview->setFrameShadow(QFrame::Sunken);
    layout->addWidget(t.Preview, 0, 3);
    layout->setColumnStretch(4, 1);
    t.Grid = new TprTxCharGrid(page);
    t.Grid->setObjectName(QString("SG") + (previewName + 8));
    t.Grid->setMinimumHeight(4 * TprTxCharGrid::kCellSize);
    connect(t.Grid, &QTableWidget::currentCellChanged, this, [this, tab] { GridClick(tab); });
    layout->addWidget(t.Grid, 1, 0, 1, 5);
    layout->setRowStretch(1, 1);
    form->setContentsMargins(4, 4, 4, 4);
    form->addRow(page);
}

void TprTxLineEditorForm::ShowChar(TCharTab tab, unsigned char code)
{
    CharTab& t = tabs_[tab];
    const bool was = syncing_;
    syncing_ = true;
    codes_[tab] = code;
    t.Preview->setText(code ? QString(prTxScreenChar(code, Charset())) : QString());
    t.Hex->setText(code ? QString::asprintf("%02X", code) : QString());
    t.Grid->SetSelectedChar(code);
    syncing_ = was;
    UpdateCurrentCombination();
}

void TprTxLineEditorForm::GridClick(TCharTab tab)
{
    if (syncing_)
        return;
    CharTab& t = tabs_[tab];
    const auto code = static_cast<unsigned char>(t.Grid->SelectedChar());
    syncing_ = true;
    codes_[tab] = code;
    t.Preview->setText(code ? QString(prTxScreenChar(code, Charset())) : QString());
    t.Hex->setText(QString::asprintf("%02X", code));
    syncing_ = false;
    UpdateCurrentCombination();
}

void TprTxLineEditorForm::HexCodeChange(TCharTab tab)
{
    if (syncing_)
        return;
    CharTab& t = tabs_[tab];
    const auto code = static_cast<unsigned char>(vgrHexToIntDef(t.Hex->text().toStdString(), 0) & 255);
    syncing_ = true;
    codes_[tab] = code;
    t.Preview->setText(code ? QString(prTxScreenChar(code, Charset())) : QString());
    t.Grid->SetSelectedChar(code);
    syncing_ = false;
    UpdateCurrentCombination();
}

void TprTxLineEditorForm::bAllAsMainCharClick()
{
    ShowChar(ctStarting, codes_[ctMain]);
    ShowChar(ctEnding, codes_[ctMain]);
}

bool TprTxLineEditorForm::AllCharsSet() const
{
    return codes_[ctMain] && codes_[ctStarting] && codes_[ctEnding];
}

TprLineCombination TprTxLineEditorForm::Current() const
{
    return {codes_[ctStarting], codes_[ctMain], codes_[ctEnding]};
}

void TprTxLineEditorForm::UpdateCurrentCombination()
{
    edCurrent_->setText(AllCharsSet() ? QString::fromStdString(prLineCombinationText(Current(), Charset()))
                                      : QString());
    UpdateTemplateButtons();
}

void TprTxLineEditorForm::UpdateTemplateButtons()
{
    const TprLineCombination current = Current();
    bSave_->setEnabled(std::find(combinations_.begin(), combinations_.end(), current) == combinations_.end());
    bLoad_->setEnabled(lbSaved_->currentRow() >= 0);
}

void TprTxLineEditorForm::bSaveClick()
{
    if (!AllCharsSet())
        return;
    combinations_.push_back(Current());
    RefreshSavedList();
}

void TprTxLineEditorForm::bLoadClick()
{
    const int row = lbSaved_->currentRow();
    if (row < 0 || row >= static_cast<int>(combinations_.size()))
        return;
    const TprLineCombination c = combinations_[static_cast<size_t>(row)];
    ShowChar(ctStarting, c.StartingChar);
    ShowChar(ctMain, c.MainChar);
    ShowChar(ctEnding, c.EndingChar);
}

void TprTxLineEditorForm::RefreshSavedList()
{
    lbSaved_->clear();
    for (const TprLineCombination& c : combinations_)
        lbSaved_->addItem(QString::fromStdString(prLineCombinationText(c, Charset())));
    if (!combinations_.empty())
        lbSaved_->setCurrentRow(0);
    UpdateTemplateButtons();
}

void TprTxLineEditorForm::LoadFromIni(const plat::TCustomIniFile& ini, const std::string& section)
{
    combinations_.clear();
    const int count = ini.ReadInteger(section, "CharCombinationCount", 0);
    for (int i = 0; i < count; ++i) {
        std::string value = ini.ReadString(section, "CharCombination" + std::to_string(i), "");
        if (value.size() != 6)
            continue;
        std::transform(value.begin(), value.end(), value.begin(), [](unsigned char c) { return std::tolower(c); });
        auto code = [&value](size_t at) {
            return static_cast<unsigned char>(vgrHexToIntDef(value.substr(at, 2), 0) & 255);
        };
        combinations_.push_back({code(0), code(2), code(4)});
    }
    RefreshSavedList();
}

void TprTxLineEditorForm::SaveToIni(plat::TCustomIniFile& ini, const std::string& section) const
{
    ini.WriteInteger(section, "CharCombinationCount", static_cast<int>(combinations_.size()));
    for (size_t i = 0; i < combinations_.size(); ++i) {
        const TprLineCombination& c = combinations_[i];
        ini.WriteString(section, "CharCombination" + std::to_string(i),
                        QString::asprintf("%02X%02X%02X", c.StartingChar, c.MainChar, c.EndingChar).toStdString());
    }
}

void TprTxLineEditorForm::LoadFromVersions(const std::vector<TprObjRecVersion*>& list)
{
    TprObjPropsForm::LoadFromVersions(list);
    const std::vector<TprTxLineObjRecVersion*> versions = LineVersions(list);
    std::vector<const TprTxFont*> fonts;
    for (const TprTxLineObjRecVersion* v : versions)
        fonts.push_back(&v->Font);
    font_.Load(fonts);
    for (const TCharTab tab : {ctMain, ctStarting, ctEnding}) {
        auto member = kLineChars[tab];
        const bool common = !versions.empty() && std::all_of(versions.begin(), versions.end(), [&](auto* v) {
            return (*v).*member == (*versions.front()).*member;
        });
        ShowChar(tab, common ? (*versions.front()).*member : 0);
    }
    UpdateCurrentCombination();
}

void TprTxLineEditorForm::ApplyToVersions(const std::vector<TprObjRecVersion*>& list)
{
    const std::vector<TprTxLineObjRecVersion*> versions = LineVersions(list);
    std::vector<TprTxFont*> fonts;
    for (TprTxLineObjRecVersion* v : versions)
        fonts.push_back(&v->Font);
    font_.Apply(fonts);
    for (const TCharTab tab : {ctMain, ctStarting, ctEnding})
        if (codes_[tab])
            for (TprTxLineObjRecVersion* v : versions)
                (*v).*kLineChars[tab] = codes_[tab];
    TprObjPropsForm::ApplyToVersions(list);
}

void prRegisterTxLineEditor()
{
    prRegisterPropsForm("TprTxLineEditorForm", [](QWidget* parent, TprCustomDesignerPanel* panel) {
        return std::unique_ptr<TprPropsForm>(new TprTxLineEditorForm(parent, panel));
    });
}

} // namespace auxreport
