#pragma once

#include <string>
#include <vector>

#include "rtl/UserPrompt.h"

// Stands in for the message windows: records what would have been shown and answers questions
// from a queue (no when it runs dry). Installed for its lifetime.
class RecordingPrompt : public UserPrompt {
public:
    struct Shown {
        // "error", "warning", "question", "red question", "exception", "message" or "terminate".
        std::string Kind;
        std::string Params;
        int MsgNo;
    };

    RecordingPrompt() : scope_(*this) {}

    void ShowErrorByNumber(const std::string& params, int msgNo) override {
        shown.push_back({"error", params, msgNo});
    }
    void ShowWarningByNumber(const std::string& params, int msgNo) override {
        shown.push_back({"warning", params, msgNo});
    }
    bool AskYesNoByNumber(const std::string& params, int msgNo) override {
        return Answer("question", params, msgNo);
    }
    bool AskYesNoByNumberRed(const std::string& params, int msgNo) override {
        return Answer("red question", params, msgNo);
    }
    bool Answer(const char* kind, const std::string& params, int msgNo) {
        shown.push_back({kind, params, msgNo});
        if (answers.empty()) return false;
        bool answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }

    void ShowExceptionMessage(const Exception& e) override {
        shown.push_back({"exception", e.Message, e.HelpContext});
    }
    void ShowMessage(const std::string& text) override { shown.push_back({"message", text, 0}); }
    void TerminateApplication() override { shown.push_back({"terminate", "", 0}); }

    std::vector<Shown> shown;
    std::vector<bool> answers;

private:
    ScopedUserPrompt scope_;
};
