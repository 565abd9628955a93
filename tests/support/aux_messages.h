#pragma once
// Replaces the auxiliary generator's message box while it lives; the texts shown are kept. Each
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
        auxreport::prSetMessageBoxHook([this](const std::string& text, const std::string&, int) {
            Texts.push_back(text);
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
    std::deque<int> Answers;
};

} // namespace testsupport
