#pragma once
// The report library's error, question and information boxes, captioned with its texts
// "mbError", "mbConfirm" and "mbInfo" (answered by the hook of util/messages.h when one is set).
#include <string>

#include "report/core/util/messages.h"

namespace report {

void frxShowErrorMessage(const std::string& text);
int frxShowConfirmMessage(const std::string& text, int buttons);
void frxShowInfoMessage(const std::string& text);

} // namespace report
