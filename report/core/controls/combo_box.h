#pragma once
// The flat combo boxes of the report library: an editable drop-down drawn flat (a one-pixel
// frame, a narrow button with a small arrow, highlighted while the mouse is over it, the edit
// has the focus or the list is open), whose list may be wider than the box and opens upwards
// when there is no room below it.
#include <QComboBox>

#include "platform/graphics/colors.h"

namespace report {

// Mixes two colours: percent parts of c1 and the rest of c2 (base 100, or 1000 for a percent
// of 100 and more), each channel rounded; system colours are resolved first.
plat::TColor frxBlend(plat::TColor c1, plat::TColor c2, int percent);

class TfrxCustomComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit TfrxCustomComboBox(QWidget* parent = nullptr);
    ~TfrxCustomComboBox() override;

    int ListWidth() const { return listWidth_; }
    // 0: as wide as the box.
    void SetListWidth(int v) { listWidth_ = v; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v);
    int ImageIndent() const { return imageIndent_; }
    void SetImageIndent(int v);
    int ButtonWidth() const { return buttonWidth_; }
    // Whether the list opened upwards the last time it was shown.
    bool DropsUpward() const { return dropsUpward_; }
    bool DroppedDown() const { return droppedDown_; }
    // The height of the open list: DropDownCount (or fewer) items, or one item when empty.
    int DropDownHeight() const;
    // 0 plain, 1 hot, 2 pressed (list open).
    int ButtonState() const;

    void showPopup() override;
    void hidePopup() override;

signals:
    void DroppedDownChanged(bool dropped);

protected:
    // Paints the area left of the text (ImageIndent wide); filled with the window colour here.
    virtual void PaintImageArea(QPainter& painter, int index, const QRect& rect);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Hot() const;
    void PlaceEdit();
    void UpdateItemHeight();
    void PaintFrame(QPainter& painter, bool hot);
    void PaintButton(QPainter& painter, int state);
    void PaintArrow(QPainter& painter, plat::TColor colour);
    QRect ButtonRect() const;
    // Mouse events of the open list; true when the event is done with.
    bool ListMouseEvent(QWidget* list, QEvent* event);

    int buttonWidth_ = 11;
    bool mouseInside_ = false;
    bool dropsUpward_ = false;
    bool droppedDown_ = false;
    bool readOnly_ = false;
    int imageIndent_ = 0;
    int listWidth_ = 0;
    int itemHeight_ = 0;
    bool releaseOpened_ = false;    // the list was opened by a press whose release is still to come
    quint64 closingPress_ = 0;      // the time of the press on the button that closed the list
};

class TfrxComboBox : public TfrxCustomComboBox {
    Q_OBJECT
    Q_PROPERTY(int ListWidth READ ListWidth WRITE SetListWidth)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(int ItemIndex READ currentIndex WRITE setCurrentIndex)

public:
    using TfrxCustomComboBox::TfrxCustomComboBox;
};

} // namespace report
