// The text search over the prepared pages of the banded preview.
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QStatusBar>
#include <algorithm>

#include "auxreport/core/banded/end_page.h"
#include "auxreport/core/banded/report.h"
#include "auxreport/core/util/messages.h"
#include "auxreport/core/util/ui_texts.h"
#include "auxreport/preview/find_dialog.h"
#include "auxreport/preview/preview_panel.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/strings.h"

namespace auxreport {

bool TprPreviewPanel::SearchText()
{
    findInfo_.Found.clear();
    findInfo_.Mode = 2;
    const int pages = std::min(EndPageCount(), PreviewPageCount());
    QPointer<QProgressBar> progress = progressBar_;
    if (progress) {
        progress->setRange(0, std::max(1, pages));
        progress->setValue(0);
    }
    if (findPanel_) {
        findPanel_->setText(QString::fromStdString(prLoadStr(-94)));
        findPanel_->repaint();
    }
    // The drawing only records the occurrences: a one-pixel surface is enough.
    QImage surface(1, 1, QImage::Format_RGB32);
    const int generation = generation_;
    // The pages being searched; a change of the report while events are processed ends it.
    std::vector<const TprEndPage*> searched;
    for (int i = 0; i < pages; ++i)
        searched.push_back(EndPage(i));
    auto unchanged = [&] {
        if (generation != generation_ || findInfo_.Mode != 2 || EndPageCount() != pages || PreviewPageCount() < pages)
            return false;
        for (int i = 0; i < pages; ++i)
            if (EndPage(i) != searched[static_cast<size_t>(i)])
                return false;
        return true;
    };
    QPointer<TprPreviewPanel> self(this);
    bool interrupted = false;
    auto finish = [&] {
        if (!self)
            return;
        if (findPanel_)
            findPanel_->clear();
        if (progress)
            progress->setValue(0);
        findInfo_.Mode = findInfo_.Found.empty() ? 0 : 1;
        ClampFoundIndex();
    };
    try {
        for (int i = 0; i < pages; ++i) {
            if (progress) {
                progress->setValue(i + 1);
                QApplication::processEvents();
                // The window closed, or the report changed, while events were processed.
                if (!self || !unchanged()) {
                    interrupted = true;
                    break;
                }
            }
            TprEndPage* page = EndPage(i);
            const TprPreviewPage& record = *PreviewPage(i);
            const size_t first = findInfo_.Found.size();
            plat::TCanvas canvas(&surface);
            for (const auto& object : page->Objects)
                object->Draw(canvas, record.DrawInfo);
            // One result per line position, moved into view space, sorted by Top.
            auto& found = findInfo_.Found;
            std::vector<TprFindText> pageItems;
            for (size_t k = first; k < found.size(); ++k) {
                const bool seen = std::any_of(pageItems.begin(), pageItems.end(), [&](const TprFindText& f) {
                    return f.Rect.Top == found[k].Rect.Top + record.PageRect.Top;
                });
                if (!seen)
                    pageItems.push_back({plat::OffsetRect(found[k].Rect, record.PageRect.Left, record.PageRect.Top)});
            }
            std::stable_sort(pageItems.begin(), pageItems.end(),
                             [](const TprFindText& a, const TprFindText& b) { return a.Rect.Top < b.Rect.Top; });
            found.resize(first);
            found.insert(found.end(), pageItems.begin(), pageItems.end());
        }
    } catch (...) {
        finish();
        throw;
    }
    if (interrupted) {
        if (self) {
            findInfo_.Found.clear();
            finish();
        }
        return false;
    }
    finish();
    return !findInfo_.Found.empty();
}

void TprPreviewPanel::ClampFoundIndex()
{
    const int last = static_cast<int>(findInfo_.Found.size()) - 1;
    foundIndex_ = std::min(foundIndex_, last);
}

void TprPreviewPanel::Find(const std::string& text, bool caseSensitive, bool down)
{
    if (findInfo_.Mode == 1) {
        if (down)
            FindNext();
        else
            FindPrior();
        return;
    }
    findInfo_.MatchCase = caseSensitive;
    findInfo_.Text = caseSensitive ? text : plat::AnsiUpperCase(text);
    if (SearchText()) {
        foundIndex_ = -1;
        FindNext();
        box_->viewport()->update();
    } else {
        prShowError(prLoadStrFmt(-37, {findInfo_.Text}));
    }
}

void TprPreviewPanel::ScrollToFound()
{
    const TprFindText& item = findInfo_.Found.at(static_cast<size_t>(foundIndex_));
    box_->SetHorzPosition(item.Rect.Left);
    box_->SetVertPosition(item.Rect.Top);
}

void TprPreviewPanel::FindNext()
{
    if (findInfo_.Mode != 1)
        return;
    ClampFoundIndex();
    if (foundIndex_ < static_cast<int>(findInfo_.Found.size()) - 1) {
        ++foundIndex_;
    } else {
        if (prMessageBox(prLoadStr(-39), prLoadStr(-38), 36) != 6)
            return;
        foundIndex_ = 0;
    }
    ScrollToFound();
}

void TprPreviewPanel::FindPrior()
{
    if (findInfo_.Mode != 1)
        return;
    ClampFoundIndex();
    if (foundIndex_ < 1) {
        if (prMessageBox(prLoadStr(-40), prLoadStr(-38), 36) != 6)
            return;
        foundIndex_ = static_cast<int>(findInfo_.Found.size()) - 1;
    } else {
        --foundIndex_;
    }
    ScrollToFound();
}

void TprPreviewPanel::CancelFind()
{
    findInfo_.Mode = 0;
    findInfo_.Found.clear();
    box_->viewport()->update();
}

void TprPreviewPanel::ShowFindDialog()
{
    if (IsReportEmpty())
        return;
    std::string text = findInfo_.Text;
    bool caseSensitive = findInfo_.MatchCase;
    bool down = true;
    if (FindDialogHook) {
        if (!FindDialogHook(text, caseSensitive))
            return;
    } else {
        TprFormPtr<TprPreviewFindForm> form = prCreateForm<TprPreviewFindForm>();
        if (!form->Execute(text, caseSensitive, down))
            return;
    }
    Find(text, caseSensitive, down);
}

} // namespace auxreport
