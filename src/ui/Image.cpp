/*
 * Paints a bitmap inside a graphic control. The setters store a flag and ask for a repaint, and
 * Paint has the target rectangle worked out anew from the flags and the current sizes.
 */
#include "ui/Image.h"

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetBounds(0, 0, 105, 105);
}

void TImage::SetCenter(bool v) {
    center_ = v;
    Invalidate();
}

void TImage::SetStretch(bool v) {
    stretch_ = v;
    Invalidate();
}

void TImage::SetProportional(bool v) {
    proportional_ = v;
    Invalidate();
}

void TImage::SetTransparent(bool v) {
    transparent_ = v;
    Invalidate();
}

RECT TImage::DestRect() const {
    int w = picture_.Width(), h = picture_.Height();
    int cw = Width(), ch = Height();
    // Proportional alone only shrinks a picture that is too large; together with Stretch it also
    // enlarges.
    if (stretch_ || (proportional_ && (w > cw || h > ch))) {
        if (proportional_ && w > 0 && h > 0) {
            // A 210 x 70 picture in a 105 x 105 control compares 7350 with 22050, so the width
            // limits it to 105 x 35.
            if (static_cast<long long>(cw) * h > static_cast<long long>(ch) * w) {
                w = MulDiv(w, ch, h);
                h = ch;
            } else {
                h = MulDiv(h, cw, w);
                w = cw;
            }
        } else {
            w = cw;
            h = ch;
        }
    }
    RECT r{0, 0, w, h};
    if (center_) OffsetRect(&r, (cw - w) / 2, (ch - h) / 2);
    return r;
}

void TImage::Paint() {
    if (picture_.Empty()) return;
    bool wasTransparent = picture_.Transparent();
    // The bitmap's own flag is changed for this drawing and put back below.
    picture_.SetTransparent(transparent_);
    RECT r = DestRect();
    if (r.right - r.left == picture_.Width() && r.bottom - r.top == picture_.Height())
        Canvas().Draw(r.left, r.top, picture_);
    else
        Canvas().StretchDraw(r, picture_);
    picture_.SetTransparent(wasTransparent);
}
