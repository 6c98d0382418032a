#pragma once

#include "ui/Panel.h"

// A panel that arranges its children whenever its size changes (the first sizing included), but
// not when they move inside it; the bars below build on it.
class TArrangedPanel : public TCustomPanel {
public:
    using TCustomPanel::TCustomPanel;

protected:
    // The look and place every bar has: a raised bevel inside a lowered one, docked at the bottom,
    // 43 pixels high at least.
    void InitBottomBar();
    void Resize() override;
    void AlignControls(RECT& Rect) override;
    // Records the size arranged for and lays the children out.
    void Arrange();
    virtual void ArrangeChildren() = 0;

private:
    int arrangedW_ = -1;
    int arrangedH_ = -1;
};

// A bottom bar that spreads the buttons placed on it across its width with equal gaps, keeping
// their left-to-right order, and centres them vertically.
class TVSArranger : public TArrangedPanel {
public:
    explicit TVSArranger(TComponent* AOwner);

    // Also centre vertically the children of each child panel.
    bool VAlignSubCtls() const { return vAlignSubCtls_; }
    void SetVAlignSubCtls(bool v);
    // Arranges the children now: call once they are all placed.
    void Loaded();
    // Scales the margin with the bar.
    void ScaleArranger(int M, int D);
    int ArrangeMargin() const { return margin_; }

protected:
    void ArrangeChildren() override;

private:
    bool vAlignSubCtls_ = false;
    int margin_ = 8;
};

// Spreads the unaligned children of a bar across its client area (see TVSArranger) and returns the
// width they need; shared with TZBtnPanel.
int ArrangeBar(TWinControl& Bar, int Margin, bool CentreGrandChildren);
