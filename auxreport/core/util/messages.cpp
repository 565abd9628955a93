#include "auxreport/core/util/messages.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "auxreport/core/util/ui_texts.h"
#include "platform/printing/printers.h"

namespace auxreport {

void prSetMessageBoxHook(TprMessageBoxHook hook)
{
    plat::SetMessageBoxHook(std::move(hook));
}

int prMessageBox(const std::string& text, const std::string& caption, int flags)
{
    return plat::ShowMessageBox(text, caption, flags);
}

void prShowError(const std::string& text)
{
    prMessageBox(text, prLoadStr(-199), 16);
}

void prShowInfo(const std::string& text, const std::string& caption)
{
    prMessageBox(text, caption, 64);
}

void prCenterWindow(QWidget* window)
{
    QScreen* screen = nullptr;
    if (QWidget* main = QApplication::activeWindow(); main && main != window)
        screen = main->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen || !window)
        return;
    const QRect area = screen->availableGeometry();
    const QRect frame = window->frameGeometry();
    window->move(area.left() + (area.width() - frame.width()) / 2,
                 area.top() + (area.height() - frame.height()) / 3);
}

std::vector<std::string> prGetPrinterNames(const std::string& firstItem)
{
    std::vector<std::string> names;
    if (!firstItem.empty())
        names.push_back(firstItem);
    for (const std::string& n : plat::PrinterNames())
        names.push_back(n);
    return names;
}

std::string prGetDefaultPrinterName()
{
    return plat::DefaultPrinterName();
}

void prGetScreenPixelsPerInch(int& x, int& y)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    x = screen ? static_cast<int>(screen->logicalDotsPerInchX()) : 96;
    y = screen ? static_cast<int>(screen->logicalDotsPerInchY()) : 96;
}

int prGetScreenPixelsPerInchX()
{
    int x, y;
    prGetScreenPixelsPerInch(x, y);
    return x;
}

int prGetScreenPixelsPerInchY()
{
    int x, y;
    prGetScreenPixelsPerInch(x, y);
    return y;
}

} // namespace auxreport
