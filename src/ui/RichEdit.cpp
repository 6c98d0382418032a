#include "ui/RichEdit.h"

#include <richedit.h>

#include "os/win32/Wide.h"
#include "rtl/ErrorProtocol.h"

namespace {

// The library that registers the control's window class, loaded once for the process.
class RichEditLibrary {
public:
    RichEditLibrary() : module_(LoadLibraryW(L"riched20.dll")) {}
    ~RichEditLibrary() {
        if (module_) FreeLibrary(module_);
    }
    RichEditLibrary(const RichEditLibrary&) = delete;
    RichEditLibrary& operator=(const RichEditLibrary&) = delete;
    bool Loaded() const { return module_ != nullptr; }

private:
    HMODULE module_;
};

void RequireLibrary() {
    static RichEditLibrary library;
    if (!library.Loaded()) RaiseWinError("riched20.dll");
}

// The most text the control takes: as much as memory allows.
constexpr LPARAM kTextLimit = 0x7FFFFFFE;

} // namespace

TRichEdit::TRichEdit(TComponent* AOwner) : TMemo(AOwner) {}

void TRichEdit::CreateParams(TCreateParams& p) {
    TMemo::CreateParams(p);
    RequireLibrary();
    p.WinClassName = RICHEDIT_CLASSW;
}

void TRichEdit::InitWindow() {
    // The text mode changes only while the control is empty, and resets the character format that
    // the font sets.
    SendMessageW(Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
    if (PlainText) SendMessageW(Handle(), EM_SETTEXTMODE, TM_PLAINTEXT, 0);
    SendMessageW(Handle(), EM_EXLIMITTEXT, 0, kTextLimit);
    // The control would not wrap beside a horizontal scroll bar: WordWrap decides, as in a memo.
    SendMessageW(Handle(), EM_SETTARGETDEVICE, 0, WordWrap() ? 0 : 1);
    TMemo::InitWindow();
    SendMessageW(Handle(), EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(ColorToRGB(Color())));
    const std::wstring wide = os::Wide(Text());
    SendMessageW(Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
}
