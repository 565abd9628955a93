#pragma once
// TfrxComboEdit: an edit with a small button at its right end (the button's click focuses the
// edit and fires OnButtonClick). Enter and Escape go on to the window, so they reach its default
// and cancel buttons.
#include <QComboBox>
#include <QIcon>
#include <functional>

class QFrame;
class QToolButton;

namespace report {

class TfrxComboEdit : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(bool ButtonEnabled READ ButtonEnabled WRITE SetButtonEnabled)
    Q_PROPERTY(QString ButtonHint READ ButtonHint WRITE SetButtonHint)
    Q_PROPERTY(QIcon Glyph READ Glyph WRITE SetGlyph)

public:
    explicit TfrxComboEdit(QWidget* parent = nullptr);
    ~TfrxComboEdit() override;

    bool ButtonEnabled() const { return buttonEnabled_; }
    void SetButtonEnabled(bool v);
    QString ButtonHint() const;
    void SetButtonHint(const QString& hint);
    QIcon Glyph() const;
    void SetGlyph(const QIcon& glyph);
    QToolButton* Button() const { return button_; }

    std::function<void(TfrxComboEdit& sender)> OnButtonClick;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void PlaceParts();

    QFrame* panel_;
    QToolButton* button_;
    bool buttonEnabled_ = true;
};

} // namespace report
