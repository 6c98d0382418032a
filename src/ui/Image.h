#pragma once

#include "ui/Bitmap.h"
#include "ui/CustomControl.h"

// A picture drawn by the parent: at the top left, centred, stretched, or scaled keeping its
// proportions. Call Invalidate after drawing into Picture().
class TImage : public TGraphicControl {
public:
    explicit TImage(TComponent* AOwner);

    TBitmap& Picture() { return picture_; }
    bool Center() const { return center_; }
    void SetCenter(bool v);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool v);
    bool Proportional() const { return proportional_; }
    void SetProportional(bool v);
    // Leaves the picture's transparent colour out (the bitmap's TransparentColor).
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool v);
    // The rectangle the picture covers in the control.
    RECT DestRect() const;

protected:
    void Paint() override;

private:
    TBitmap picture_;
    bool center_ = false;
    bool stretch_ = false;
    bool proportional_ = false;
    bool transparent_ = false;
};
