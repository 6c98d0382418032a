#pragma once

#include <string>

#include "messages/TextLang.h"

// Message boxes on a plain text; each is shown modally and deleted.
void ShowWarningBox(const std::string& Text);
void ShowInfoBox(const std::string& Text);
void ShowErrorBox(const std::string& Text);
// True for a positive answer (OK, Yes, Continue, All, Yes to all); Esc and the close box say no.
bool AskYesNoBox(const std::string& Text);

// The same on text pairs {Ukrainian, Russian}, showing the text TextLangIndex picks.
void ShowInfoText(const TextPair& Texts);
bool AskYesNoText(const TextPair& Texts);
void ShowErrorText(const TextPair& Texts);
// The text, a line break and Detail (the break also when Detail is empty).
void ShowErrorTextEx(const TextPair& Texts, const std::string& Detail);
// An error box titled as a critical error.
void ShowCriticalErrorText(const TextPair& Texts, const std::string& Detail);
