#pragma once
// The designer panel of a banded report hosted in a plain widget of a fixed size, with helpers
// that drive its design box with the mouse and keys through the event loop.
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <QPointer>
#include <deque>
#include <memory>
#include <string>

#include "auxreport/core/banded/report.h"
#include "auxreport/designer/custom_designer_box.h"
#include "auxreport/designer/designer_panel.h"
#include "auxreport/designer/designer_window.h"
#include "support/aux_messages.h"
#include "support/modal_answer.h"
#include "support/temp_dir.h"

namespace auxreport {
class TprCustomHBand;
class TprCustomPage;
class TprMemoObjRecVersion;
} // namespace auxreport

namespace dsgtest {

// The texts shown and the answers given (the shared message-box stand-in).
using testsupport::Messages;

// Registers the core classes, the preview and the test designer window (once).
void InitDesignerTests();

// A report with one empty A4 page at 96 dpi, shown in a panel of 600 x 500 pixels.
struct Host {
    Host();
    ~Host();
    auxreport::TprReport Report;
    std::unique_ptr<QWidget> Window;
    auxreport::TprDesignerPanel* Panel = nullptr;
    uint32_t Now = 100000; // the box's clock
    auxreport::TprCustomDesignerBox* Box() const { return Panel->DesignerBox(); }
    QWidget* Surface() const { return Panel->DesignerBox()->viewport(); }
    // Box coordinates of a component's rectangle.
    QRect RectOf(const auxreport::TprDesignComponent* c) const;
    // A memo on the band at band coordinates, with one line of text.
    auxreport::TprObj* AddMemo(auxreport::TprBand* band, const QRect& r, const std::string& text);
    // A detail band with the memos "A" and "B" side by side, B alone selected; the point is in
    // B's left link zone, away from its handles.
    struct LinkPair {
        auxreport::TprBand* Detail;
        auxreport::TprObj* A;
        auxreport::TprObj* B;
        QPoint Zone;
    };
    LinkPair AddLinkPair();
    void Click(QPoint p, Qt::KeyboardModifiers mods = {}, Qt::MouseButton button = Qt::LeftButton);
    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers mods = {}, int steps = 4);
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = {});
    // What the surface shows now.
    QImage Shot() const;
};

// The banded designer window that the report's design call makes, with the settings file in a
// temporary folder.
struct WindowHost {
    WindowHost();
    ~WindowHost();
    testsupport::TempDir Dir;
    auxreport::TprReport Report;
    QPointer<auxreport::TprDesignerForm> Form;
    auxreport::TprDesignerPanel* Panel() const;
    // Makes the window for the report and shows it.
    void Design();
    // Closes the window through the event loop; true when it went.
    bool CloseWindow();
    // A template with a title band and a summary band holding the memos "Nazwa" and "Ilość".
    static void BuildTemplate(auxreport::TprReport& report);
    // Sends a key to the widget that has the focus.
    void Key(int key, Qt::KeyboardModifiers mods = {});
    // The window as shown, kept as name.png for a look (testsupport::SaveShot).
    QImage Shot(const std::string& name) const;
};

// A band of the type and height at the end of the page, named as the designer names it.
auxreport::TprCustomHBand* AddPageBand(auxreport::TprReport& report, auxreport::TprCustomPage* page,
                                       auxreport::TprBandType type, int height);
// A memo of one line of text on the band, at band coordinates; its version for further settings.
auxreport::TprMemoObjRecVersion* AddPageMemo(auxreport::TprReport& report, auxreport::TprBand* band,
                                             const QRect& r, const std::string& text);

std::string Hex(const std::string& bytes);

// Runs a checking tool (qpdf, pdftotext) and gives its standard output; exitCode gets -1 when it
// did not run to its end (support/tool_run.h).
std::string RunTool(const std::string& program, const QStringList& args, int* exitCode = nullptr);

} // namespace dsgtest
