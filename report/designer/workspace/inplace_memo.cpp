#include "report/designer/workspace/inplace_memo.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <algorithm>
#include <cstdlib>

#include "report/designer/workspace/workspace.h"

namespace report {

TInplaceMemo::TInplaceMemo(TfrxDesignerWorkspace* workspace) : TUnicodeMemo(workspace), workspace_(workspace)
{
    setObjectName("InplaceMemo");
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    document()->setDocumentMargin(1);
    hide();
    connect(this, &QPlainTextEdit::textChanged, this, [this] { Grow(); });
}

void TInplaceMemo::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        workspace_->EndEdit(false);
        return;
    }
    TUnicodeMemo::keyPressEvent(event);
}

void TInplaceMemo::mousePressEvent(QMouseEvent*)
{
    workspace_->EndEdit(true);
}

void TInplaceMemo::Grow()
{
    if (!isVisible())
        return;
    const QStringList lines = toPlainText().split(QLatin1Char('\n'));
    const int h = std::abs(fontHeight_);
    const int high = static_cast<int>(lines.size()) * (3 + h) + 4;
    if (high > height() + h)
        resize(width(), high);
    const QFontMetrics metrics(font());
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    if (widest + 6 > width())
        resize(widest + 6, height());
}

} // namespace report
