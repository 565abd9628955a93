#include "report/designer/code/code_completion.h"

#include <QKeyEvent>
#include <algorithm>
#include <cstdint>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "platform/rtl/sysutils.h"
#include "report/designer/controls/popup_form.h"

namespace report {

namespace {

bool CompletionNameChar(char c)
{
    return c == ' ' || c == '.' || c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
           (c >= 'a' && c <= 'z');
}

bool CompletionWordChar(char c)
{
    return c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           static_cast<unsigned char>(c) >= 128;
}

size_t CompletionNameLength(const std::string& item)
{
    size_t n = item.empty() ? 0 : 1;
    while (n < item.size() && CompletionWordChar(item[n]))
        ++n;
    return n;
}

// Kind word, name in bold, then the rest of the item text.
class TCompletionDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(option.rect, option.palette.color(selected ? QPalette::Highlight : QPalette::Base));
        const std::string text = index.data().toString().toStdString();
        const int kind = index.data(Qt::UserRole).toInt();
        const bool constructor = text.find("Constructor") != std::string::npos;
        static const char* const kinds[] = {"var", "property", "procedure", "function"};
        const char* word = constructor ? "constructor" : kinds[std::clamp(kind, 0, 3)];
        QFont font = option.font;
        painter->setFont(font);
        const QColor kindColour = (constructor || kind >= 2) ? QColor(255, 0, 255) : QColor(0, 0, 255);
        painter->setPen(selected ? QColor(Qt::white) : kindColour);
        const QRect r = option.rect.adjusted(2, 2, 0, 0);
        painter->drawText(r, Qt::AlignLeft | Qt::AlignTop, word);
        const int nameLeft = r.left() + QFontMetrics(font).horizontalAdvance("constructor") + 6;
        const size_t nameLength = CompletionNameLength(text);
        std::string rest = text.substr(nameLength, 255);
        if (const size_t cut = rest.find(": Constructor"); cut != std::string::npos)
            rest.resize(cut);
        QFont bold = font;
        bold.setBold(true);
        painter->setFont(bold);
        painter->setPen(selected ? QColor(Qt::white) : QColor(Qt::black));
        const QString name = QString::fromStdString(text.substr(0, nameLength));
        painter->drawText(QRect(nameLeft, r.top(), r.width(), r.height()), Qt::AlignLeft | Qt::AlignTop, name);
        painter->setFont(font);
        painter->drawText(QRect(nameLeft + QFontMetrics(bold).horizontalAdvance(name), r.top(), r.width(), r.height()),
                          Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(rest));
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(size.height() + 2);
        return size;
    }
};

// The list closes the popup on Escape and picks on Enter.
class TCompletionList : public QListWidget {
public:
    TCompletionList(QWidget* parent, std::function<void()> pick) : QListWidget(parent), pick_(std::move(pick)) {}

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            pick_();
            return;
        }
        if (event->key() == Qt::Key_Escape) {
            window()->close();
            return;
        }
        QListWidget::keyPressEvent(event);
    }

private:
    std::function<void()> pick_;
};

} // namespace

std::string frxCompletionScanText(const std::string& lineText, int caretX)
{
    const std::string s = plat::Trim(lineText.substr(0, static_cast<size_t>(std::max(caretX, 0))));
    std::string result;
    bool single = false, dbl = false;
    int level = 0;
    for (int i = static_cast<int>(s.size()) - 2; i >= 0; --i) {
        const char c = s[i];
        if (c == '\'' && !dbl) {
            single = !single;
        } else if (c == '"' && !single) {
            dbl = !dbl;
        } else if (!single && !dbl && (c == ')' || c == ']')) {
            ++level;
        } else if (!single && !dbl && (c == '(' || c == '[')) {
            --level;
        } else if (single || dbl || level != 0) {
            continue;
        } else if (CompletionNameChar(c)) {
            result.insert(result.begin(), c);
        } else {
            break;
        }
    }
    return result;
}

std::string frxCompletionInsertText(const std::string& item, int& caretBack)
{
    const size_t n = CompletionNameLength(item);
    caretBack = 0;
    std::string text = item.substr(0, n);
    if (n < item.size() && item[n] == '(') {
        text += "()";
        caretBack = 1;
    }
    return text;
}

TfrxPopupForm* frxShowCompletionPopup(const plat::TStrings& items, const QPoint& screenPoint,
                                      std::function<void(const std::string&)> onPick)
{
    auto* popup = new TfrxPopupForm();
    auto* layout = new QVBoxLayout(popup);
    layout->setContentsMargins(0, 0, 0, 0);
    auto pick = [popup, onPick] {
        auto* list = popup->findChild<QListWidget*>("CompletionList");
        if (list && list->currentItem())
            onPick(list->currentItem()->text().toStdString());
        popup->close();
    };
    auto* list = new TCompletionList(popup, pick);
    list->setObjectName("CompletionList");
    list->setFrameShape(QFrame::NoFrame);
    list->setItemDelegate(new TCompletionDelegate(list));
    list->setSortingEnabled(true);
    for (int i = 0; i < items.Count(); ++i) {
        auto* item = new QListWidgetItem(QString::fromStdString(items.Get(i)), list);
        item->setData(Qt::UserRole, static_cast<int>(reinterpret_cast<intptr_t>(items.GetObject(i))));
    }
    list->setCurrentRow(0);
    QObject::connect(list, &QListWidget::itemDoubleClicked, popup, pick);
    layout->addWidget(list);
    popup->SetBounds(screenPoint.x(), screenPoint.y(), 300, 100);
    popup->show();
    list->setFocus();
    return popup;
}

} // namespace report
