// The text preview's commands on the text: find, copy, the popup menu, the settings and the
// options dialog.
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <algorithm>
#include <climits>

#include "auxreport/core/forms/menu_routines.h"
#include "auxreport/core/util/messages.h"
#include "auxreport/core/util/ui_texts.h"
#include "auxreport/preview/find_dialog.h"
#include "auxreport/text/tx_report.h"
#include "auxreport/textui/tx_preview_box.h"
#include "auxreport/textui/tx_preview_options.h"
#include "auxreport/textui/tx_preview_panel.h"
#include "platform/rtl/inifiles.h"
#include "platform/rtl/sysutils.h"

namespace auxreport {

// ---- Find ----

plat::TPoint TprTxPreviewPanel::SearchText(const std::string& text, bool matchCase, plat::TPoint start,
                                           bool forward) const
{
    const QString pattern = matchCase ? QString::fromStdString(text) : QString::fromStdString(text).toLower();
    const int plen = static_cast<int>(pattern.size());
    const int count = GetLineCount();
    if (plen == 0)
        return {-1, -1};
    // The line as Windows text: one character for every byte.
    auto windowsLine = [&](int line) {
        const QString win = QString::fromStdString(prTxOemToUtf8(TxReport(), VisibleBytes(line)));
        return matchCase ? win : win.toLower();
    };
    auto matchAt = [&](const QString& line, int col) {
        return col >= 0 && col + plen <= line.size() && QStringView(line).mid(col, plen) == pattern;
    };
    if (forward) {
        for (int line = std::max(0, start.Y); line < count; ++line) {
            const QString s = windowsLine(line);
            for (int col = line == start.Y ? std::max(0, start.X) : 0; col + plen <= s.size(); ++col)
                if (matchAt(s, col))
                    return {col, line};
        }
        return {-1, -1};
    }
    for (int line = std::min(start.Y, count - 1); line >= 0; --line) {
        const QString s = windowsLine(line);
        const int lastCol = static_cast<int>(s.size()) - plen;
        for (int col = line == start.Y ? std::min(start.X, lastCol) : lastCol; col >= 0; --col)
            if (matchAt(s, col))
                return {col, line};
    }
    return {-1, -1};
}

void TprTxPreviewPanel::ShowNotFound() const
{
    prMessageBox(plat::Format(prLoadStr(-37), {FindText}), prLoadStr(-38), 48);
}

bool TprTxPreviewPanel::HasFoundText() const
{
    return !Box()->IsFoundEmpty();
}

void TprTxPreviewPanel::FindDialogFind()
{
    TprTxPreviewBox* box = Box();
    plat::TPoint start = box->CursorPos;
    if (HasFoundText())
        start = {box->FoundRect().Left + (FindDown ? 1 : -1), box->FoundRect().Top};
    const plat::TPoint found = SearchText(FindText, FindMatchCase, start, FindDown);
    if (found.X < 0) {
        box->ClearFoundRect();
        ShowNotFound();
        return;
    }
    const int length = static_cast<int>(QString::fromStdString(FindText).size());
    box->SetFoundRect({found.X, found.Y, found.X + length, found.Y + 1});
    GotoCursor(box->FoundRect().Right, box->FoundRect().Top, false);
    // The dialog stays in front, off the match.
    if (findForm_ && findForm_->isVisible()) {
        const QRect match = box->CellsToClientRect(box->FoundRect());
        findForm_->MoveOff(QRect(box->viewport()->mapToGlobal(match.topLeft()), match.size()));
    }
}

void TprTxPreviewPanel::Find()
{
    if (IsReportEmpty())
        return;
    Box()->ClearFoundRect();
    auto search = [this](const std::string& text, bool matchCase, bool down) {
        FindText = text;
        FindMatchCase = matchCase;
        FindDown = down;
        FindDialogFind();
    };
    if (FindDialogHook) {
        std::string text = FindText;
        bool matchCase = FindMatchCase, down = FindDown;
        if (FindDialogHook(text, matchCase, down))
            search(text, matchCase, down);
        return;
    }
    if (!findForm_)
        findForm_ = prCreateForm<TprPreviewFindForm>(this);
    findForm_->ShowModeless(FindText, FindMatchCase, FindDown, search);
}

void TprTxPreviewPanel::FindNext()
{
    if (!HasFoundText())
        return;
    TprTxPreviewBox* box = Box();
    const plat::TPoint found =
        SearchText(FindText, FindMatchCase, {box->FoundRect().Left + 1, box->FoundRect().Top}, true);
    if (found.X < 0) {
        ShowNotFound();
        return;
    }
    const int length = static_cast<int>(QString::fromStdString(FindText).size());
    box->SetFoundRect({found.X, found.Y, found.X + length, found.Y + 1});
    GotoCursor(box->FoundRect().Right, box->FoundRect().Top, true);
}

void TprTxPreviewPanel::FindPrior()
{
    if (!HasFoundText())
        return;
    TprTxPreviewBox* box = Box();
    const plat::TPoint found =
        SearchText(FindText, FindMatchCase, {box->FoundRect().Left - 1, box->FoundRect().Top}, false);
    if (found.X < 0) {
        ShowNotFound();
        return;
    }
    const int length = static_cast<int>(QString::fromStdString(FindText).size());
    box->SetFoundRect({found.X, found.Y, found.X + length, found.Y + 1});
    GotoCursor(box->FoundRect().Right, box->FoundRect().Top, false);
}

// ---- Copy ----

bool TprTxPreviewPanel::HasSelection() const
{
    return !Box()->IsSelectionEmpty();
}

std::string TprTxPreviewPanel::GetSelectedText() const
{
    if (!HasSelection())
        return {};
    const plat::TRect& r = Box()->SelectionRect();
    auto columns = [this](int line, int from, int to) {
        const std::string& bytes = VisibleBytes(line);
        from = std::clamp(from, 0, static_cast<int>(bytes.size()));
        to = std::clamp(to, from, static_cast<int>(bytes.size()));
        return bytes.substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
    };
    std::string oem;
    if (Box()->BlockSelection()) {
        for (int line = r.Top; line < r.Bottom; ++line)
            oem += columns(line, r.Left, r.Right) + "\r\n";
    } else if (r.Bottom - r.Top == 1) {
        oem = columns(r.Top, r.Left, r.Right);
    } else {
        oem = columns(r.Top, r.Left, INT_MAX) + "\r\n";
        for (int line = r.Top + 1; line < r.Bottom - 1; ++line)
            oem += VisibleBytes(line) + "\r\n";
        if (r.Right > 0)
            oem += columns(r.Bottom - 1, 0, r.Right);
    }
    return prTxOemToUtf8(TxReport(), oem);
}

void TprTxPreviewPanel::CopyToClipboard()
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(GetSelectedText()));
}

// ---- Popup menu ----

void TprTxPreviewPanel::PopupMenuOpening(QMenu* menu)
{
    prClearPopupMenu(menu);
    auto click = [this](QAction* action) {
        const int tag = action->data().toInt();
        prRunCommand([this, tag] { PopupMenuClick(tag); });
    };
    auto add = [&](int id, const char* bitmap, const char* shortcut, int tag, bool enabled) {
        prAddPopupMenuItemByStrID(menu, nullptr, id, bitmap, click, shortcut, tag, enabled, false);
    };
    auto separator = [&] { add(0, "", "", 0, true); };
    const bool prepared = !IsReportEmpty();
    add(68, "COPY", "Ctrl+C", 1, HasSelection());
    separator();
    add(193, "FIND", "Ctrl+F", 2, prepared);
    add(194, "FINDNEXT", "F3", 3, HasFoundText());
    add(195, "FINDPREV", "Shift+F3", 4, HasFoundText());
    separator();
    add(65, "PRINT", "F9", 5, prepared);
    add(283, "EXPORTTOTXT", "", 6, prepared);
    separator();
    add(199, "OPEN", "Ctrl+O", 7, Report() != nullptr);
    add(198, "SAVE", "Ctrl+S", 8, prepared);
    separator();
    add(327, "", "", 9, true);
}

void TprTxPreviewPanel::PopupMenuClick(int tag)
{
    switch (tag) {
    case 1: CopyToClipboard(); break;
    case 2: Find(); break;
    case 3: FindNext(); break;
    case 4: FindPrior(); break;
    case 5: Print(); break;
    case 6: Export(); break;
    case 7: OpenPreparedReportFile(); break;
    case 8: SavePreparedReportFile(); break;
    case 9: ShowOptionsDialog(); break;
    default: break;
    }
}

// ---- Settings ----

void TprTxPreviewPanel::SaveToIni(plat::TCustomIniFile& ini, const std::string& section)
{
    font_.SaveToIni(ini, section, "Font");
    ini.WriteInteger(section, "Color", color_);
    ini.WriteInteger(section, "TextColor", textColor_);
    ini.WriteInteger(section, "FindedBackColor", findedBackColor_);
    ini.WriteInteger(section, "FindedTextColor", findedTextColor_);
    ini.WriteInteger(section, "SelectionBackColor", selectionBackColor_);
    ini.WriteInteger(section, "SelectionTextColor", selectionTextColor_);
}

void TprTxPreviewPanel::LoadFromIni(const plat::TCustomIniFile& ini, const std::string& section)
{
    font_.SetName(ini.ReadString(section, "FontName", font_.Name()));
    font_.SetSize(ini.ReadInteger(section, "FontSize", font_.Size()));
    SetColor(ini.ReadInteger(section, "Color", color_));
    SetTextColor(ini.ReadInteger(section, "TextColor", textColor_));
    SetFindedBackColor(ini.ReadInteger(section, "FindedBackColor", findedBackColor_));
    SetFindedTextColor(ini.ReadInteger(section, "FindedTextColor", findedTextColor_));
    SetSelectionBackColor(ini.ReadInteger(section, "SelectionBackColor", selectionBackColor_));
    SetSelectionTextColor(ini.ReadInteger(section, "SelectionTextColor", selectionTextColor_));
}

bool TprTxPreviewPanel::ShowOptionsDialog()
{
    TprFormPtr<TprTxPreviewPanelOptionsForm> form = prCreateForm<TprTxPreviewPanelOptionsForm>();
    return form->EditOptions(this);
}

} // namespace auxreport
