#pragma once
// A window that a modal wait is over stays until the wait is over. The handler that opened a box
// or a modal form over its window goes on with that window once the box is answered, and the box
// is often the window's own child. Yet the window can be asked to go while the box waits: a timer
// of its own closes it (a button pressed by its Alt letter is clicked a moment later, whatever
// opened in between), and a window of the program that frees itself when closed is freed from
// the event loop the box runs. Such a request is kept while the hold lasts, and made again when
// it ends, so the window goes once the handler has returned to the event loop. Holds nest.
#include <QObject>
#include <QPointer>
#include <initializer_list>
#include <vector>

namespace plat {

class TDeletionHold : public QObject {
public:
    // Holds each object given (nullptr ones are skipped), and the widget that has the keyboard,
    // each with every object it belongs to, up to its top-level window: a child window of the MDI
    // area (which no box names as the window it is over), its subwindow, the area, the main
    // window. The handler that waits is most often one of the window the user works in.
    explicit TDeletionHold(std::initializer_list<QObject*> objects);
    // Asks again for the deletions asked while it held.
    ~TDeletionHold() override;

    TDeletionHold(const TDeletionHold&) = delete;
    TDeletionHold& operator=(const TDeletionHold&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Holds the object and those it belongs to.
    void Hold(QObject* object);

    std::vector<QPointer<QObject>> held_;
    std::vector<QPointer<QObject>> asked_;
};

} // namespace plat
