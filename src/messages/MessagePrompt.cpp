/*
 * Forwards the prompts of the UserPrompt interface to the message windows and boxes once
 * UseMessageWindows has registered the adapter.
 */
#include "messages/MessagePrompt.h"

#include "messages/ShowByNumber.h"
#include "messages/XMsgForm.h"
#include "rtl/UserPrompt.h"
#include "ui/Application.h"

namespace {

class MessageWindowsPrompt : public UserPrompt {
public:
    // The leading :: selects the free function; without it the call would find this method and
    // recurse endlessly.
    void ShowErrorByNumber(const std::string& params, int msgNo) override {
        ::ShowErrorByNumber(params, msgNo);
    }
    void ShowWarningByNumber(const std::string& params, int msgNo) override {
        ::ShowWarningByNumber(params, msgNo);
    }
    bool AskYesNoByNumber(const std::string& params, int msgNo) override {
        return ::AskYesNoByNumber(params, msgNo);
    }
    bool AskYesNoByNumberRed(const std::string& params, int msgNo) override {
        return ::AskYesNoByNumberRed(params, msgNo);
    }
    void ShowExceptionMessage(const Exception& e) override { ::ShowExceptionMessage(e); }
    void ShowMessage(const std::string& text) override {
        CreateXMsgDialog(text, mtXCustom, {mbOK}, 0)->ShowModal();
    }
    void TerminateApplication() override { Application.Terminate(); }
};

} // namespace

void UseMessageWindows() {
    // Registered by address, so it must outlive this call; being static, it is also reused on
    // repeated calls.
    static MessageWindowsPrompt prompt;
    SetUserPrompt(&prompt);
}
