#include "report/core/resources/help.h"

namespace report {

namespace {

TfrxHtmlHelpViewer& Viewer()
{
    static TfrxHtmlHelpViewer viewer;
    return viewer;
}

} // namespace

void frxSetHtmlHelpViewer(TfrxHtmlHelpViewer viewer)
{
    Viewer() = std::move(viewer);
}

bool frxHtmlHelpBound()
{
    return static_cast<bool>(Viewer());
}

void frxHtmlHelp(QWidget* owner, const std::string& path, int command, int data)
{
    if (Viewer())
        Viewer()(owner, path, command, data);
}

} // namespace report
