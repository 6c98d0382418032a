/*
 * Follows the mouse through its enter and leave messages, which stop here instead of reaching the
 * base class, and asks for hint text on entry or when UpdateHint is called.
 */
#include "controls/ZVSB.h"

TZVSB::TZVSB(TWinControl* Parent, THintSource HintSource) : TScrollBar(Parent) {
    Parent->HandleNeeded();
    SetKind(sbVertical);
    TabStop = false;
    SmallChange = 1;
    LargeChange = 1;
    SetParams(0, 0, 0);
    hintSource_ = std::move(HintSource);
    SetParent(Parent);
}

void TZVSB::UpdateHint() {
    if (!mouseOver_ || !hintSource_ || !ShowHint() || !HandleAllocated() || !Enabled() || !Visible()) return;
    // An unset ParentBusy counts as not busy.
    if (ParentBusy && ParentBusy()) return;
    std::string text;
    hintSource_(Parent(), text);
    Hint = text;
}

void TZVSB::Dispatch(TMessage& m) {
    if (m.Msg == CM_MOUSEENTER) {
        mouseOver_ = true;
        UpdateHint();
        return;
    }
    if (m.Msg == CM_MOUSELEAVE) {
        mouseOver_ = false;
        return;
    }
    TScrollBar::Dispatch(m);
}
