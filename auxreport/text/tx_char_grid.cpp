#include "auxreport/text/tx_char_grid.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

#include "auxreport/text/tx_fixed_font.h"

namespace auxreport {

namespace {

// Draws the cell's character alone, centred, in the OEM cell font.
class TCharCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& palette = option.palette;
        painter->fillRect(option.rect, selected ? palette.highlight() : palette.base());
        static const QFont font = prTxCreateOEMFont(TprFixedFont::kDefaultName, 14);
        painter->setFont(font);
        painter->setPen(selected ? palette.highlightedText().color() : palette.text().color());
        const int code = index.row() * 16 + index.column();
        painter->drawText(option.rect, Qt::AlignCenter | Qt::TextSingleLine,
                          QString(prTxScreenChar(static_cast<unsigned char>(code), OEM_CHARSET)));
        if (option.state & QStyle::State_HasFocus) {
            painter->setPen(QPen(palette.text().color(), 1, Qt::DotLine));
            painter->drawRect(option.rect.adjusted(1, 1, -2, -2));
        }
    }
};

} // namespace

TprTxCharGrid::TprTxCharGrid(QWidget* parent) : QTableWidget(16, 16, parent)
{
    setObjectName("TprTxCharGrid");
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setDefaultSectionSize(kCellSize);
    verticalHeader()->setDefaultSectionSize(kCellSize);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setItemDelegate(new TCharCellDelegate(this));
    setCurrentCell(0, 0);
}

int TprTxCharGrid::SelectedChar() const
{
    return std::max(0, currentRow()) * 16 + std::max(0, currentColumn());
}

void TprTxCharGrid::SetSelectedChar(int code)
{
    code &= 255;
    setCurrentCell(code / 16, code % 16);
}

} // namespace auxreport
