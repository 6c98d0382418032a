/*
 * Measures text without a control's canvas: each call borrows a screen DC, selects the font, asks
 * GDI and releases both on return.
 */
#include "controls/FontMetrics.h"

#include <windows.h>

#include "os/win32/Wide.h"
#include "ui/GdiHandles.h"
#include "ui/Graphics.h"

namespace {

// A screen DC with the font selected, for as long as it lives.
class ScreenFontDC {
public:
    explicit ScreenFontDC(const TFont& font) : font_(screen_.Handle(), font.Handle()) {}
    HDC Handle() const { return screen_.Handle(); }

private:
    // Declared before font_, so it is opened first and released last, after the font has been
    // deselected.
    TWindowDC screen_;
    TSelection font_;
};

} // namespace

int GetFontHeight(const TFont& Font) {
    ScreenFontDC dc(Font);
    // Zeroed, so a failed query gives height 0.
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc.Handle(), &metrics);
    return metrics.tmHeight;
}

SIZE GetTextExtent(const TFont& Font, const std::string& Text) {
    ScreenFontDC dc(Font);
    const std::wstring wide = os::Wide(Text);
    SIZE size{};
    GetTextExtentPoint32W(dc.Handle(), wide.c_str(), static_cast<int>(wide.size()), &size);
    return size;
}

int GetTextWidth(const TFont& Font, const std::string& Text) {
    return GetTextExtent(Font, Text).cx;
}
