#include "report/core/controls/font_combo_box.h"

#include <QAbstractItemView>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/rtl/exceptions.h"
#include "platform/settings/registry.h"

namespace report {

namespace {

constexpr int kMRUSlots = 5;
constexpr int kKindRole = Qt::UserRole + 1;
constexpr int kNoGlyphWidth = 15;

QImage MakeGlyph(bool trueType)
{
    QImage glyph(12, 12, QImage::Format_ARGB32);
    glyph.fill(Qt::transparent);
    QPainter p(&glyph);
    if (trueType) {
        // Two overlapping letters T, grey behind black.
        p.setPen(QColor(128, 128, 128));
        p.drawLine(0, 0, 6, 0);
        p.drawLine(3, 0, 3, 7);
        p.setPen(Qt::black);
        p.drawLine(4, 3, 11, 3);
        p.drawLine(7, 3, 7, 11);
    } else {
        // A small printer.
        p.setPen(Qt::black);
        p.drawRect(0, 4, 11, 5);
        p.drawRect(2, 0, 7, 4);
        p.fillRect(2, 9, 8, 3, Qt::white);
        p.drawRect(2, 9, 7, 2);
    }
    return glyph;
}

} // namespace

// --- the preview pop-up ------------------------------------------------------------------------

TfrxFontPreview::TfrxFontPreview(QWidget* owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setObjectName("frxFontPreview");
    resize(200, 50);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    panel_ = new QLabel(this);
    panel_->setObjectName("Panel");
    panel_->setAlignment(Qt::AlignCenter);
    panel_->setFrameStyle(QFrame::Box | QFrame::Plain);
    panel_->setAutoFillBackground(true);
    QPalette colours = panel_->palette();
    colours.setColor(QPalette::Window, plat::ToQColor(plat::clWindow));
    colours.setColor(QPalette::WindowText, plat::ToQColor(plat::clWindowText));
    panel_->setPalette(colours);
    layout->addWidget(panel_);
    hide();
}

void TfrxFontPreview::ShowFont(const QString& family)
{
    QFont face(family);
    face.setPointSize(18);
    panel_->setFont(face);
    panel_->setText(family);
}

// --- items ------------------------------------------------------------------------------------------

class TfrxFontComboBox::ItemDelegate : public QStyledItemDelegate {
public:
    explicit ItemDelegate(TfrxFontComboBox* box) : QStyledItemDelegate(box), box_(box) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect r = option.rect;
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& colours = option.palette;
        painter->fillRect(r, selected ? colours.color(QPalette::Highlight) : colours.color(QPalette::Base));
        const QImage* glyph = GlyphOfKind(index.data(kKindRole).toInt());
        if (glyph)
            painter->drawImage(r.left() + 1, r.top() + (r.height() - glyph->height()) / 2, *glyph);
        const int textLeft = r.left() + (glyph ? glyph->width() : kNoGlyphWidth) + 2;
        painter->setPen(selected ? colours.color(QPalette::HighlightedText) : colours.color(QPalette::Text));
        painter->setFont(box_->font());
        painter->drawText(QRect(textLeft, r.top(), r.right() - textLeft, r.height()),
                          Qt::AlignVCenter | Qt::TextSingleLine, index.data(Qt::DisplayRole).toString());
        // The recently used fonts are set off from the others by a line.
        const int last = box_->LastMRUIndex();
        painter->setPen(plat::ToQColor(plat::clBtnShadow));
        if (last >= 0 && index.row() == last)
            painter->drawLine(r.left(), r.bottom() - 1, r.right(), r.bottom() - 1);
        if (last >= 0 && index.row() == last + 1)
            painter->drawLine(r.left(), r.top(), r.right(), r.top());
    }

private:
    TfrxFontComboBox* box_;
};

// --- the box -----------------------------------------------------------------------------------------

TfrxFontComboBox::TfrxFontComboBox(QWidget* parent) : TfrxCustomComboBox(parent)
{
    preview_ = std::make_unique<TfrxFontPreview>(this);
    setMaxVisibleItems(12);
    resize(150, height());
    SetImageIndent(16);
    SetReadOnly(true);
    view()->setItemDelegate(new ItemDelegate(this));
    connect(this, &QComboBox::highlighted, this, [this](int index) {
        if (index >= 0)
            preview_->ShowFont(itemText(index));
    });
    connect(this, QOverload<int>::of(&QComboBox::activated), this, [this](int index) { ChooseItem(index); });
}

TfrxFontComboBox::~TfrxFontComboBox() = default;

const QImage& TfrxFontComboBox::TrueTypeGlyph()
{
    static const QImage glyph = MakeGlyph(true);
    return glyph;
}

const QImage& TfrxFontComboBox::DeviceGlyph()
{
    static const QImage glyph = MakeGlyph(false);
    return glyph;
}

const QImage* TfrxFontComboBox::GlyphOfKind(int kind)
{
    if (kind & frxTrueTypeFont)
        return &TrueTypeGlyph();
    if (kind & frxDeviceFont)
        return &DeviceGlyph();
    return nullptr;
}

void TfrxFontComboBox::SetMRURegKey(const std::string& key)
{
    mruRegKey_ = key.empty() ? kDefaultMRURegKey : key;
}

int TfrxFontComboBox::FontKind(int index) const
{
    return itemData(index, kKindRole).toInt();
}

void TfrxFontComboBox::Populate()
{
    updating_ = true;
    const QString text = currentText();
    clear();

    // Every family once, sorted as the system sorts names (letter case ignored).
    QStringList families;
    for (const QString& family : QFontDatabase::families()) {
        const QString name = family.left(31);
        if (!families.contains(name, Qt::CaseInsensitive))
            families.append(name);
    }
    std::sort(families.begin(), families.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (const QString& family : families) {
        const int kind = QFontDatabase::isSmoothlyScalable(family) ? frxTrueTypeFont : frxRasterFont;
        addItem(family);
        setItemData(count() - 1, kind, kKindRole);
    }

    if (showMRU_) {
        lastMRU_ = -1;
        try {
            plat::TRegistry registry;
            if (registry.OpenKey(mruRegKey_, true)) {
                for (int n = kMRUSlots - 1; n >= 0; --n) {
                    const std::string slot = std::to_string(n);
                    const QString name = QString::fromStdString(registry.ReadString("Font" + slot));
                    if (!name.isEmpty() && families.contains(name, Qt::CaseInsensitive)) {
                        const int kind = registry.ValueExists("FontType" + slot)
                                             ? registry.ReadInteger("FontType" + slot)
                                             : 0;
                        insertItem(0, name);
                        setItemData(0, kind, kKindRole);
                        ++lastMRU_;
                    } else {
                        registry.WriteString("Font" + slot, "");
                        registry.WriteInteger("FontType" + slot, 0);
                    }
                }
            }
        } catch (const plat::Exception&) {
            // Without a usable settings store the list simply has no recent fonts.
        }
    }
    const int at = findText(text);
    setCurrentIndex(at >= 0 ? at : 0);
    updating_ = false;
}

void TfrxFontComboBox::ChooseItem(int index)
{
    preview_->hide();
    if (index <= 0) {
        if (index == 0 && OnClick && !updating_)
            OnClick(*this);
        return;
    }
    if (showMRU_) {
        const QString name = itemText(index);
        const int kind = FontKind(index);
        const int first = findText(name);
        if (first > lastMRU_) {
            insertItem(0, name);
            setItemData(0, kind, kKindRole);
            setCurrentIndex(0);
            if (lastMRU_ > kMRUSlots - 2)
                removeItem(kMRUSlots);
            else
                ++lastMRU_;
        } else {
            removeItem(first);
            insertItem(0, name);
            setItemData(0, kind, kKindRole);
            setCurrentIndex(0);
        }
        WriteMRU();
    }
    if (OnClick && !updating_)
        OnClick(*this);
}

void TfrxFontComboBox::WriteMRU()
{
    try {
        plat::TRegistry registry;
        if (!registry.OpenKey(mruRegKey_, true))
            return;
        for (int n = 0; n < kMRUSlots; ++n) {
            const std::string slot = std::to_string(n);
            const bool used = n <= lastMRU_;
            registry.WriteString("Font" + slot, used ? itemText(n).toStdString() : std::string());
            registry.WriteInteger("FontType" + slot, used ? FontKind(n) : 0);
        }
    } catch (const plat::Exception&) {
        // The list keeps its order; only remembering it failed.
    }
}

void TfrxFontComboBox::showPopup()
{
    TfrxCustomComboBox::showPopup();
    if (currentIndex() < kMRUSlots)
        view()->setCurrentIndex(model()->index(0, 0));
    const QPoint corner = mapToGlobal(QPoint(width() + 1, height()));
    int x = corner.x();
    int y = corner.y();
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    if (shown && x + preview_->width() > shown->geometry().right())
        x = mapToGlobal(QPoint(0, 0)).x() - 1 - preview_->width();
    if (DropsUpward())
        y = mapToGlobal(QPoint(0, 0)).y() - preview_->height();
    preview_->move(x, y);
    if (currentIndex() >= 0)
        preview_->ShowFont(currentText());
    preview_->show();
}

void TfrxFontComboBox::hidePopup()
{
    preview_->hide();
    TfrxCustomComboBox::hidePopup();
}

void TfrxFontComboBox::PaintImageArea(QPainter& painter, int index, const QRect& rect)
{
    TfrxCustomComboBox::PaintImageArea(painter, index, rect);
    const int at = findText(currentText());
    if (at < 0)
        return;
    if (const QImage* glyph = GlyphOfKind(FontKind(at)))
        painter.drawImage(rect.left(), rect.top() + (rect.height() - glyph->height()) / 2, *glyph);
}

bool TfrxFontComboBox::event(QEvent* event)
{
    if (event->type() == QEvent::ApplicationFontChange)
        Populate();
    return TfrxCustomComboBox::event(event);
}

} // namespace report
