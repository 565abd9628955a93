#pragma once
// TfrxAlignPalette: the designer's Align tool bar ("AlignTB", caption "Align"): twelve buttons
// that run the alignment commands over the designer's selection and, when the selection was
// large enough for the command, record the change (SetModified).
#include <QToolBar>
#include <functional>

#include "report/designer/palette/align_commands.h"

class QToolButton;

namespace report {

class TfrxCustomDesigner;

class TfrxAlignPalette : public QToolBar {
    Q_OBJECT

public:
    TfrxAlignPalette(TfrxCustomDesigner* designer, QWidget* parent = nullptr);

    // The workspace's size in page units, for centring objects that are not in a band; the
    // designer window sets it (a zero area without it).
    std::function<TfrxAlignArea()> WorkspaceArea;

    // Runs a command as its button does.
    void Run(TfrxAlignCommand command);
    QToolButton* Button(TfrxAlignCommand command) const;

private:
    void AddButton(const char* name, TfrxAlignCommand command, int image, int hint);

    TfrxCustomDesigner* designer_;
    QToolButton* buttons_[12] = {};
};

} // namespace report
