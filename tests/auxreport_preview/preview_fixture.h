#pragma once
// A prepared banded report for the preview tests, made without generation: pages of two paper
// sizes holding an object of every kind, and helpers to find its objects and drive the panel.
#include <QApplication>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "auxreport/core/banded/end_page.h"
#include "auxreport/core/banded/memo.h"
#include "auxreport/core/banded/report.h"
#include "auxreport/preview/preview_panel.h"
#include "support/modal_answer.h"

namespace testsupport {

// A memo version with one line of text at a page rectangle.
auxreport::TprMemoObjRecVersion* AddPreparedMemo(auxreport::TprEndPage& page, const std::string& text,
                                                 const plat::TRect& rect);
// A version of a registered class ("TprShapeObjRecVersion" ...) with its defaults.
auxreport::TprExObjRecVersion* AddPreparedObject(auxreport::TprEndPage& page, const std::string& versionClass,
                                                 const plat::TRect& rect);
// A prepared page of the size (tenths of a millimetre).
auxreport::TprEndPage& AddPreparedPage(auxreport::TprReport& report, int width, int height);

// Pages: 0 and 2 A4 portrait, 1 A5 landscape; every object kind on page 0; "Total" texts on
// every page; count A4 pages in all when count > 3.
void FillPreparedReport(auxreport::TprReport& report, int count = 3);

// Sets the report's screen density to 96 dpi and registers the core classes and the preview.
void InitPreviewTests();

// InitPreviewTests, the settings file, 96 dpi and the prepared pages of FillPreparedReport.
void PreparePreviewReport(auxreport::TprReport& report, const std::string& settingsFile);

// A panel of a fixed client size showing the report.
std::unique_ptr<auxreport::TprPreviewPanel> MakePanel(auxreport::TprReport& report, int width, int height);

inline void ClickButton(QWidget* dialog, const char* name)
{
    QPushButton* button = dialog->findChild<QPushButton*>(name);
    ASSERT_NE(button, nullptr) << name;
    button->click();
}

} // namespace testsupport
