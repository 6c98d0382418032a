#pragma once

#include <string>

// The clipboard as cp1251 text.

// The clipboard's text: Unicode text converted, else 8-bit text as it is, else OEM text converted;
// empty when there is none or the clipboard cannot be opened. Unless Raw, bytes below 32 are removed
// and the rest trimmed of blanks.
std::string GetClipboardText(bool Raw);
// Puts Text on the clipboard as 8-bit text with the Russian locale (so that the system converts it
// through cp1251). False for an empty text or when the clipboard or its memory refuses.
bool PutClipboardText(const std::string& Text);
