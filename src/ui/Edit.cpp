/*
 * Wraps the system's EDIT window as a one-line edit and as a memo whose text can be handled as
 * lines. Border, alignment, scroll bars and word wrap are settled in CreateParams, so their
 * setters recreate the window; read-only, length limit and margins reach a living window by
 * message and are stored for the next one. TMemoLines holds no lines of its own: it splits the
 * memo's text on each read and writes changes back as one whole text.
 */
#include "ui/Edit.h"

#include "os/win32/Wide.h"

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(0, 0, 121, 21);
    TabStop = true;
    SetColor(clWindow);
}

void TCustomEdit::CreateParams(TCreateParams& p) {
    TWinControl::CreateParams(p);
    p.WinClassName = L"EDIT";
    // A one-line edit scrolls its text under the caret: without it the box refuses every character
    // that no longer fits and typed text is cut at the box's width.
    p.Style |= ES_AUTOHSCROLL;
    if (borderStyle_ != bsNone) p.ExStyle |= WS_EX_CLIENTEDGE;
    if (readOnly_) p.Style |= ES_READONLY;
    if (alignment_ == taCenter)
        p.Style |= ES_CENTER;
    else if (alignment_ == taRightJustify)
        p.Style |= ES_RIGHT;
}

void TCustomEdit::SetBorderStyle(TBorderStyle v) {
    if (borderStyle_ == v) return;
    borderStyle_ = v;
    RecreateWnd();
}

void TCustomEdit::InitWindow() {
    TWinControl::InitWindow();
    // The window starts with the system's own limit, so a maximum of 0 needs no message here.
    if (maxLength_ > 0) SendMessageW(Handle(), EM_LIMITTEXT, static_cast<WPARAM>(maxLength_), 0);
    // A negative left margin means that none was set and leaves the system's margins in place.
    if (marginLeft_ >= 0)
        SendMessageW(Handle(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                     MAKELPARAM(marginLeft_, marginRight_));
}

// The message changes the living window, and the stored flag lets CreateParams repeat the choice
// for a new one.
void TCustomEdit::SetReadOnly(bool v) {
    readOnly_ = v;
    if (HandleAllocated()) SendMessageW(Handle(), EM_SETREADONLY, v, 0);
}

void TCustomEdit::SetMaxLength(int v) {
    maxLength_ = v;
    // Zero is sent here too, since it lifts an earlier limit to the largest the edit allows.
    if (HandleAllocated()) SendMessageW(Handle(), EM_LIMITTEXT, static_cast<WPARAM>(v), 0);
}

void TCustomEdit::SetAlignment(TAlignment v) {
    if (alignment_ == v) return;
    alignment_ = v;
    RecreateWnd();
}

void TCustomEdit::SetMargins(int Left, int Right) {
    marginLeft_ = Left;
    marginRight_ = Right;
    if (HandleAllocated())
        SendMessageW(Handle(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(Left, Right));
}

int TCustomEdit::SelStart() {
    DWORD start = 0;
    // Read through the pointer, because the message's return value has only 16 bits for each
    // position.
    SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
    return static_cast<int>(start);
}

int TCustomEdit::SelLength() {
    DWORD start = 0, end = 0;
    SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return static_cast<int>(end - start);
}

// Start and end are equal, which drops any selection and only places the caret, so set the start
// before the length.
void TCustomEdit::SetSelStart(int v) {
    SendMessageW(Handle(), EM_SETSEL, static_cast<WPARAM>(v), v);
}

// Keeps the start and moves the end: SetSelStart(3) and then SetSelLength(4) selects from 3 up to
// 7.
void TCustomEdit::SetSelLength(int v) {
    int start = SelStart();
    SendMessageW(Handle(), EM_SETSEL, static_cast<WPARAM>(start), start + v);
}

void TCustomEdit::SelectAll() {
    SendMessageW(Handle(), EM_SETSEL, 0, -1);
}

// Selects the text when the focus arrives by other means than a left press, which should leave the
// caret where the user clicked. The multiline style is read from the window itself, so memos are
// left out.
void TCustomEdit::DoEnter() {
    // mouseDown_: the focus came with a left press in the edit.
    if (AutoSelect && !mouseDown_ && (GetWindowLongPtrW(Handle(), GWL_STYLE) & ES_MULTILINE) == 0)
        SelectAll();
    TWinControl::DoEnter();
}

void TCustomEdit::Change() {
    if (OnChange) OnChange(this);
}

void TCustomEdit::Dispatch(TMessage& m) {
    // A WM_COMMAND notification handed back to the edit itself. The other codes end here as well
    // and do not reach the inherited Dispatch.
    if (m.Msg == CN_BASE + WM_COMMAND) {
        if (HIWORD(m.WParam) == EN_CHANGE) {
            // Stored before Change runs, so that an OnChange handler reads the new text.
            StoreText(os::Narrow(WindowWideText(Handle())));
            Change();
        }
        return;
    }
    TWinControl::Dispatch(m);
}

TMemo::TMemo(TComponent* AOwner) : TCustomEdit(AOwner), lines_(*this) {
    SetBounds(0, 0, 185, 89);
}

void TMemo::CreateParams(TCreateParams& p) {
    // The inherited call comes first because it sets ES_AUTOHSCROLL, which word wrap takes off
    // again below.
    TCustomEdit::CreateParams(p);
    p.Style |= ES_MULTILINE | ES_AUTOVSCROLL;
    if (WantReturns) p.Style |= ES_WANTRETURN;
    // Lines wrap at the box's width unless WordWrap is off.
    if (wordWrap_) p.Style &= ~ES_AUTOHSCROLL;
    if (scrollBars_ == ssVertical || scrollBars_ == ssBoth) p.Style |= WS_VSCROLL;
    if (scrollBars_ == ssHorizontal || scrollBars_ == ssBoth) p.Style |= WS_HSCROLL;
}

void TMemo::SetScrollBars(TScrollStyle v) {
    if (scrollBars_ == v) return;
    scrollBars_ = v;
    RecreateWnd();
}

void TMemo::SetWordWrap(bool v) {
    if (wordWrap_ == v) return;
    wordWrap_ = v;
    RecreateWnd();
}

void TMemo::Dispatch(TMessage& m) {
    if (m.Msg == WM_GETDLGCODE) {
        // The edit answers first, and then its flags are corrected: they tell the dialog key
        // handling whether Tab and Enter belong to the memo or move the focus and press the
        // default button.
        TCustomEdit::Dispatch(m);
        if (WantTabs)
            m.Result |= DLGC_WANTTAB;
        else
            m.Result &= ~DLGC_WANTTAB;
        if (!WantReturns) m.Result &= ~DLGC_WANTALLKEYS;
        return;
    }
    TCustomEdit::Dispatch(m);
}

namespace {

// Lines split at LF, each without its CR.
std::vector<std::string> SplitLines(const std::string& t) {
    std::vector<std::string> lines;
    size_t start = 0;
    // A closing line break opens no further line, and empty text has none: "a\r\n" gives one line,
    // while "a\r\n\r\nb" gives "a", an empty line and "b".
    while (start < t.size()) {
        size_t end = t.find('\n', start);
        if (end == std::string::npos) end = t.size();
        std::string line = t.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        // Without a further LF this lies past the end of the text and ends the loop.
        start = end + 1;
    }
    return lines;
}

} // namespace

std::vector<std::string> TMemoLines::Split() const {
    return SplitLines(memo_.Text());
}

// Breaks go only between lines: "a" and "b" become "a\r\nb".
void TMemoLines::Join(const std::vector<std::string>& lines) {
    std::string t;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) t += "\r\n";
        t += lines[i];
    }
    memo_.SetText(t);
}

// Splits the whole text, as Strings does, so a loop over all lines by index takes quadratic time.
int TMemoLines::Count() const {
    return static_cast<int>(Split().size());
}

std::string TMemoLines::Strings(int i) const {
    // An index out of range throws std::out_of_range.
    return Split().at(static_cast<size_t>(i));
}

int TMemoLines::Add(const std::string& s) {
    auto lines = Split();
    lines.push_back(s);
    Join(lines);
    return static_cast<int>(lines.size()) - 1;
}

// The index must lie between 0 and Count() - 1.
void TMemoLines::Delete(int i) {
    auto lines = Split();
    lines.erase(lines.begin() + i);
    Join(lines);
}

void TMemoLines::Clear() {
    memo_.SetText("");
}

std::string TMemoLines::Text() const {
    std::string t;
    // Unlike the memo's own text, the last line gets a break too: "a\r\nb" comes out as
    // "a\r\nb\r\n".
    for (const std::string& l : Split()) t += l + "\r\n";
    return t;
}

void TMemoLines::SetText(const std::string& text) {
    // Splitting and joining turns bare LF breaks into the CR LF pairs that the EDIT window needs
    // to show separate lines.
    Join(SplitLines(text));
}
