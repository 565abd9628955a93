#pragma once
// Replaces the auxiliary generator's message box while it lives; the texts shown are kept with
// their captions and flags. Each
// box is answered with the next of Answers (1, OK, once they are used up). Header-only: the test
// folders that use it link the auxiliary generator.
#include <deque>
#include <string>
#include <vector>

#include "auxreport/core/util/messages.h"

namespace testsupport {

class Messages {
public:
    Messages()
    {
        auxreport::prSetMessageBoxHook([this](const std::string& text, const std::string& caption, int flags) {
            Texts.push_back(text);
            Captions.push_back(caption);
            Flags.push_back(flags);
            if (Answers.empty())
                return 1;
            const int answer = Answers.front();
            Answers.pop_front();
            return answer;
        });
    }
    ~Messages() { auxreport::prSetMessageBoxHook(nullptr); }
    Messages(const Messages&) = delete;
    Messages& operator=(const Messages&) = delete;
    std::vector<std::string> Texts;
    // The caption and the buttons and icon of each box, as the platform's message box takes them.
    std::vector<std::string> Captions;
    std::vector<int> Flags;
    std::deque<int> Answers;
};

} // namespace testsupport
