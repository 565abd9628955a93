#pragma once
// The text designer window as the text report's design call makes it, with its settings file
// in a temporary folder, a replaceable message box and a Polish fixture template.
#include <QPointer>

class QAction;
class QMenu;
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "auxreport/text/tx_report.h"
#include "auxreport/textui/tx_designer_form.h"
#include "auxreport/textui/tx_designer_panel.h"
#include "support/aux_messages.h"
#include "support/temp_dir.h"

namespace testsupport {

// The texts shown and the answers given, as in the banded designer's tests.
using TxMessages = Messages;

// Clicks the item the pick chooses on the popup menu once it is shown (a timer keeps looking).
void ClickPopupItem(std::function<QAction*(QMenu*)> pick);

// A page of 40 columns and 20 lines: a title band with a framed memo ("Zestawienie
// wyposażenia", centred, double border), a detail band with two memos ("Biurko dębowe",
// "Łódź"), a command (the first of the options' commands) and a horizontal line.
void BuildPolishTemplate(auxreport::TprTxReport& report);

struct TxDesignerHost {
    TxDesignerHost();
    ~TxDesignerHost();
    TempDir Dir;
    auxreport::TprTxReport Report;
    QPointer<auxreport::TprTxDesignerForm> Form;
    auxreport::TprTxDesignerPanel* Panel() const { return Form ? Form->DesignerPanel() : nullptr; }
    // Makes the window through the report's design call, shows it and waits (bounded) until it
    // is the active window.
    void Design();
    // Closes the window through the event loop; true when it went.
    bool CloseWindow();
    // Box coordinates of a component's middle.
    QPoint Middle(const auxreport::TprDesignComponent* component) const;
    void Click(QPoint boxPoint, Qt::KeyboardModifiers mods = {});
    // The window as shown, kept for a look (testsupport::SaveShot).
    QImage Shot(const std::string& name) const;
    std::string Ini() const { return Dir.file("pr.ini"); }
};

} // namespace testsupport
