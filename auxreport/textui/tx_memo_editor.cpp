#include "auxreport/textui/tx_memo_editor.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "auxreport/designer/custom_designer_panel.h"
#include "auxreport/designer/format_expression_form.h"
#include "auxreport/designer/objects_props_form.h"
#include "auxreport/preview/bound_controls.h"
#include "auxreport/text/tx_char_grid.h"
#include "auxreport/text/tx_fixed_font.h"
#include "auxreport/text/tx_memo.h"
#include "auxreport/text/tx_oem_memo.h"
#include "auxreport/text/tx_report.h"
#include "auxreport/textui/tx_char_select.h"
#include "auxreport/preview/dialog_buttons.h"

namespace auxreport {

namespace {

using TBorder = TprTxMemoObjRecVersion::TBorder;

// The border buttons: name, border and place on the "Borders" tab.
struct MemoBorderButtonDef {
    const char* Name;
    TBorder Border;
    int Left, Top;
};
constexpr MemoBorderButtonDef kMemoBorderButtons[] = {
    {"FbBrdLeftTop", TprTxMemoObjRecVersion::BrdLeftTop, 8, 16},
    {"FbBrdTop", TprTxMemoObjRecVersion::BrdTop, 64, 16},
    {"FbBrdRightTop", TprTxMemoObjRecVersion::BrdRightTop, 120, 16},
    {"FbBrdRight", TprTxMemoObjRecVersion::BrdRight, 120, 48},
    {"FbBrdRightBottom", TprTxMemoObjRecVersion::BrdRightBottom, 120, 80},
    {"FbBrdBottom", TprTxMemoObjRecVersion::BrdBottom, 64, 80},
    {"FbBrdLeftBottom", TprTxMemoObjRecVersion::BrdLeftBottom, 8, 80},
    {"FbBrdLeft", TprTxMemoObjRecVersion::BrdLeft, 8, 48},
};

std::vector<TprTxMemoObjRecVersion*> MemoVersions(const std::vector<TprObjRecVersion*>& list)
{
    std::vector<TprTxMemoObjRecVersion*> versions;
    for (TprObjRecVersion* v : list)
        if (auto* memo = qobject_cast<TprTxMemoObjRecVersion*>(v))
            versions.push_back(memo);
    return versions;
}

// Windows text typed into an OEM memo at the caret: recoded as typing would.
void InsertTypedText(TprTxOEMMemo* memo, const std::string& utf8)
{
    QString typed;
    for (const QChar ch : QString::fromStdString(utf8))
        typed += memo->TypedChar(ch);
    memo->insertPlainText(typed);
    memo->setFocus();
}

// Runs the expression builder and types "[expression]" into the memo.
void InsertExpressionInto(TprTxOEMMemo* memo, TprTxReport* report)
{
    std::string expression;
    if (TprFormatExpressionForm::EditExpression(report, nullptr, true, expression, memo))
        InsertTypedText(memo, "[" + expression + "]");
}

QPushButton* MemoSideButton(QWidget* parent, const char* name, const char* glyph, const char* caption,
                            const char* hint)
{
    auto* button = prGlyphButton(new QPushButton(parent), name, glyph, caption, hint);
    button->setFixedSize(25, 25);
    return button;
}

} // namespace

// ---- TprTxMemoEditorForm ----

TprTxMemoEditorForm::TprTxMemoEditorForm(QWidget* parent, TprCustomDesignerPanel* panel) : TprObjPropsForm(parent, panel)
{
    QFormLayout* text = AddTab("Text");
    auto* textRow = new QWidget;
    auto* textLayout = new QHBoxLayout(textRow);
    textLayout->setContentsMargins(0, 0, 0, 0);
    memo_ = new TprTxOEMMemo(textRow);
    memo_->setObjectName("Memo");
    memo_->SetReport(Report());
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo_->setTabChangesFocus(true);
    textLayout->addWidget(memo_, 1);
    auto* side = new QVBoxLayout;
    bDBFieldName_ = MemoSideButton(textRow, "bDBFieldName", "OPEN", "...", "Expression builder");
    bLinesEditor_ = MemoSideButton(textRow, "bLinesEditor", "CHARMAP", "\u2592", "DOS memo editor");
    side->addWidget(bDBFieldName_);
    side->addWidget(bLinesEditor_);
    side->addStretch(1);
    textLayout->addLayout(side);
    text->addRow(textRow);
    connect(bDBFieldName_, &QPushButton::clicked, this, [this] { SBDBFieldNameClick(); });
    connect(bLinesEditor_, &QPushButton::clicked, this, [this] { bLinesEditorClick(); });

    QFormLayout* view = AddTab("View");
    font_.Create(view, "EDTxFontStyle", "Font:", "LBTxFontOptions", "Font style:");
    AddCheck(view, "CBDefaultFont", "Use font, installed for page", "DefaultFont");

    QFormLayout* align = AddTab("Align");
    AddRadioGroup(align, "RGvAlign", " Vertical: ", "vAlign", prVerticalAlignItems());
    AddRadioGroup(align, "RGhAlign", " Horizontal: ", "hAlign", prHorizontalAlignItems());

    QFormLayout* bordersTab = AddTab("Borders");
    auto* area = new QWidget;
    area->setObjectName("BordersArea");
    area->setFixedSize(400, 112);
    new QLabel("Custom border scheme:", area);
    for (const MemoBorderButtonDef& def : kMemoBorderButtons) {
        auto* button = new TprOemCharSelectButton(area);
        button->setObjectName(def.Name);
        button->SetZeroIsEmpty(true);
        button->move(def.Left, def.Top);
        borders_[static_cast<size_t>(def.Border)] = button;
    }
    lBrdScheme_ = new QLabel("Predefined border schemas:", area);
    lBrdScheme_->setGeometry(176, 0, 220, 16);
    edBrdScheme_ = new QComboBox(area);
    edBrdScheme_->setObjectName("edBrdScheme");
    edBrdScheme_->setGeometry(176, 18, 220, 24);
    connect(edBrdScheme_, &QComboBox::activated, this, [this](int index) { edBrdSchemeClick(index); });
    lNoSchemes_ = new QLabel("The current recode table is not specified or it has no border schemas.", area);
    lNoSchemes_->setObjectName("lNoSchemes");
    lNoSchemes_->setWordWrap(true);
    lNoSchemes_->setGeometry(176, 48, 220, 48);
    bordersTab->setContentsMargins(0, 0, 0, 0);
    bordersTab->addRow(area);
    FillBorderSchemes();

    QFormLayout* more = AddTab("Additional");
    cbDeleteEmptyLines_ = AddCheck(more, "CBDeleteEmptyLines", "Delete empty lines", "DeleteEmptyLines");
    cbDeleteEmptyLinesAtEnd_ =
        AddCheck(more, "CBDeleteEmptyLinesAtEnd", "Delete empty lines at end", "DeleteEmptyLinesAtEnd");
    prCoupleEmptyLinesChecks(cbDeleteEmptyLines_, cbDeleteEmptyLinesAtEnd_);
    AddCheck(more, "CBCanResizeX", "Resize horizontally", "CanResizeX");
    AddCheck(more, "CBCanResizeY", "Resize vertically", "CanResizeY");
    AddCheck(more, "CBWordWrap", "Word wrap", "WordWrap");
    AddCheck(more, "cbJustifyLastLine", "Justify last line", "JustifyLastLine");
    AddCheck(more, "cbEolIsEndOfParagraph", "Eol is end of paragraph", "EolIsEndOfParagraph");
}

TprTxReport* TprTxMemoEditorForm::Report() const
{
    return qobject_cast<TprTxReport*>(DesignerPanel()->GetReport());
}

void TprTxMemoEditorForm::FillBorderSchemes()
{
    schemes_.clear();
    const TprTxReportOptions& catalogue = prTxReportOptions();
    for (int i = 0; i < catalogue.BorderSchemesCount(); ++i)
        schemes_.push_back(&catalogue.BorderSchemes(i));
    if (const TprTxReport* report = Report())
        if (const TprTxRecodeTable* table = report->EffectiveRecodeTable())
            for (const TprTxBorderScheme& scheme : table->BorderSchemes)
                schemes_.push_back(&scheme);
    edBrdScheme_->clear();
    for (const TprTxBorderScheme* scheme : schemes_)
        edBrdScheme_->addItem(QString::fromStdString(scheme->Name));
    edBrdScheme_->setCurrentIndex(-1);
    const bool any = !schemes_.empty();
    lBrdScheme_->setEnabled(any);
    edBrdScheme_->setEnabled(any);
    lNoSchemes_->setVisible(!any);
}

void TprTxMemoEditorForm::edBrdSchemeClick(int index)
{
    if (index < 0 || index >= static_cast<int>(schemes_.size()))
        return;
    const TprTxBorderScheme* scheme = schemes_[static_cast<size_t>(index)];
    for (size_t i = 0; i < borders_.size(); ++i)
        borders_[i]->SetSelectedChar(scheme->Chars[i]);
}

void TprTxMemoEditorForm::SelectMatchingScheme()
{
    int found = -1;
    const bool allSet = std::all_of(borders_.begin(), borders_.end(), [](auto* b) { return b->HasChar(); });
    for (size_t s = 0; allSet && found < 0 && s < schemes_.size(); ++s) {
        bool same = true;
        for (size_t i = 0; i < borders_.size() && same; ++i)
            same = schemes_[s]->Chars[i] == borders_[i]->SelectedChar();
        if (same)
            found = static_cast<int>(s);
    }
    edBrdScheme_->setCurrentIndex(found);
}

void TprTxMemoEditorForm::UpdateControlsState()
{
    const bool one = SingleSelected();
    bDBFieldName_->setEnabled(one);
    bLinesEditor_->setEnabled(one);
    memo_->setEnabled(one);
    if (!one)
        memo_->clear();
}

void TprTxMemoEditorForm::LoadFromVersion(TprObjRecVersion* version)
{
    if (auto* memo = qobject_cast<TprTxMemoObjRecVersion*>(version)) {
        memo_->SetReport(Report());
        loadedLines_ = memo->Memo.Lines;
        loadedOemLines_.clear();
        for (const std::string& line : loadedLines_)
            loadedOemLines_.push_back(prTxUtf8ToOem(Report(), line));
        memo_->SetOemLines(loadedOemLines_);
    }
    TprObjPropsForm::LoadFromVersion(version);
}

void TprTxMemoEditorForm::ApplyToVersion(TprObjRecVersion* version)
{
    auto* memo = qobject_cast<TprTxMemoObjRecVersion*>(version);
    if (memo && memo_->IsModified()) {
        memo->Memo.Lines = prTxEditedOemLinesToUtf8(Report(), memo_->OemLines(), loadedOemLines_, loadedLines_);
        loadedLines_ = memo->Memo.Lines;
        loadedOemLines_ = memo_->OemLines();
        memo_->document()->setModified(false);
    }
    TprObjPropsForm::ApplyToVersion(version);
}

void TprTxMemoEditorForm::LoadFromVersions(const std::vector<TprObjRecVersion*>& list)
{
    TprObjPropsForm::LoadFromVersions(list);
    const std::vector<TprTxMemoObjRecVersion*> versions = MemoVersions(list);
    std::vector<const TprTxFont*> fonts;
    for (const TprTxMemoObjRecVersion* v : versions)
        fonts.push_back(&v->Font);
    font_.Load(fonts);
    for (size_t i = 0; i < borders_.size(); ++i) {
        TprOemCharSelectButton* button = borders_[i];
        const bool common = !versions.empty() && std::all_of(versions.begin(), versions.end(), [&](auto* v) {
            return v->Borders[i] == versions.front()->Borders[i];
        });
        if (common)
            button->SetSelectedChar(versions.front()->Borders[i]);
        else
            button->SetHasChar(false);
    }
    FillBorderSchemes();
    SelectMatchingScheme();
    prSyncEmptyLinesChecks(cbDeleteEmptyLines_, cbDeleteEmptyLinesAtEnd_);
}

void TprTxMemoEditorForm::ApplyToVersions(const std::vector<TprObjRecVersion*>& list)
{
    const std::vector<TprTxMemoObjRecVersion*> versions = MemoVersions(list);
    std::vector<TprTxFont*> fonts;
    for (TprTxMemoObjRecVersion* v : versions)
        fonts.push_back(&v->Font);
    font_.Apply(fonts);
    for (size_t i = 0; i < borders_.size(); ++i)
        if (borders_[i]->HasChar())
            for (TprTxMemoObjRecVersion* v : versions)
                v->Borders[i] = borders_[i]->SelectedChar();
    TprObjPropsForm::ApplyToVersions(list);
}

void TprTxMemoEditorForm::SBDBFieldNameClick()
{
    InsertExpressionInto(memo_, Report());
}

void TprTxMemoEditorForm::bLinesEditorClick()
{
    std::vector<std::string> lines = memo_->OemLines();
    TprFormPtr<TprTxMemoLinesEditorForm> form = prCreateForm<TprTxMemoLinesEditorForm>(nullptr);
    if (!form->EditLines(Report(), lines))
        return;
    memo_->SetOemLines(lines);
    memo_->document()->setModified(true);
}

// ---- TprTxMemoLinesEditorForm ----

TprTxMemoLinesEditorForm::TprTxMemoLinesEditorForm(QWidget* parent) : TprForm(parent)
{
    setObjectName("TprTxMemoLinesEditorForm");
    setWindowTitle("DOS memo editor");
    SetBorderStyle(plat::bsSizeable);
    resize(540, 377);
    auto* layout = new QVBoxLayout(this);
    memo_ = new TprTxOEMMemo(this);
    memo_->setObjectName("Memo");
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(memo_, 1);
    auto* bottom = new QWidget(this);
    bottom->setObjectName("PBottom");
    bottom->setFixedHeight(136);
    auto* bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    grid_ = new TprTxCharGrid(bottom);
    grid_->setObjectName("SG");
    grid_->setFixedWidth(16 * TprTxCharGrid::kCellSize + 24);
    grid_->installEventFilter(this);
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { InsertSelectedChar(); });
    bottomLayout->addWidget(grid_);
    auto* buttons = new QVBoxLayout;
    auto* expression = prGlyphButton(new QPushButton(bottom), "bExpression", "OPEN", "Expression...", "Expression builder");
    auto* paste = prGlyphButton(new QPushButton(bottom), "bPasteSymbol", "PASTE", "Insert symbol", "Insert symbol");
    connect(expression, &QPushButton::clicked, this, [this] { bExpressionClick(); });
    connect(paste, &QPushButton::clicked, this, [this] { InsertSelectedChar(); });
    buttons->addWidget(expression);
    buttons->addWidget(paste);
    buttons->addStretch(1);
    bottomLayout->addLayout(buttons);
    bottomLayout->addStretch(1);
    auto* okCancel = new QVBoxLayout;
    bottomLayout->addLayout(okCancel);
    prAddOkCancelButtons(this, okCancel);
    findChild<QDialogButtonBox*>()->setOrientation(Qt::Vertical);
    okCancel->addStretch(1);
    layout->addWidget(bottom);
}

bool TprTxMemoLinesEditorForm::EditLines(TprTxReport* report, std::vector<std::string>& lines)
{
    report_ = report;
    memo_->SetReport(report);
    grid_->CharsetOfFont(prTxReportCharset(report));
    memo_->SetOemLines(lines);
    memo_->setFocus();
    if (ShowModal() != plat::mrOk)
        return false;
    lines = memo_->OemLines();
    return true;
}

void TprTxMemoLinesEditorForm::InsertSelectedChar()
{
    // The code as it is: not recoded like a typed character.
    const auto code = static_cast<unsigned char>(grid_->SelectedChar());
    memo_->insertPlainText(QString(prTxScreenChar(code, memo_->Charset())));
}

void TprTxMemoLinesEditorForm::bExpressionClick()
{
    InsertExpressionInto(memo_, report_);
}

bool TprTxMemoLinesEditorForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
            InsertSelectedChar();
            return true;
        }
        const QString text = key->text();
        if (!text.isEmpty() && text.at(0).isPrint() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // Typed in the grid as if typed in the memo: recoded.
            QKeyEvent copy(QEvent::KeyPress, key->key(), key->modifiers(), text);
            QApplication::sendEvent(memo_, &copy);
            return true;
        }
    }
    return TprForm::eventFilter(watched, event);
}

// ---- registration ----

void prRegisterTxMemoEditor()
{
    prRegisterPropsForm("TprTxMemoEditorForm", [](QWidget* parent, TprCustomDesignerPanel* panel) {
        return std::unique_ptr<TprPropsForm>(new TprTxMemoEditorForm(parent, panel));
    });
}

} // namespace auxreport
