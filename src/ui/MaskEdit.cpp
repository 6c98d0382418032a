/*
 * Turns a mask into a row of places, each a digit slot or a fixed character, and keeps the edit's
 * text in step with that row, one character per place. Program text goes through Fit, while key
 * presses are caught in Dispatch and sent to Type or Erase, which change only slots and then write
 * the whole text back. With no mask everything passes on to the plain edit.
 */
#include "ui/MaskEdit.h"

#include <windows.h>

#include "rtl/IsDigit.h"

namespace {

// The user's date or time separator, "." and ":" when the system gives none.
char LocaleSeparator(LCTYPE type, char fallback) {
    wchar_t text[8] = {};
    // The returned count includes the final null, so below 2 means failure or an empty separator.
    // A place holds one char, so a non-ASCII separator also takes the fallback.
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, type, text, 8) < 2 || text[0] > 0x7F) return fallback;
    return static_cast<char>(text[0]);
}

} // namespace

TMaskEdit::TMaskEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}

void TMaskEdit::SetEditMask(const std::string& Mask) {
    editMask_ = Mask;
    places_.clear();
    blank_ = ' ';
    std::string shape = Mask;
    const size_t blankAt = shape.rfind(';');
    // A blank needs two semicolons with a character after the last: "99/99;1;_" gives the blank
    // '_' and the shape "99/99". With a single semicolon the blank stays a space.
    if (blankAt != std::string::npos && blankAt + 1 < shape.size() && shape.find(';') != blankAt) {
        blank_ = shape[blankAt + 1];
        shape.erase(shape.find(';'));
    } else if (shape.find(';') != std::string::npos) {
        shape.erase(shape.find(';'));
    }
    for (size_t i = 0; i < shape.size(); ++i) {
        const char c = shape[i];
        switch (c) {
        case '!':
            break;
        case '9':
        case '0':
            places_.push_back({0});
            break;
        case '/':
            places_.push_back({LocaleSeparator(LOCALE_SDATE, '.')});
            break;
        case ':':
            places_.push_back({LocaleSeparator(LOCALE_STIME, ':')});
            break;
        case '\\':
            if (i + 1 < shape.size()) places_.push_back({shape[++i]});
            break;
        default:
            places_.push_back({c});
            break;
        }
    }
    SetText(std::string());
}

// With '.' as separator and '_' as blank, "99/99" turns "123" into "12.3_". "12345" is as long as
// the shape, so it goes place by place and becomes "12.45". When slots are filled in order, digits
// beyond the last slot are dropped.
std::string TMaskEdit::Fit(const std::string& v) const {
    std::string shaped(places_.size(), blank_);
    for (size_t i = 0; i < places_.size(); ++i)
        if (!IsSlot(i)) shaped[i] = places_[i].Literal;
    if (v.size() == places_.size()) {
        for (size_t i = 0; i < v.size(); ++i)
            if (IsSlot(i)) shaped[i] = IsDigit(v[i]) ? v[i] : blank_;
        return shaped;
    }
    size_t at = SlotFrom(0);
    for (char c : v) {
        if (at >= places_.size()) break;
        if (c < '0' || c > '9') continue;
        shaped[at] = c;
        at = SlotFrom(at + 1);
    }
    return shaped;
}

void TMaskEdit::SetText(const std::string& v) {
    const std::string shaped = places_.empty() ? v : Fit(v);
    if (shaped == Text()) return;
    TCustomEdit::SetText(shaped);
    // A window reports the change itself; without one it is reported here.
    if (!HandleAllocated()) Change();
}

size_t TMaskEdit::SlotFrom(size_t i) const {
    while (i < places_.size() && !IsSlot(i)) ++i;
    return i;
}

void TMaskEdit::Type(char c) {
    if (c < '0' || c > '9') {
        MessageBeep(0);
        return;
    }
    std::string text = Fit(Text());
    const size_t start = static_cast<size_t>(SelStart());
    const size_t end = start + static_cast<size_t>(SelLength());
    for (size_t i = start; i < end && i < text.size(); ++i)
        if (IsSlot(i)) text[i] = blank_;
    const size_t at = SlotFrom(start);
    // With no slot left the function ends before the text is written, so the selected digits
    // blanked above stay in the box.
    if (at >= places_.size()) {
        MessageBeep(0);
        return;
    }
    text[at] = c;
    TCustomEdit::SetText(text);
    const int caret = static_cast<int>(SlotFrom(at + 1) < places_.size() ? SlotFrom(at + 1) : places_.size());
    SetSelStart(caret);
}

void TMaskEdit::Erase(bool Backward) {
    std::string text = Fit(Text());
    size_t start = static_cast<size_t>(SelStart());
    size_t end = start + static_cast<size_t>(SelLength());
    if (start == end) {
        // Backspace looks left past fixed characters: with the caret at 3 in "12.4_" it skips the
        // '.', blanks slot 1 and leaves "1_.4_" with the caret at 1.
        if (Backward) {
            while (start > 0 && !IsSlot(start - 1)) --start;
            if (start == 0) return;
            end = start--;
        } else {
            start = SlotFrom(start);
            end = start + 1;
        }
    }
    for (size_t i = start; i < end && i < text.size(); ++i)
        if (IsSlot(i)) text[i] = blank_;
    TCustomEdit::SetText(text);
    SetSelStart(static_cast<int>(start));
}

void TMaskEdit::Dispatch(TMessage& Message) {
    if (!places_.empty()) {
        switch (Message.Msg) {
        case WM_CHAR: {
            const auto c = static_cast<unsigned>(Message.WParam);
            if (c == VK_BACK) {
                Erase(true);
                return;
            }
            if (c >= 32 && c < 128) {
                Type(static_cast<char>(c));
                return;
            }
            // Other characters (Ctrl combinations, letters of other scripts) change nothing.
            if (c >= 128) return;
            break;
        }
        case WM_KEYDOWN:
            if (Message.WParam == VK_DELETE) {
                Erase(false);
                return;
            }
            break;
        // Swallowed, because the system's own editing would break the shape of one character per
        // place.
        case WM_PASTE:
        case WM_CUT:
        case WM_CLEAR:
            return;
        default:
            break;
        }
    }
    TCustomEdit::Dispatch(Message);
}
