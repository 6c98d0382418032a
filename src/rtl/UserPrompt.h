#pragma once

#include <string>

#include "rtl/Exception.h"

// How the lower layers reach the user (a numbered question, an error or warning shown by number)
// without depending on the windows above them. The message layer installs the real one; tests
// install a recording fake. With none installed nothing is shown and every question is answered no.
class UserPrompt {
public:
    virtual ~UserPrompt() = default;
    virtual void ShowErrorByNumber(const std::string& params, int msgNo) = 0;
    virtual void ShowWarningByNumber(const std::string& params, int msgNo) = 0;
    virtual bool AskYesNoByNumber(const std::string& params, int msgNo) = 0;
    // The same question in the red window that warns of a loss.
    virtual bool AskYesNoByNumberRed(const std::string& params, int msgNo) {
        return AskYesNoByNumber(params, msgNo);
    }
    // An exception shown where it was caught instead of being raised.
    virtual void ShowExceptionMessage(const Exception& e) { ShowErrorByNumber(e.Message, e.HelpContext); }
    // The platform's plain message box with a text of the caller's own.
    virtual void ShowMessage(const std::string&) {}
    // Asks the application to end once the current work returns to its message loop.
    virtual void TerminateApplication() {}
};

UserPrompt& CurrentUserPrompt();
// nullptr restores the silent default. The caller keeps the prompt alive while it is installed.
void SetUserPrompt(UserPrompt* prompt);

// Installs a prompt for one scope and restores the previous one after.
class ScopedUserPrompt {
public:
    explicit ScopedUserPrompt(UserPrompt& prompt);
    ~ScopedUserPrompt();
    ScopedUserPrompt(const ScopedUserPrompt&) = delete;
    ScopedUserPrompt& operator=(const ScopedUserPrompt&) = delete;

private:
    UserPrompt* previous_;
};
