// A test of reports whose scripts run: the library started, the preview registered, and every
// message box a run shows answered with OK, its text kept in `shown`.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "report/core/preview/preview_form.h"
#include "report/core/startup.h"
#include "report/core/util/messages.h"

class TScriptRunTest : public ::testing::Test {
protected:
    TScriptRunTest()
    {
        report::frxStartUp();
        report::frxRegisterPreviewForm();
        report::frxSetMessageBoxHook([this](const std::string& text, const std::string&, int) {
            shown += text + "\n";
            return report::IDOK;
        });
    }
    ~TScriptRunTest() override { report::frxSetMessageBoxHook(nullptr); }

    std::string shown; // the texts of the boxes shown, a line each
};
