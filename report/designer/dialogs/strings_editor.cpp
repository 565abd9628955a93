#include "report/designer/dialogs/strings_editor.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/rtl/stringlist.h"
#include "report/core/resources/frx_res.h"

namespace report {

TfrxStringsEditorForm::TfrxStringsEditorForm(TfrxCustomDesigner* designer) : TfrxEditorForm(designer)
{
    SetName("frxStringsEditorForm");
    SetBorderStyle(plat::bsSizeable);
    SetPosition(plat::poScreenCenter);
    SetCaption(frxGetResText(4800));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ToolBar = new QToolBar(this);
    ToolBar->setObjectName("ToolBar");
    auto addButton = [this](const char* name, int image, int hint) {
        auto* button = new QToolButton(ToolBar);
        button->setObjectName(name);
        button->setIcon(frxDesignerButtonIcon(image));
        button->setToolTip(frxDesignerText(hint));
        button->setAutoRaise(true);
        ToolBar->addWidget(button);
        return button;
    };
    CancelB = addButton("CancelB", 55, 2);
    OkB = addButton("OkB", 56, 1);
    layout->addWidget(ToolBar);
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName("Memo");
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo->installEventFilter(this);
    layout->addWidget(Memo, 1);
    resize(400, 300);

    connect(OkB, &QToolButton::clicked, this, [this] { SetModalResult(plat::mrOk); });
    connect(CancelB, &QToolButton::clicked, this, [this] { SetModalResult(plat::mrCancel); });
}

void TfrxStringsEditorForm::SetLines(const plat::TStrings& lines)
{
    QStringList text;
    for (int i = 0; i < lines.Count(); ++i)
        text << QString::fromStdString(lines.Strings(i));
    Memo->setPlainText(text.join('\n'));
}

void TfrxStringsEditorForm::GetLines(plat::TStrings& lines) const
{
    lines.Clear();
    const QString text = Memo->toPlainText();
    if (text.isEmpty())
        return;
    for (const QString& line : text.split('\n'))
        lines.Add(line.toStdString());
}

bool TfrxStringsEditorForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Memo && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && mods == Qt::ControlModifier) {
            SetModalResult(plat::mrOk);
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            SetModalResult(plat::mrCancel);
            return true;
        }
    }
    return TfrxEditorForm::eventFilter(watched, event);
}

} // namespace report
