#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <type_traits>

// Owners of GDI resources: each gives back what it holds on every way out of its scope.

struct TGdiObjectDeleter {
    void operator()(HGDIOBJ Object) const { DeleteObject(Object); }
};
// A GDI object (bitmap, brush, pen, font) deleted with its owner, as TGdiObject<HBRUSH>.
template <typename Handle>
using TGdiObject = std::unique_ptr<std::remove_pointer_t<Handle>, TGdiObjectDeleter>;

// A device context a window gave out (Get is GetDC or GetWindowDC), released with its owner.
template <HDC(WINAPI* Get)(HWND)>
class TReleasedDC {
public:
    explicit TReleasedDC(HWND Window = nullptr) : window_(Window), dc_(Get(Window)) {}
    ~TReleasedDC() {
        if (dc_) ReleaseDC(window_, dc_);
    }
    TReleasedDC(const TReleasedDC&) = delete;
    TReleasedDC& operator=(const TReleasedDC&) = delete;
    HDC Handle() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};
// The device context of a window's client area, or of the screen when Window is null.
using TWindowDC = TReleasedDC<GetDC>;
// The device context of a whole window, frame and non-client area included.
using TWholeWindowDC = TReleasedDC<GetWindowDC>;

struct TDCDeleter {
    void operator()(HDC DC) const { DeleteDC(DC); }
};
// A device context this code made (CreateCompatibleDC), deleted with its owner.
using TOwnedDC = std::unique_ptr<std::remove_pointer_t<HDC>, TDCDeleter>;

// A memory device context compatible with the screen, deleted with its owner.
class TMemoryDC {
public:
    TMemoryDC() : dc_(CreateCompatibleDC(nullptr)) {}
    HDC Handle() const { return dc_.get(); }

private:
    TOwnedDC dc_;
};

// Object selected into DC for as long as the selection lives; the object it replaced is selected
// back at the end, so that DC never holds an object past its owner.
class TSelection {
public:
    TSelection(HDC DC, HGDIOBJ Object) : dc_(DC), old_(SelectObject(DC, Object)) {}
    ~TSelection() { SelectObject(dc_, old_); }
    TSelection(const TSelection&) = delete;
    TSelection& operator=(const TSelection&) = delete;
    // Another object in the same place; the one first replaced is still what comes back at the end.
    void Select(HGDIOBJ Object) const { SelectObject(dc_, Object); }

private:
    HDC dc_;
    HGDIOBJ old_;
};

// Object selected into DC for as long as Selection lives, which is made by the first selection and
// reused by later ones: what DC held before the first is what comes back.
inline void SelectInto(std::optional<TSelection>& Selection, HDC DC, HGDIOBJ Object) {
    if (Selection)
        Selection->Select(Object);
    else
        Selection.emplace(DC, Object);
}
