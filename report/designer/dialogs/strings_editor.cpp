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
    Setup("frxStringsEditorForm", 4800, plat::bsSizeable);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ToolBar = new QToolBar(this);
    ToolBar->setObjectName("ToolBar");
    CancelToolB = frxAddToolButton(ToolBar, "CancelB", 55, 2);
    OkToolB = frxAddToolButton(ToolBar, "OkB", 56, 1);
    layout->addWidget(ToolBar);
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName("Memo");
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo->installEventFilter(this);
    layout->addWidget(Memo, 1);
    resize(400, 300);

    connect(OkToolB, &QToolButton::clicked, this, [this] { SetModalResult(plat::mrOk); });
    connect(CancelToolB, &QToolButton::clicked, this, [this] { SetModalResult(plat::mrCancel); });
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
    if (watched == Memo && HandleCloseKeys(event))
        return true;
    return TfrxEditorForm::eventFilter(watched, event);
}

} // namespace report
