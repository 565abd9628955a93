#pragma once
// The font box: every font family of the screen with its kind (a glyph for scalable and device
// fonts), a pop-up that shows the highlighted family in its own face, and the five fonts chosen
// last at the top of the list, kept in the settings store under MRURegKey as "Font0".."Font4"
// with their kinds "FontType0".."FontType4".
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "report/core/controls/combo_box.h"

class QLabel;

namespace report {

// Font kinds, as the item's data: raster, device and scalable (TrueType) fonts.
enum : int { frxRasterFont = 1, frxDeviceFont = 2, frxTrueTypeFont = 4 };

// The pop-up that shows a family name in its own face (200 x 50).
class TfrxFontPreview : public QWidget {
    Q_OBJECT

public:
    explicit TfrxFontPreview(QWidget* owner);
    void ShowFont(const QString& family);
    QLabel* Panel() const { return panel_; }

private:
    QLabel* panel_;
};

class TfrxFontComboBox : public TfrxCustomComboBox {
    Q_OBJECT
    Q_PROPERTY(QString MRURegKey READ QMRURegKey WRITE SetQMRURegKey)
    Q_PROPERTY(bool ShowMRU READ ShowMRU WRITE SetShowMRU)

public:
    static constexpr const char* kDefaultMRURegKey = "\\Software\\Zizo Davedav\\MRUFont";

    explicit TfrxFontComboBox(QWidget* parent = nullptr);
    ~TfrxFontComboBox() override;

    // Fills the list (after the box is set up, and again when the system's fonts change).
    void AfterLoad() { Populate(); }
    virtual void Populate();

    const std::string& MRURegKey() const { return mruRegKey_; }
    // An empty key restores the default.
    void SetMRURegKey(const std::string& key);
    QString QMRURegKey() const { return QString::fromStdString(mruRegKey_); }
    void SetQMRURegKey(const QString& key) { SetMRURegKey(key.toStdString()); }
    bool ShowMRU() const { return showMRU_; }
    void SetShowMRU(bool v) { showMRU_ = v; }
    // Index of the last recently used font at the top of the list; -1 for none.
    int LastMRUIndex() const { return lastMRU_; }
    int FontKind(int index) const;
    TfrxFontPreview* Preview() const { return preview_.get(); }

    // A font chosen from the list (what closing the list on an item does).
    void ChooseItem(int index);

    void showPopup() override;
    void hidePopup() override;

    // The box's own click event (not fired while the list is refilled).
    std::function<void(TfrxFontComboBox& sender)> OnClick;

    // The kind glyphs (scalable and device fonts), 12 x 12 with a see-through background.
    static const QImage& TrueTypeGlyph();
    static const QImage& DeviceGlyph();
    static const QImage* GlyphOfKind(int kind);

protected:
    void PaintImageArea(QPainter& painter, int index, const QRect& rect) override;
    bool event(QEvent* event) override;

private:
    class ItemDelegate;
    void WriteMRU();

    std::unique_ptr<TfrxFontPreview> preview_;
    std::string mruRegKey_ = kDefaultMRURegKey;
    bool updating_ = false;
    bool showMRU_ = true;
    int lastMRU_ = -1;
};

} // namespace report
