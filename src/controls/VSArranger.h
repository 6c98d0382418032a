#pragma once

#include "ui/Panel.h"

// A bottom bar that spreads the buttons placed on it across its width with equal gaps, keeping
// their left-to-right order, and centres them vertically.
class TVSArranger : public TCustomPanel {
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
    void Resize() override;
    void AlignControls(RECT& Rect) override;

private:
    void Arrange();

    bool vAlignSubCtls_ = false;
    int margin_ = 8;
    int arrangedW_ = -1;
    int arrangedH_ = -1;
};

// Spreads the unaligned children of a bar across its client area (see TVSArranger) and returns the
// width they need; shared with TZBtnPanel.
int ArrangeBar(TWinControl& Bar, int Margin, bool CentreGrandChildren);
