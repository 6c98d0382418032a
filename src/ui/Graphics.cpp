/*
 * Maps colours to GDI values, builds fonts, brushes and pens on demand, and draws with them on a
 * device context. A tool caches its GDI handle; changing a property that shapes it drops the
 * handle, and the next use makes a new one. A canvas hooks into that release to take its tools out
 * of the device context first. The drawing methods select the current tools before they draw,
 * while reading or setting single pixels just needs a device context.
 */
#include "ui/Graphics.h"

#include "os/win32/Wide.h"
#include "rtl/ErrorProtocol.h"
#include "ui/Bitmap.h"
#include "ui/GdiHandles.h"

#include <algorithm>

namespace {

int Length(const std::wstring& text) {
    return static_cast<int>(text.size());
}

// An equal value leaves the cached handle and the listeners alone. The field is stored before the
// callback, so listeners read the new value.
template <typename T>
void Update(T& field, const T& value, const std::function<void()>& changed) {
    if (field == value) return;
    field = value;
    changed();
}

} // namespace

COLORREF ColorToRGB(TColor color) {
    // Negative values name a system colour by their low byte: the 32-bit value 0x8000000F asks for
    // index 15.
    if (color < 0) return GetSysColor(color & 0xFF);
    if (color == clNone) return RGB(255, 255, 255);
    if (color == clDefault) return RGB(0, 0, 0);
    return static_cast<COLORREF>(color) & 0xFFFFFF;
}

bool SystemCheckBoxGlyphSize(SIZE& Size) {
    // OBM_CHECKBOXES, an OEM resource.
    constexpr int CheckBoxesBitmap = 32759;
    TGdiObject<HBITMAP> bitmap(LoadBitmapW(nullptr, MAKEINTRESOURCEW(CheckBoxesBitmap)));
    BITMAP info{};
    if (!bitmap || !GetObjectW(bitmap.get(), sizeof(info), &info)) return false;
    // The bitmap holds the glyphs in four columns and three rows, so one of 52 by 39 pixels gives
    // 13 by 13. On failure Size is left as it was.
    Size = SIZE{info.bmWidth / 4, info.bmHeight / 3};
    return true;
}

void TGraphicsObject::ReleaseHandle() {
    if (!handle_) return;
    // The hook runs while the handle is still valid, because a GDI object must not be deleted
    // while it is selected into a device context.
    if (beforeRelease_) beforeRelease_(handle_.get());
    handle_.reset();
}

// The handle is dropped before the listeners hear of the change, so one that asks for it gets an
// object with the new settings.
void TGraphicsObject::Changed() {
    ReleaseHandle();
    if (OnChange) OnChange();
}

void TFont::SetName(const std::string& name) {
    Update(name_, name, [this] { Changed(); });
}

void TFont::SetHeight(int height) {
    Update(height_, height, [this] { Changed(); });
}

int TFont::Size() const {
    // GDI takes a negative height as the character height without internal leading, so the sign is
    // turned: at 96 pixels per inch, -16 gives 16 * 72 / 96 = 12 points, and SetSize(12) gives -16
    // again.
    return -MulDiv(height_, 72, pixelsPerInch_);
}

void TFont::SetSize(int points) {
    SetHeight(-MulDiv(points, pixelsPerInch_, 72));
}

void TFont::SetStyle(TFontStyles style) {
    Update(style_, style, [this] { Changed(); });
}

void TFont::SetColor(TColor color) {
    // The colour is no part of the GDI font: only the listeners hear of it.
    if (color_ == color) return;
    color_ = color;
    if (OnChange) OnChange();
}

void TFont::SetCharset(int charset) {
    Update(charset_, charset, [this] { Changed(); });
}

void TFont::SetOutPrecision(int precision) {
    Update(outPrecision_, precision, [this] { Changed(); });
}

void TFont::SetQuality(int quality) {
    Update(quality_, quality, [this] { Changed(); });
}

void TFont::SetPixelsPerInch(int pixelsPerInch) {
    // Only the conversion between points and pixels changes; the height and the handle stay. Zero
    // and negative values are ignored, which keeps Size from dividing by zero.
    if (pixelsPerInch > 0) pixelsPerInch_ = pixelsPerInch;
}

// The fields are copied directly so that listeners are told once, not for each property. The
// handle and the listeners of the source are not taken over.
void TFont::Assign(const TFont& source) {
    if (&source == this) return;
    name_ = source.name_;
    height_ = source.height_;
    style_ = source.style_;
    color_ = source.color_;
    charset_ = source.charset_;
    outPrecision_ = source.outPrecision_;
    quality_ = source.quality_;
    pixelsPerInch_ = source.pixelsPerInch_;
    Changed();
}

HFONT TFont::Handle() const {
    if (!CachedHandle()) {
        LOGFONTW lf{};
        lf.lfHeight = height_;
        lf.lfWeight = style_.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
        lf.lfItalic = style_.Contains(fsItalic);
        lf.lfUnderline = style_.Contains(fsUnderline);
        lf.lfStrikeOut = style_.Contains(fsStrikeOut);
        lf.lfCharSet = static_cast<BYTE>(charset_);
        lf.lfOutPrecision = static_cast<BYTE>(outPrecision_);
        lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
        lf.lfQuality = static_cast<BYTE>(quality_);
        lf.lfPitchAndFamily = DEFAULT_PITCH;
        std::wstring face = os::Wide(name_);
        // LF_FACESIZE is 32, so a longer name is cut to 31 characters; the last place keeps the
        // zero from lf{} that ends the string.
        face.resize(std::min<size_t>(face.size(), LF_FACESIZE - 1));
        std::copy(face.begin(), face.end(), lf.lfFaceName);
        HFONT font = CreateFontIndirectW(&lf);
        if (!font) RaiseWinError(name_);
        Keep(font);
    }
    return static_cast<HFONT>(CachedHandle());
}

void TBrush::SetColor(TColor color) {
    // Setting a colour makes a clear brush solid, so that the colour shows.
    if (color_ == color && style_ == bsSolid) return;
    color_ = color;
    style_ = bsSolid;
    Changed();
}

void TBrush::SetStyle(TBrushStyle style) {
    Update(style_, style, [this] { Changed(); });
}

void TBrush::Assign(const TBrush& source) {
    if (&source == this) return;
    color_ = source.color_;
    style_ = source.style_;
    Changed();
}

HBRUSH TBrush::Handle() const {
    if (!CachedHandle()) {
        LOGBRUSH lb{};
        // A clear brush becomes the null brush, which paints nothing and ignores the colour.
        lb.lbStyle = style_ == bsClear ? BS_NULL : BS_SOLID;
        lb.lbColor = ColorToRGB(color_);
        HBRUSH brush = CreateBrushIndirect(&lb);
        if (!brush) RaiseWinError("");
        Keep(brush);
    }
    return static_cast<HBRUSH>(CachedHandle());
}

void TPen::SetColor(TColor color) {
    Update(color_, color, [this] { Changed(); });
}

void TPen::SetWidth(int width) {
    // Negative widths become 0, which GDI draws one pixel wide.
    Update(width_, std::max(width, 0), [this] { Changed(); });
}

void TPen::SetStyle(TPenStyle style) {
    Update(style_, style, [this] { Changed(); });
}

void TPen::Assign(const TPen& source) {
    if (&source == this) return;
    color_ = source.color_;
    width_ = source.width_;
    style_ = source.style_;
    Changed();
}

HPEN TPen::Handle() const {
    if (!CachedHandle()) {
        // Indexed by the pen style, so the order must match TPenStyle. GDI draws the dashed and
        // dotted styles solid when the pen is wider than one pixel.
        static constexpr int kStyles[] = {PS_SOLID,      PS_DASH, PS_DOT,        PS_DASHDOT,
                                          PS_DASHDOTDOT, PS_NULL, PS_INSIDEFRAME};
        HPEN pen = CreatePen(kStyles[style_], width_, ColorToRGB(color_));
        if (!pen) RaiseWinError("");
        Keep(pen);
    }
    return static_cast<HPEN>(CachedHandle());
}

// A change to any one tool takes the three out together; the next Select puts the current ones
// back.
TCanvas::TCanvas() {
    auto takeOut = [this](HGDIOBJ) { Deselect(); };
    font_.beforeRelease_ = takeOut;
    brush_.beforeRelease_ = takeOut;
    pen_.beforeRelease_ = takeOut;
}

TCanvas::TCanvas(HDC dc) : TCanvas() {
    // The device context is borrowed: ownedDc_ stays empty, so the canvas does not delete it.
    dc_ = dc;
}

TCanvas::~TCanvas() {
    // Takes the tools out of the device context and deletes an adopted one before the members
    // holding the tools are destroyed.
    SetHandle(nullptr);
}

HDC TCanvas::Handle() {
    // Code drawing through the raw handle finds the canvas's tools selected. Without a device
    // context the result is null and no error is raised.
    if (dc_) Select();
    return dc_;
}

void TCanvas::SetHandle(HDC dc) {
    // The original objects go back while the old device context still exists; only then may an
    // owned one be deleted.
    Deselect();
    ownedDc_.reset();
    dc_ = dc;
}

void TCanvas::AdoptHandle(HDC dc) {
    SetHandle(dc);
    ownedDc_.reset(dc);
}

void TCanvas::RequireDc() const {
    if (!dc_) RaiseErrorByNumber("Canvas does not allow drawing", kMsgOwnText);
}

// Called before drawing because a tool may have changed since the last time. SelectInto keeps the
// objects found at the first selection, so Deselect restores those and not an earlier tool. The
// background colour and mode also govern the gaps in dashed lines.
void TCanvas::Select() {
    RequireDc();
    SelectInto(fontSelection_, dc_, font_.Handle());
    SelectInto(brushSelection_, dc_, brush_.Handle());
    SelectInto(penSelection_, dc_, pen_.Handle());
    SetTextColor(dc_, ColorToRGB(font_.Color()));
    SetBkColor(dc_, ColorToRGB(brush_.Color()));
    SetBkMode(dc_, brush_.Style() == bsClear ? TRANSPARENT : OPAQUE);
}

void TCanvas::Deselect() {
    fontSelection_.reset();
    brushSelection_.reset();
    penSelection_.reset();
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
    Select();
    const std::wstring wide = os::Wide(text);
    TextOutW(dc_, x, y, wide.c_str(), Length(wide));
    SIZE size{};
    GetTextExtentPoint32W(dc_, wide.c_str(), Length(wide), &size);
    // The pen moves to the right end of the text, on the same y: text 35 wide written at 10 leaves
    // it at 45.
    penPos_ = {x + size.cx, y};
    MoveToEx(dc_, penPos_.x, penPos_.y, nullptr);
}

void TCanvas::TextRect(const RECT& rect, int x, int y, const std::string& text) {
    Select();
    const std::wstring wide = os::Wide(text);
    // Text is cut off at the rectangle. A solid brush also fills the rectangle with the background
    // colour, while a clear one leaves what was there.
    UINT options = ETO_CLIPPED | (brush_.Style() == bsClear ? 0 : ETO_OPAQUE);
    ExtTextOutW(dc_, x, y, options, &rect, wide.c_str(), static_cast<UINT>(wide.size()), nullptr);
}

int TCanvas::TextRect(RECT& rect, const std::string& text, UINT format) {
    Select();
    const std::wstring wide = os::Wide(text);
    // With DT_CALCRECT in the format nothing is drawn and rect is changed to the size the text
    // needs, hence the non-const reference.
    return DrawTextW(dc_, wide.c_str(), Length(wide), &rect, format);
}

SIZE TCanvas::TextExtent(const std::string& text) {
    Select();
    const std::wstring wide = os::Wide(text);
    SIZE size{};
    GetTextExtentPoint32W(dc_, wide.c_str(), Length(wide), &size);
    return size;
}

int TCanvas::TextWidth(const std::string& text) {
    return TextExtent(text).cx;
}

int TCanvas::TextHeight(const std::string& text) {
    return TextExtent(text).cy;
}

void TCanvas::FillRect(const RECT& rect) {
    Select();
    ::FillRect(dc_, &rect, brush_.Handle());
}

void TCanvas::FrameRect(const RECT& rect) {
    Select();
    ::FrameRect(dc_, &rect, brush_.Handle());
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    Select();
    ::Rectangle(dc_, x1, y1, x2, y2);
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    Select();
    ::Ellipse(dc_, x1, y1, x2, y2);
}

void TCanvas::MoveTo(int x, int y) {
    Select();
    MoveToEx(dc_, x, y, nullptr);
    penPos_ = {x, y};
}

void TCanvas::LineTo(int x, int y) {
    Select();
    // The canvas keeps its own position, since the device context may have been replaced or moved
    // by other code; it is set again before the line. GDI leaves out the end point itself.
    MoveToEx(dc_, penPos_.x, penPos_.y, nullptr);
    ::LineTo(dc_, x, y);
    penPos_ = {x, y};
}

void TCanvas::Polygon(const std::vector<POINT>& points) {
    // An empty list returns before Select, so it raises no error even without a device context.
    if (points.empty()) return;
    Select();
    ::Polygon(dc_, points.data(), static_cast<int>(points.size()));
}

void TCanvas::Draw(int x, int y, const TBitmap& bitmap) {
    Blit(RECT{x, y, x + bitmap.Width(), y + bitmap.Height()}, bitmap);
}

void TCanvas::StretchDraw(const RECT& rect, const TBitmap& bitmap) {
    Blit(rect, bitmap);
}

void TCanvas::Blit(const RECT& target, const TBitmap& bitmap) {
    if (bitmap.Empty()) return;
    Select();
    int w = target.right - target.left;
    int h = target.bottom - target.top;
    HDC source = bitmap.DC();
    if (bitmap.Transparent()) {
        // Pixels of the transparent colour are skipped, and the rest is stretched to the target.
        TransparentBlt(dc_, target.left, target.top, w, h, source, 0, 0, bitmap.Width(), bitmap.Height(),
                       ColorToRGB(bitmap.TransparentColor()));
        return;
    }
    // When shrinking, this mode drops surplus rows and columns; the default mode would combine
    // their bits and distort the colours.
    SetStretchBltMode(dc_, COLORONCOLOR);
    StretchBlt(dc_, target.left, target.top, w, h, source, 0, 0, bitmap.Width(), bitmap.Height(), SRCCOPY);
}

void TCanvas::DrawFocusRect(const RECT& rect) {
    // The focus rectangle is drawn by XOR, so drawing the same one again removes it.
    Select();
    ::DrawFocusRect(dc_, &rect);
}

TColor TCanvas::Pixels(int x, int y) {
    RequireDc();
    COLORREF color = GetPixel(dc_, x, y);
    // GetPixel reports CLR_INVALID for a point outside the clipping region, and callers get clNone
    // for it.
    return color == CLR_INVALID ? clNone : static_cast<TColor>(color);
}

void TCanvas::SetPixels(int x, int y, TColor color) {
    RequireDc();
    SetPixelV(dc_, x, y, ColorToRGB(color));
}
