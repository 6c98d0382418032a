#include "Screenshot.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "support/Polling.h"

namespace driver {

namespace {

// Each GDI object released on every path.
struct ScreenDc {
    HDC dc = GetDC(nullptr);
    ~ScreenDc() {
        if (dc) ReleaseDC(nullptr, dc);
    }
};

struct MemoryDc {
    HDC dc;
    explicit MemoryDc(HDC like) : dc(CreateCompatibleDC(like)) {}
    ~MemoryDc() {
        if (dc) DeleteDC(dc);
    }
};

struct Bitmap {
    HBITMAP bitmap = nullptr;
    ~Bitmap() {
        if (bitmap) DeleteObject(bitmap);
    }
};

Image CaptureArea(const Rect& area) {
    if (area.Width() <= 0 || area.Height() <= 0) Fail("nothing of the area to capture lies on the screen");
    ScreenDc screen;
    if (!screen.dc) FailWin("GetDC of the screen");
    MemoryDc memory(screen.dc);
    if (!memory.dc) FailWin("CreateCompatibleDC");

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = area.Width();
    info.bmiHeader.biHeight = -area.Height(); // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    Bitmap bitmap;
    bitmap.bitmap = CreateDIBSection(screen.dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap.bitmap) FailWin("CreateDIBSection");
    HGDIOBJ previous = SelectObject(memory.dc, bitmap.bitmap);
    BOOL copied =
        BitBlt(memory.dc, 0, 0, area.Width(), area.Height(), screen.dc, area.Left, area.Top, SRCCOPY);
    GdiFlush();
    SelectObject(memory.dc, previous);
    if (!copied) FailWin("BitBlt from the screen");

    Image image;
    image.Width = area.Width();
    image.Height = area.Height();
    size_t pixels = static_cast<size_t>(image.Width) * image.Height;
    image.Rgb.resize(pixels * 3);
    const auto* bgrx = static_cast<const uint8_t*>(bits);
    for (size_t i = 0; i < pixels; ++i) {
        image.Rgb[i * 3] = bgrx[i * 4 + 2];
        image.Rgb[i * 3 + 1] = bgrx[i * 4 + 1];
        image.Rgb[i * 3 + 2] = bgrx[i * 4];
    }
    return image;
}

Rect ScreenBounds() {
    return {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
            GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN),
            GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

// Wine paints a window into a buffer of its own and hands it to the X server a little later: the
// screen settles some time after painting. The picture is taken once two captures a short while
// apart agree, or after a bound (a moving progress bar never settles).
Image CaptureSettled(const Rect& area) {
    using namespace std::chrono;
    Image last = CaptureArea(area);
    PollUntil(
        [&] {
            Image next = CaptureArea(area);
            const bool same = next.Rgb == last.Rgb;
            last = std::move(next);
            return same;
        },
        Stretched(seconds(3)), [] { std::this_thread::sleep_for(milliseconds(150)); });
    return last;
}

} // namespace

Image CaptureScreen() {
    return CaptureSettled(ScreenBounds());
}

Image CaptureScreenNow() {
    return CaptureArea(ScreenBounds());
}

Image CaptureWindow(const Window& window) {
    // Paints what is pending in the window and its children now (WM_PAINT sent, not waited for).
    RedrawWindow(window.Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    Rect r = window.ScreenRect();
    Rect screen = ScreenBounds();
    return CaptureSettled({std::max(r.Left, screen.Left), std::max(r.Top, screen.Top),
                           std::min(r.Right, screen.Right), std::min(r.Bottom, screen.Bottom)});
}

} // namespace driver
