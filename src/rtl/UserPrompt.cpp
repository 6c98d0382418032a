/*
 * Holds one global pointer to the prompt in use. It starts at a do-nothing prompt and returns to
 * it on null, so CurrentUserPrompt has an object to refer to at any time.
 */
#include "rtl/UserPrompt.h"

namespace {

class SilentPrompt : public UserPrompt {
public:
    void ShowErrorByNumber(const std::string&, int) override {}
    void ShowWarningByNumber(const std::string&, int) override {}
    bool AskYesNoByNumber(const std::string&, int) override { return false; }
};

SilentPrompt silent;
UserPrompt* current = &silent;

} // namespace

UserPrompt& CurrentUserPrompt() {
    return *current;
}

void SetUserPrompt(UserPrompt* prompt) {
    current = prompt ? prompt : &silent;
}

// The old prompt is saved before the new one replaces it; nested scopes must end innermost first.
ScopedUserPrompt::ScopedUserPrompt(UserPrompt& prompt) : previous_(&CurrentUserPrompt()) {
    SetUserPrompt(&prompt);
}

ScopedUserPrompt::~ScopedUserPrompt() {
    SetUserPrompt(previous_);
}
