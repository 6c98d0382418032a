#pragma once

#include <cstdint>
#include <string>

#include "ui/Types.h"

class TCustomEdit;

// Key filters of numeric edit fields over the edit's own text and caret, and pasting into them.
// The rules themselves are portable: controls/core/Keys.h and recfile/EditHelpers.h.

// A signed decimal number: FilterNumberKeyAt with the edit's text and caret.
char FilterNumberKey(char Key, TCustomEdit* Edit);
// A number whose '-' may only stand first: FilterSignedNumKeyAt with the edit's text and caret.
char FilterSignedNumKey(char Key, TCustomEdit* Edit);
// Ctrl+V and Shift+Ins with text on the clipboard give 0 when that text does not suit a field of Kind
// (PasteTextSuits); every other key comes back as it is.
uint16_t PasteFilter(uint16_t Key, TShiftState Shift, uint8_t Kind);
// Replaces the edit's selection (or inserts at the caret) with Text.
void InsertAtCaret(TCustomEdit* Edit, const std::string& Text);
