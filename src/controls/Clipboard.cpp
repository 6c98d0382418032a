#include "controls/Clipboard.h"

#include <windows.h>

#include <cstring>

#include "os/win32/Wide.h"
#include "ui/Application.h"
#include "ui/Form.h"

namespace {

// The locale that makes the system read 8-bit clipboard text as cp1251: Russian.
constexpr DWORD ClipboardLocale = 0x0419;

HWND ClipboardOwner() {
    if (TCustomForm* main = Application.MainForm()) return main->Handle();
    return GetDesktopWindow();
}

class OpenedClipboard {
public:
    OpenedClipboard() : open_(OpenClipboard(ClipboardOwner()) != 0) {}
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;
    ~OpenedClipboard() {
        if (open_) CloseClipboard();
    }
    explicit operator bool() const { return open_; }

private:
    bool open_;
};

// A global block locked for as long as this lives.
class LockedBlock {
public:
    explicit LockedBlock(HGLOBAL block) : block_(block), data_(block ? GlobalLock(block) : nullptr) {}
    LockedBlock(const LockedBlock&) = delete;
    LockedBlock& operator=(const LockedBlock&) = delete;
    ~LockedBlock() {
        if (data_) GlobalUnlock(block_);
    }
    void* Data() const { return data_; }
    size_t Size() const { return data_ ? GlobalSize(block_) : 0; }

private:
    HGLOBAL block_;
    void* data_;
};

// A global block this side owns until the clipboard takes it.
class OwnedBlock {
public:
    explicit OwnedBlock(size_t size) : block_(GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, size)) {}
    OwnedBlock(const OwnedBlock&) = delete;
    OwnedBlock& operator=(const OwnedBlock&) = delete;
    ~OwnedBlock() {
        if (block_) GlobalFree(block_);
    }
    HGLOBAL Get() const { return block_; }
    // The clipboard owns the block once it has taken it.
    bool GiveTo(UINT format) {
        if (!SetClipboardData(format, block_)) return false;
        block_ = nullptr;
        return true;
    }

private:
    HGLOBAL block_;
};

// The text of a block up to its first zero, never past its end.
template <class Char>
std::basic_string<Char> BlockText(HANDLE handle) {
    LockedBlock block(handle);
    const Char* p = static_cast<const Char*>(block.Data());
    if (!p) return {};
    const size_t n = block.Size() / sizeof(Char);
    size_t len = 0;
    while (len < n && p[len] != 0) ++len;
    return std::basic_string<Char>(p, len);
}

std::string OemToCp1251(const std::string& oem) {
    if (oem.empty()) return {};
    std::wstring wide(oem.size(), L'\0');
    const int n = MultiByteToWideChar(CP_OEMCP, 0, oem.data(), static_cast<int>(oem.size()), wide.data(),
                                      static_cast<int>(wide.size()));
    return os::Narrow(wide.data(), n > 0 ? static_cast<size_t>(n) : 0);
}

std::string ReadClipboard() {
    OpenedClipboard clipboard;
    if (!clipboard) return {};
    if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) return os::Narrow(BlockText<wchar_t>(h));
    if (HANDLE h = GetClipboardData(CF_TEXT)) return BlockText<char>(h);
    if (HANDLE h = GetClipboardData(CF_OEMTEXT)) return OemToCp1251(BlockText<char>(h));
    return {};
}

} // namespace

std::string GetClipboardText(bool Raw) {
    std::string text = ReadClipboard();
    if (Raw || text.empty()) return text;
    std::string kept;
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 32) kept += c;
    const size_t first = kept.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return kept.substr(first, kept.find_last_not_of(' ') - first + 1);
}

bool PutClipboardText(const std::string& Text) {
    if (Text.empty()) return false;
    OpenedClipboard clipboard;
    if (!clipboard) return false;
    EmptyClipboard();
    {
        OwnedBlock text(Text.size() + 1);
        {
            LockedBlock lock(text.Get());
            if (!lock.Data()) return false;
            std::memcpy(lock.Data(), Text.c_str(), Text.size() + 1);
        }
        if (!text.GiveTo(CF_TEXT)) return false;
    }
    // Without the locale the text stands as it is; the result does not depend on it.
    OwnedBlock locale(sizeof(DWORD));
    bool filled = false;
    {
        LockedBlock lock(locale.Get());
        if (lock.Data()) {
            std::memcpy(lock.Data(), &ClipboardLocale, sizeof(DWORD));
            filled = true;
        }
    }
    if (filled) locale.GiveTo(CF_LOCALE);
    return true;
}
