/*
 * Binds the numeric key and paste rules to a live edit control. The filters pass on its text and
 * caret, or the clipboard's text, and the rule functions decide.
 */
#include "controls/EditInput.h"

#include <windows.h>

#include <algorithm>

#include "controls/Clipboard.h"
#include "controls/core/Keys.h"
#include "recfile/EditHelpers.h"
#include "ui/Edit.h"

namespace {

// Compared with KeyWithShift's sum of key and shift state: 'V' is 86, so Ctrl+V is 598.
constexpr int32_t CtrlV = 'V' + 512;
constexpr int32_t ShiftIns = VK_INSERT + 1024;

} // namespace

char FilterNumberKey(char Key, TCustomEdit* Edit) {
    return FilterNumberKeyAt(Key, Edit->Text(), Edit->SelStart());
}

char FilterSignedNumKey(char Key, TCustomEdit* Edit) {
    return FilterSignedNumKeyAt(Key, Edit->Text(), Edit->SelStart());
}

uint16_t PasteFilter(uint16_t Key, TShiftState Shift, uint8_t Kind) {
    const int32_t code = KeyWithShift(Key, Shift);
    if (code != CtrlV && code != ShiftIns) return Key;
    if (!IsClipboardFormatAvailable(CF_TEXT)) return Key;
    return PasteTextSuits(GetClipboardText(true), Kind) ? Key : 0;
}

void InsertAtCaret(TCustomEdit* Edit, const std::string& Text) {
    const std::string old = Edit->Text();
    // Clamping keeps both substr calls in range. In "abcd" with start 1 and length 2, inserting
    // "X" gives "aXd" and caret 2.
    const int start = std::clamp(Edit->SelStart(), 0, static_cast<int>(old.size()));
    const int length = std::clamp(Edit->SelLength(), 0, static_cast<int>(old.size()) - start);
    Edit->SetText(old.substr(0, start) + Text + old.substr(start + length));
    Edit->SetSelStart(start + static_cast<int>(Text.size()));
}
