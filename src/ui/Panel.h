#pragma once

#include "ui/CustomControl.h"

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

// A container with an outer and an inner bevel and an optional centred caption.
class TCustomPanel : public TCustomControl {
public:
    explicit TCustomPanel(TComponent* AOwner);

    TBevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevelCut v);
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut v);
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int v);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int v);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment v);
    // False: the caption is kept as window text but not drawn.
    bool ShowCaption = true;

protected:
    void Paint() override;
    void AdjustClientRect(RECT& Rect) const override;
    // The caption is drawn by Paint: a new one is not shown until the panel is painted again.
    void TextChanged() override;

private:
    void Changed();
    TBevelCut bevelInner_ = bvNone;
    TBevelCut bevelOuter_ = bvRaised;
    int bevelWidth_ = 1;
    int borderWidth_ = 0;
    TAlignment alignment_ = taCenter;
};

class TPanel : public TCustomPanel {
public:
    explicit TPanel(TComponent* AOwner) : TCustomPanel(AOwner) {}
};

// A frame with a caption in its top edge around a group of controls.
class TGroupBox : public TCustomControl {
public:
    explicit TGroupBox(TComponent* AOwner);

protected:
    void Paint() override;
    void AdjustClientRect(RECT& Rect) const override;
    // The caption is drawn by Paint: a new one is not shown until the box is painted again.
    void TextChanged() override;
    // Paint greys the caption of a disabled box.
    void EnabledChanged() override;
};

// Draws a bevel of Width pixels inside Rect and shrinks Rect by it.
void Frame3D(HDC dc, RECT& Rect, TColor TopColor, TColor BottomColor, int Width);
