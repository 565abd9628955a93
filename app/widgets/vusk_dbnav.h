#pragma once
// The record navigator of the register's windows: a panel docked at the bottom of a window with
// the frame TFR_DBNav (ten buttons, a message panel and a record counter). Bound to a data
// source it adds, edits, saves, cancels, deletes, moves and closes the window, follows the
// dataset between browse and edit mode (the buttons it shows and enables, the focus, a control
// enabled only while editing) and lets the window hook into every button through events.
#include <QFrame>
#include <QPointer>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/component/component.h"
#include "platform/data/datasource.h"
#include "platform/rtl/stringlist.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;

namespace plat {
class TForm;
}

namespace app {

enum TVuskNavBtn : int {
    navbADD = 0, navbUPDATE = 1, navbEDIT = 2, navbCANCEL = 3, navbDELETE = 4,
    navbEXIT = 5, navbFIRST = 6, navbPREV = 7, navbNEXT = 8, navbLAST = 9,
};
inline constexpr int kNavButtonCount = 10;

// A set of buttons: bit n stands for the button of value n.
using TVuskNavButtons = std::uint16_t;
constexpr TVuskNavButtons NavBit(TVuskNavBtn b) { return static_cast<TVuskNavButtons>(1u << b); }
inline constexpr TVuskNavButtons kAllNavButtons = 0x3FF;

// Browse and edit colours of the record counter.
inline constexpr QRgb kRecInfoBrowseColor = 0xFF64FFBE; // RGB(100, 255, 190)
inline constexpr QRgb kRecInfoEditColor = 0xFFFFD2D2;   // RGB(255, 210, 210)

// The question asked before a row is deleted.
inline constexpr const char* kDeleteQuestion = "Czy chcesz usunąć bieżącą pozycję ?";
inline constexpr const char* kDeleteQuestionTitle = "Potwierdzenie";

class TVusk_DBNav;

// A click handler several navigators can share; F is the navigator's owner form, DS the
// bound dataset (either may be null).
class TVusk_DBNavHandler : public plat::TComponent {
    Q_OBJECT
public:
    explicit TVusk_DBNavHandler(plat::TComponent* owner = nullptr) : plat::TComponent(owner) {}
    std::function<void(TVusk_DBNav* sender, TVuskNavBtn button, plat::TForm* F, plat::TDataSet* DS)>
        OnNavClick;
};

// The frame with the buttons, the message panel and the record counter.
class TFR_DBNav : public QFrame {
    Q_OBJECT
public:
    explicit TFR_DBNav(QWidget* parent = nullptr);

    // Shows, hides and enables the buttons for the mode, the allowed buttons and emptiness.
    void SetMode(bool inEdit);
    void SetButtons(TVuskNavButtons buttons);
    void SetEmpty(bool empty);
    void SetMessage(const std::string& text);
    void SetRecordInfo(const std::string& text);
    bool InEdit() const { return inEdit_; }
    bool Empty() const { return empty_; }

    // Lays out the buttons for the button panel's width.
    void BtnPanResize();
    // A click of a button: shows the button's message and passes the button on.
    void ButtonClick(TVuskNavBtn button);
    void miGetRecordCountClick();

    QPushButton* Button(TVuskNavBtn button) const { return buttons_[static_cast<size_t>(button)]; }
    static TVuskNavBtn ButtonOf(int index) { return static_cast<TVuskNavBtn>(index); }

    QWidget* BtnPan = nullptr;
    QFrame* StatusPan = nullptr;
    QLabel* MsgPan = nullptr;
    QFrame* RecPan = nullptr;
    QLabel* labRecInfo = nullptr;
    QMenu* PopupMenu = nullptr;
    QAction* miGetRecordCount = nullptr;

    std::function<void(TVuskNavBtn)> OnButton;   // set by the navigator
    std::function<void()> OnRecordCount;         // set by the navigator

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPushButton* MakeButton(TVuskNavBtn button, const char* name);
    // Alt + arrow on any button: prior, next, first or last, in browse mode.
    bool ButtonKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void LayOut();

    std::array<QPushButton*, kNavButtonCount> buttons_{};
    TVuskNavButtons allowed_ = kAllNavButtons;
    bool inEdit_ = false;
    bool empty_ = true;
};

class TVusk_DBNav : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QString Text READ QText WRITE SetQText)
    Q_PROPERTY(int Buttons READ Buttons WRITE SetButtons)
    Q_PROPERTY(bool ExitClose READ ExitClose WRITE SetExitClose)
    Q_PROPERTY(bool DoRefresh READ DoRefresh WRITE SetDoRefresh)

public:
    explicit TVusk_DBNav(QWidget* parent = nullptr);
    ~TVusk_DBNav() override;

    const std::string& Text() const { return text_; }
    void SetText(const std::string& text);
    TVuskNavButtons Buttons() const { return buttons_; }
    void SetButtons(int buttons);
    plat::TDataSource* DataSource() const { return source_; }
    void SetDataSource(plat::TDataSource* source);
    bool ExitClose() const { return exitClose_; }
    void SetExitClose(bool v) { exitClose_ = v; }
    bool DoRefresh() const { return doRefresh_; }
    void SetDoRefresh(bool v) { doRefresh_ = v; }
    QWidget* EditFocus() const { return editFocus_; }
    void SetEditFocus(QWidget* w) { editFocus_ = w; }
    QWidget* BrowseFocus() const { return browseFocus_; }
    void SetBrowseFocus(QWidget* w) { browseFocus_ = w; }
    QWidget* EditEnable() const { return editEnable_; }
    void SetEditEnable(QWidget* w) { editEnable_ = w; }
    TVusk_DBNavHandler* DBNavHandler() const { return handler_; }
    void SetDBNavHandler(TVusk_DBNavHandler* h) { handler_ = h; }
    // Lines "name=value" that replace the built-in captions and hints.
    const plat::TStringList& ButtonLabels() const { return labels_; }
    void SetButtonLabels(const plat::TStrings& lines);
    // The sixteen built-in lines, as a navigator placed on a window receives them.
    static void DefaultButtonLabels(plat::TStrings& lines);

    bool InEdit() const { return inEdit_; }
    TFR_DBNav* Frame() const { return frame_; }
    // The form the navigator sits on, or null.
    plat::TForm* OwnerForm() const;

    // Events.
    std::function<void(TVusk_DBNav* sender, TVuskNavBtn button, bool& cont)> OnBeforeClick;
    std::function<void(TVusk_DBNav* sender, TVuskNavBtn button)> OnClick;
    std::function<void(TVusk_DBNav* sender, TVuskNavBtn button)> OnAfterClick;
    std::function<void(TVusk_DBNav* sender, bool inEdit)> OnChangeState;
    std::function<void(TVusk_DBNav* sender, std::string& msgText, bool idle)> OnSetMsgText;

    // A button was pressed: the events, the handler or the default action. Errors of the
    // default action propagate to the caller.
    void ButtonClicked(TVuskNavBtn button);
    void DoDefaultAction(TVuskNavBtn button);
    // Reopens the dataset; keepPosition goes back to the row position it stood on.
    void RefreshDataSet(bool keepPosition);
    void RequestRecordCount();
    void ApplyButtonLabels();

    // Data link notices.
    void DataChanged();
    void ActiveChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Link;

    QString QText() const { return QString::fromStdString(text_); }
    void SetQText(const QString& s) { SetText(s.toStdString()); }
    plat::TDataSet* OpenDataSet() const;
    void UpdatePosition();
    void UpdateStateText();
    void SetEditMode(bool inEdit);
    void FocusOwnerForm();
    void RunDataAction(TVuskNavBtn button, plat::TDataSet& ds);
    void ConfirmAndDelete(plat::TDataSet& ds);
    void CancelQuietly();

    TFR_DBNav* frame_ = nullptr;
    std::unique_ptr<Link> link_;
    QPointer<plat::TDataSource> source_;
    QPointer<QWidget> editFocus_;
    QPointer<QWidget> browseFocus_;
    QPointer<QWidget> editEnable_;
    QPointer<TVusk_DBNavHandler> handler_;
    plat::TStringList labels_;
    std::string text_ = "OK";
    TVuskNavButtons buttons_ = kAllNavButtons;
    bool exitClose_ = true;
    bool doRefresh_ = true;
    bool inEdit_ = false;
    bool rereadOnCancel_ = false;   // a save of the pending edit was refused by the server
};

} // namespace app
