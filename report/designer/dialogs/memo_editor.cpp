#include "report/designer/dialogs/memo_editor.h"

#include <QHBoxLayout>
#include <algorithm>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/rtl/inifiles.h"
#include "platform/rtl/sysutils.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/report.h"
#include "report/core/model/services.h"
#include "report/core/model/views/highlight.h"
#include "report/core/resources/frx_res.h"
#include "report/designer/controls/unicode_memo.h"
#include "report/designer/dialogs/form_position.h"
#include "report/designer/dialogs/format_editor.h"
#include "report/designer/dialogs/highlight_editor.h"
#include "report/designer/dialogs/sys_memo_editor.h"

namespace report {

namespace {

const char* const kMemoEditorSection = "Form4.TfrxMemoEditorForm";

// The tag of a display format for the text: " #n", " #d" or " #b" and the format string; empty
// for text.
std::string FormattingTag(const TfrxFormat& format)
{
    switch (format.Kind()) {
    case TfrxFormat::fkNumeric: {
        const char separator =
            format.DecimalSeparator.empty() ? plat::FormatSettings().DecimalSeparator : format.DecimalSeparator[0];
        std::string text = format.FormatStr;
        for (char& c : text)
            if (c == ',' || c == '-' || c == '.')
                c = separator;
        return " #n" + text;
    }
    case TfrxFormat::fkDateTime:
        return " #d" + format.FormatStr;
    case TfrxFormat::fkBoolean:
        return " #b" + format.FormatStr;
    default:
        return {};
    }
}

} // namespace

TfrxMemoEditorForm::TfrxMemoEditorForm(TfrxCustomDesigner* designer, TfrxCustomMemoView* memo)
    : TfrxEditorForm(designer), memo_(memo)
{
    Setup("frxMemoEditorForm", 3900, plat::bsSizeable);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(8);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName("PageControl");
    TextTS = new QWidget(PageControl);
    TextTS->setObjectName("TextTS");
    FormatTS = new QWidget(PageControl);
    FormatTS->setObjectName("FormatTS");
    HighlightTS = new QWidget(PageControl);
    HighlightTS->setObjectName("HighlightTS");
    PageControl->addTab(TextTS, frxDesignerText(3905));
    PageControl->addTab(FormatTS, frxDesignerText(3906));
    PageControl->addTab(HighlightTS, frxDesignerText(3907));
    layout->addWidget(PageControl, 1);

    auto* textLayout = new QVBoxLayout(TextTS);
    textLayout->setContentsMargins(0, 0, 0, 0);
    TextTB = new QToolBar(TextTS);
    TextTB->setObjectName("TextTB");
    ExprB = frxAddToolButton(TextTB, "ExprB", 85, 3901);
    AggregateB = frxAddToolButton(TextTB, "AggregateB", 86, 3902);
    LocalFormatB = frxAddToolButton(TextTB, "LocalFormatB", 88, 3903);
    WordWrapB = frxAddToolButton(TextTB, "WordWrapB", 89, 3904, true);
    textLayout->addWidget(TextTB);
    MemoBox = new TUnicodeMemo(TextTS);
    MemoBox->setObjectName("MemoBox");
    MemoBox->installEventFilter(this);
    textLayout->addWidget(MemoBox, 1);

    layout->addLayout(OkCancelRow(OkB, CancelB));
    resize(338, 372);

    connect(ExprB, &QToolButton::clicked, this, [this] { InsertExpression(); });
    connect(AggregateB, &QToolButton::clicked, this, [this] { InsertAggregate(); });
    connect(LocalFormatB, &QToolButton::clicked, this, [this] { InsertFormatting(); });
    connect(WordWrapB, &QToolButton::toggled, this, [this] { ApplyWordWrap(); });
}

TfrxMemoEditorForm::~TfrxMemoEditorForm() = default;

void TfrxMemoEditorForm::FormShow()
{
    formatEditor_ = std::make_unique<TfrxFormatEditorForm>(Designer());
    formatEditor_->Format().Assign(*memo_->DisplayFormat());
    formatEditor_->EmbedInto(FormatTS);
    highlightEditor_ = std::make_unique<TfrxHighlightEditorForm>(Designer(), memo_);
    highlightEditor_->EmbedInto(HighlightTS);

    frxRestoreFormPosition(*this, Report(), kMemoEditorSection);
    if (TfrxReport* report = Report())
        WordWrapB->setChecked(report->GetIniFile()->ReadBool(kMemoEditorSection, "WordWrap", false));
    ApplyWordWrap();

    TfrxCustomDesigner* designer = Designer();
    if (!designer || designer->UseObjectFont()) {
        plat::TFont font;
        font.Assign(*memo_->Font());
        font.SetColor(plat::clBlack);
        MemoBox->setFont(font.ToQFont());
    } else {
        plat::TFont font;
        font.SetName(designer->MemoFontName());
        font.SetSize(designer->MemoFontSize());
        MemoBox->setFont(font.ToQFont());
    }

    // The text stays wide whatever the font's character set: nothing is narrowed.
    SetWideText(*MemoBox, memo_->Text());
    MemoBox->setFocus();
    MemoBox->moveCursor(QTextCursor::Start);
    MemoBox->ensureCursorVisible();
}

void TfrxMemoEditorForm::ApplyWordWrap()
{
    const bool wrap = WordWrapB->isChecked();
    MemoBox->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    MemoBox->setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    MemoBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void TfrxMemoEditorForm::ReplaceSelection(const std::u16string& text)
{
    MemoBox->textCursor().insertText(QString::fromStdU16String(text));
}

void TfrxMemoEditorForm::InsertExpression()
{
    std::string expression = Designer() ? Designer()->EditExpressionText({}) : std::string();
    if (expression.empty())
        return;
    const std::string& delimiters = memo_->ExpressionDelimiters;
    const size_t comma = delimiters.find(',');
    const std::string open = delimiters.substr(0, comma);
    const std::string close = comma == std::string::npos ? std::string() : delimiters.substr(comma + 1);
    if (expression.size() >= 2 && expression.front() == '<' && expression.back() == '>' &&
        std::count(expression.begin(), expression.end(), '<') == 1)
        expression = expression.substr(1, expression.size() - 2);
    ReplaceSelection(QString::fromStdString(open + expression + close).toStdU16String());
}

void TfrxMemoEditorForm::InsertAggregate()
{
    TfrxSysMemoEditorForm editor(Designer());
    editor.SetAggregateOnly(true);
    if (editor.Execute())
        ReplaceSelection(QString::fromStdString(editor.Text()).toStdU16String());
}

void TfrxMemoEditorForm::InsertFormatting()
{
    TfrxFormatEditorForm editor(Designer());
    if (!editor.Execute())
        return;
    const std::string tag = FormattingTag(editor.Format());
    if (tag.empty())
        return;
    QTextCursor cursor = MemoBox->textCursor();
    if (!cursor.hasSelection() && cursor.position() > 0 &&
        MemoBox->document()->characterAt(cursor.position() - 1) == QChar(']')) {
        cursor.movePosition(QTextCursor::Left);
        MemoBox->setTextCursor(cursor);
    }
    ReplaceSelection(QString::fromStdString(tag).toStdU16String());
}

bool TfrxMemoEditorForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != MemoBox)
        return TfrxEditorForm::eventFilter(watched, event);
    if (HandleCloseKeys(event))
        return true;
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_A && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
            MemoBox->selectAll();
            return true;
        }
    }
    return TfrxEditorForm::eventFilter(watched, event);
}

void TfrxMemoEditorForm::FormHide(int modalResult)
{
    frxSaveFormPosition(*this, Report(), kMemoEditorSection);
    if (TfrxReport* report = Report()) {
        std::unique_ptr<plat::TCustomIniFile> ini = report->GetIniFile();
        ini->WriteBool(kMemoEditorSection, "WordWrap", WordWrapB->isChecked());
        ini->UpdateFile();
    }
    text_ = GetWideText(*MemoBox);
    formatEditor_->HideStep(modalResult);
    if (modalResult == plat::mrOk)
        memo_->DisplayFormat()->Assign(formatEditor_->Format());
    highlightEditor_->HideStep(modalResult);
    formatEditor_.reset();
    highlightEditor_.reset();
}

} // namespace report
