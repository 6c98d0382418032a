/*
 * Keeps equally sized images with their masks in a system image list, and draws them through the
 * system or, when disabled, as greys computed pixel by pixel. Bitmaps to add go through a loose
 * copy first, because the image-list calls cannot take a bitmap that is selected into a DC. The
 * list handle is made on construction, replaced when the size changes and destroyed with the
 * object.
 */
#include "ui/ImageList.h"

#include "rtl/ErrorProtocol.h"
#include "ui/GdiHandles.h"

namespace {

// A copy of a bitmap's picture in a DIB selected nowhere, as the image-list calls want it.
class LooseCopy {
public:
    explicit LooseCopy(const TBitmap& source) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = source.Width();
        info.bmiHeader.biHeight = source.Height();
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap_.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        if (!bitmap_) RaiseWinError("");
        TMemoryDC dc;
        // Declared after the DC, so it ends first and the new bitmap is out of the DC before that
        // is deleted.
        TSelection selected(dc.Handle(), bitmap_.get());
        BitBlt(dc.Handle(), 0, 0, source.Width(), source.Height(), source.DC(), 0, 0, SRCCOPY);
    }
    HBITMAP Handle() const { return bitmap_.get(); }

private:
    TGdiObject<HBITMAP> bitmap_;
};

// The grey a disabled image shows for a colour: its brightness, lifted and flattened.
uint8_t Grey(const uint8_t* bgr) {
    // The weights add up to 100, so the brightness stays within 0 to 255 and the result within 96
    // to 223: black gives 96, white 96 + 127 = 223.
    int luminance = (bgr[2] * 30 + bgr[1] * 59 + bgr[0] * 11) / 100;
    return static_cast<uint8_t>(96 + luminance / 2);
}

} // namespace

TImageList::TImageList(int width, int height) : width_(width), height_(height) {
    Create();
}

TImageList::~TImageList() {
    if (list_) ImageList_Destroy(list_);
}

void TImageList::Create() {
    list_ = ImageList_Create(width_, height_, ILC_COLOR24 | ILC_MASK, 4, 4);
    if (!list_) RaiseWinError("");
}

void TImageList::SetSize(int width, int height) {
    // An unchanged size keeps the images; the size of a system list is fixed for all of them, so
    // another size starts a new list.
    if (width == width_ && height == height_) return;
    ImageList_Destroy(list_);
    list_ = nullptr;
    width_ = width;
    height_ = height;
    Create();
}

int TImageList::Count() const {
    return ImageList_GetImageCount(list_);
}

int TImageList::Add(const TBitmap& image, const TBitmap* mask) {
    // The same -1 that the system call returns on failure.
    if (image.Empty()) return -1;
    LooseCopy picture(image);
    if (!mask) return ImageList_Add(list_, picture.Handle(), nullptr);
    LooseCopy maskPicture(*mask);
    return ImageList_Add(list_, picture.Handle(), maskPicture.Handle());
}

int TImageList::AddMasked(const TBitmap& image, TColor maskColor) {
    if (image.Empty()) return -1;
    // Must come before ColorToRGB, which would turn clDefault into black.
    if (maskColor == clDefault) maskColor = image.TransparentColor();
    LooseCopy picture(image);
    return ImageList_AddMasked(list_, picture.Handle(), ColorToRGB(maskColor));
}

void TImageList::Clear() {
    // Index -1 removes all images; the list itself and its size stay.
    ImageList_Remove(list_, -1);
}

void TImageList::Draw(TCanvas& canvas, int x, int y, int index, bool enabled) const {
    // An index outside the list, such as -1 for no image, draws nothing.
    if (index < 0 || index >= Count()) return;
    HDC dc = canvas.Handle();
    if (enabled)
        ImageList_Draw(list_, index, dc, x, y, ILD_TRANSPARENT);
    else
        DrawDisabled(dc, x, y, index);
}

// The image and its mask are drawn apart, and the opaque pixels go onto a copy of the background
// in grey, so that what lies under transparent pixels stays.
void TImageList::DrawDisabled(HDC dc, int x, int y, int index) const {
    TBitmap picture, mask, scene;
    for (TBitmap* b : {&picture, &mask, &scene}) {
        // The loop below steps four bytes a pixel and relies on this format.
        b->SetPixelFormat(pf32bit);
        b->SetSize(width_, height_);
    }
    ImageList_DrawEx(list_, index, picture.DC(), 0, 0, 0, 0, CLR_NONE, CLR_NONE, ILD_NORMAL);
    ImageList_Draw(list_, index, mask.DC(), 0, 0, ILD_MASK);
    BitBlt(scene.DC(), 0, 0, width_, height_, dc, x, y, SRCCOPY);
    for (int row = 0; row < height_; ++row) {
        const uint8_t* from = picture.ScanLine(row);
        const uint8_t* opaque = mask.ScanLine(row);
        uint8_t* to = scene.ScanLine(row);
        for (int col = 0; col < width_; ++col) {
            // The mask is black where the image is opaque, so one channel is enough to test;
            // elsewhere the copied background stays.
            if (opaque[col * 4] != 0) continue;
            uint8_t grey = Grey(from + col * 4);
            to[col * 4] = to[col * 4 + 1] = to[col * 4 + 2] = grey;
        }
    }
    BitBlt(dc, x, y, width_, height_, scene.DC(), 0, 0, SRCCOPY);
}
