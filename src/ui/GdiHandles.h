#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

// Owners of GDI resources: each gives back what it holds on every way out of its scope.

struct TGdiObjectDeleter {
    void operator()(HGDIOBJ Object) const { DeleteObject(Object); }
};
// A GDI object (bitmap, brush, pen, font) deleted with its owner, as TGdiObject<HBRUSH>.
template <typename Handle>
using TGdiObject = std::unique_ptr<std::remove_pointer_t<Handle>, TGdiObjectDeleter>;

// The device context of a window's client area, or of the screen when Window is null, released
// with its owner.
class TWindowDC {
public:
    explicit TWindowDC(HWND Window = nullptr) : window_(Window), dc_(GetDC(Window)) {}
    ~TWindowDC() {
        if (dc_) ReleaseDC(window_, dc_);
    }
    TWindowDC(const TWindowDC&) = delete;
    TWindowDC& operator=(const TWindowDC&) = delete;
    HDC Handle() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// A memory device context compatible with the screen, deleted with its owner.
class TMemoryDC {
public:
    TMemoryDC() : dc_(CreateCompatibleDC(nullptr)) {}
    ~TMemoryDC() {
        if (dc_) DeleteDC(dc_);
    }
    TMemoryDC(const TMemoryDC&) = delete;
    TMemoryDC& operator=(const TMemoryDC&) = delete;
    HDC Handle() const { return dc_; }

private:
    HDC dc_;
};

// Object selected into DC for as long as the selection lives; the object it replaced is selected
// back at the end, so that DC never holds an object past its owner.
class TSelection {
public:
    TSelection(HDC DC, HGDIOBJ Object) : dc_(DC), old_(SelectObject(DC, Object)) {}
    ~TSelection() { SelectObject(dc_, old_); }
    TSelection(const TSelection&) = delete;
    TSelection& operator=(const TSelection&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};
