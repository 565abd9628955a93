#pragma once
// TfrxAboutForm: the report library's about box: the product's name and version, its web page
// and its e-mail address. A link is handed to the desktop through the report library's URL
// opener; when nothing can open it (no mail program) the box simply stays.
#include "report/designer/dialogs/editor_form.h"

class QLabel;

namespace report {

class TfrxAboutForm : public TfrxEditorForm {
    Q_OBJECT

public:
    explicit TfrxAboutForm(TfrxCustomDesigner* designer);

    // The addresses the two links open.
    static const char* const HomePage;
    static const char* const MailAddress;

    QLabel* ProductL;
    QLabel* VersionL;
    QLabel* SiteL;
    QLabel* MailL;
};

// The Help menu's About command.
void frxAboutCommand(TfrxCustomDesigner& designer);

} // namespace report
