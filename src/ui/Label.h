#pragma once

#include "ui/CustomControl.h"

enum TTextLayout { tlTop, tlCenter, tlBottom };

// Text drawn by the parent. Transparent leaves what lies below visible; AutoSize fits the bounds to
// the text (the width stays with WordWrap). A hidden STATIC window with the label's ID carries its
// text, so a driver can read it like any other control's.
class TLabel : public TGraphicControl {
public:
    explicit TLabel(TComponent* AOwner);
    ~TLabel() override;

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool v);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool v);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment v);
    TTextLayout Layout() const { return layout_; }
    void SetLayout(TTextLayout v);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool v);
    // False: "&" is shown as itself.
    bool ShowAccelChar = true;
    // Where an accelerator of the label moves the focus.
    TWinControl* FocusControl = nullptr;

    void SetParent(TWinControl* AParent) override;

protected:
    void Paint() override;
    void TextChanged() override;
    void FontChanged() override;
    void BoundsChanged() override;
    void VisibleChanged() override;

private:
    unsigned TextFlags() const;
    void AdjustBounds();
    void SyncShadow();
    void DropShadow();

    bool autoSize_ = true;
    bool wordWrap_ = false;
    TAlignment alignment_ = taLeftJustify;
    TTextLayout layout_ = tlTop;
    bool transparent_ = false;
    bool adjusting_ = false;
    HWND shadow_ = nullptr;
};
