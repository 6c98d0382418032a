/*
 * Keeps a picture as a 24- or 32-bit DIB section selected into one memory DC that lives as long as
 * the object. Changes of size or format, resource loading and assignment all go through Recreate,
 * which draws the given content into a fresh DIB and then swaps it in. The canvas draws on that
 * same DC, so it follows each swap without being told. A swap ends the old bits, so results of
 * ScanLine and Handle must be fetched again afterwards.
 */
#include "ui/Bitmap.h"

#include "os/win32/Wide.h"
#include "rtl/ErrorProtocol.h"
#include "ui/GdiHandles.h"

#include <algorithm>

namespace {

// A scratch memory DC with one bitmap selected for the time it lives.
class SelectedBitmap {
public:
    // dc_ is declared before selection_, so it exists when Made reads it, and on destruction the
    // selection is undone before the DC goes.
    explicit SelectedBitmap(HBITMAP bitmap) : selection_(Made(dc_), bitmap) {}
    HDC DC() const { return dc_.Handle(); }

private:
    static HDC Made(const TMemoryDC& dc) {
        if (!dc.Handle()) RaiseWinError("");
        return dc.Handle();
    }
    TMemoryDC dc_;
    TSelection selection_;
};

} // namespace

TBitmap::TBitmap() : canvas_(std::make_unique<TCanvas>()) {
    if (!dc_.Handle()) RaiseWinError("");
    canvas_->SetHandle(dc_.Handle());
}

TBitmap::~TBitmap() = default;

void TBitmap::SetSize(int width, int height) {
    // Negative sizes count as 0. If either side is 0 there is no DIB, and Recreate stores 100 x 0
    // as 0 x 0.
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_) return;
    Recreate(width, height, format_, Content{dc_.Handle(), width_, height_});
}

void TBitmap::SetPixelFormat(TPixelFormat format) {
    if (format == format_) return;
    Recreate(width_, height_, format, Content{dc_.Handle(), width_, height_});
}

void TBitmap::Recreate(int width, int height, TPixelFormat format, const Content& content) {
    TGdiObject<HBITMAP> fresh;
    void* bits = nullptr;
    if (width > 0 && height > 0) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = format == pf32bit ? 32 : 24;
        info.bmiHeader.biCompression = BI_RGB;
        fresh.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        // Failing here leaves the object as it was, because no member has changed yet.
        if (!fresh) RaiseWinError("");
        // target lives only inside this block: GDI lets a bitmap be selected into one DC at a
        // time, so fresh has to leave the scratch DC before SelectInto puts it into dc_.
        SelectedBitmap target(fresh.get());
        PatBlt(target.DC(), 0, 0, width, height, WHITENESS);
        if (content.Width > 0 && content.Height > 0)
            BitBlt(target.DC(), 0, 0, std::min(width, content.Width), std::min(height, content.Height),
                   content.DC, 0, 0, SRCCOPY);
    }
    if (fresh)
        SelectInto(selected_, dc_.Handle(), fresh.get());
    else
        selected_.reset();
    // The old bitmap is out of the DC by now.
    bitmap_ = std::move(fresh);
    bits_ = bitmap_ ? static_cast<uint8_t*>(bits) : nullptr;
    width_ = bitmap_ ? width : 0;
    height_ = bitmap_ ? height : 0;
    format_ = format;
}

uint8_t* TBitmap::ScanLine(int y) const {
    if (!bits_ || y < 0 || y >= height_) RaiseErrorByNumber("Scan line index out of range", kMsgOwnText);
    GdiFlush();
    // Rows are padded to 4 bytes and stored bottom first: 5 pixels at 24 bits take (120 + 31) / 32
    // * 4 = 16 bytes, and with height 3 row 0 starts at offset 32.
    size_t stride = ((static_cast<size_t>(width_) * (format_ == pf32bit ? 32 : 24) + 31) / 32) * 4;
    return bits_ + stride * static_cast<size_t>(height_ - 1 - y);
}

TColor TBitmap::TransparentColor() const {
    if (mode_ == tmFixed) return transparentColor_;
    if (!bitmap_) return clDefault;
    return static_cast<TColor>(GetPixel(dc_.Handle(), 0, height_ - 1));
}

void TBitmap::SetTransparentColor(TColor color) {
    transparentColor_ = color;
    mode_ = tmFixed;
}

void TBitmap::LoadFromResourceName(HINSTANCE instance, const std::string& name) {
    LoadFrom(instance, os::Wide(name).c_str(), name);
}

void TBitmap::LoadFromResourceID(HINSTANCE instance, int id) {
    LoadFrom(instance, MAKEINTRESOURCEW(id), std::to_string(id));
}

void TBitmap::LoadFrom(HINSTANCE instance, const wchar_t* name, const std::string& shownName) {
    TGdiObject<HBITMAP> loaded(
        static_cast<HBITMAP>(LoadImageW(instance, name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    if (!loaded) RaiseWinError(shownName);
    BITMAP info{};
    GetObjectW(loaded.get(), sizeof(info), &info);
    // Declared after loaded, so the DC lets go of the bitmap before it is deleted.
    SelectedBitmap source(loaded.get());
    int height = std::abs(info.bmHeight);
    Recreate(info.bmWidth, height, info.bmBitsPixel == 32 ? pf32bit : pf24bit,
             Content{source.DC(), info.bmWidth, height});
}

void TBitmap::Assign(const TBitmap& source) {
    if (&source == this) return;
    Recreate(source.width_, source.height_, source.format_,
             Content{source.dc_.Handle(), source.width_, source.height_});
    transparent_ = source.transparent_;
    mode_ = source.mode_;
    transparentColor_ = source.transparentColor_;
}
