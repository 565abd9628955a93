#pragma once
// A window that a handler goes on with stays until the handler is done with it. A handler that
// lets the window system in (a click handler of a preview processing messages) goes on with its
// window afterwards, and a window of the program that frees itself when closed would be freed from
// the event loop the handler runs: a hold keeps the window from being freed meanwhile.
//
// A window that a modal wait is over stays, moreover, shown until the wait is over. The handler
// that opened a box or a modal form over its window goes on with that window once the box is
// answered, and the user answers the box about what the window shows. Yet the window can be asked
// to go while the box waits: a timer of its own closes it (a button pressed by its Alt letter is
// clicked a moment later, whatever opened in between), a host closes the designer it opened. The
// hold of a wait keeps such a request too (to close, or to hide through the form base's Hide or
// SetVisible), and the window stays as it is, shown and whole.
//
// A request kept is made again when the hold ends, so the window goes (its close asked anew, its
// own events of closing fired then) once the handler has returned to the event loop. Holds nest,
// and a request made again while another hold keeps the window is kept by that one.
#include <QObject>
#include <QPointer>
#include <initializer_list>
#include <vector>

class QWidget;

namespace plat {

// What a hold keeps its objects from.
enum class THoldOf {
    Deletion, // being freed: a handler goes on with them
    Going,    // being freed, closed or hidden: a box or modal form waits over them
};

class TDeletionHold : public QObject {
public:
    // Holds each object given (nullptr ones are skipped), and the widget that has the keyboard,
    // each with every object it belongs to, up to its top-level window: a child window of the MDI
    // area (which no box names as the window it is over), its subwindow, the area, the main
    // window. The handler that waits is most often one of the window the user works in. A hold
    // of a wait (THoldOf::Going) also keeps the windows among them (top-level windows, the MDI
    // area's subwindows and the forms in them) from closing and hiding.
    explicit TDeletionHold(std::initializer_list<QObject*> objects, THoldOf of = THoldOf::Deletion);
    // Asks again for the deletions, closes and hides asked while it held, in the order asked.
    ~TDeletionHold() override;

    TDeletionHold(const TDeletionHold&) = delete;
    TDeletionHold& operator=(const TDeletionHold&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class TRequest { Delete, Close, Hide };
    struct TAsked {
        QPointer<QObject> object;
        TRequest request;
    };

    // Holds the object and those it belongs to.
    void Hold(QObject* object);
    // Keeps the request unless it is kept already.
    void Keep(QObject* object, TRequest request);

    const THoldOf of_;
    std::vector<QPointer<QObject>> held_;
    std::vector<TAsked> asked_;
};

// Asks the window to hide, as the form base's Hide does: true when it may hide now, false when a
// hold keeps it shown (it hides once the hold has ended, unless shown again meanwhile).
bool MayHideNow(QWidget& window);
// Tells the holds that the window is asked to show: a hide they keep for it is dropped.
void ShownAgain(QWidget& window);

} // namespace plat
