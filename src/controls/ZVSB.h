#pragma once

#include <functional>
#include <string>

#include "ui/ScrollBar.h"

// The grid's vertical slider: a scroll bar made on its parent's window whose hint is the text the
// parent computes for the current position, asked for while the mouse rests over the bar.
class TZVSB : public TScrollBar {
public:
    using THintSource = std::function<void(TWinControl* Parent, std::string& Text)>;

    TZVSB(TWinControl* Parent, THintSource HintSource);

    // Asks the hint source for the text of the current position, unless the mouse is elsewhere,
    // hints are off, the bar cannot be seen or its parent is busy.
    void UpdateHint();
    // Whether the parent is busy with a command of its own; the bar leaves its hint alone then.
    std::function<bool()> ParentBusy;

    void Dispatch(TMessage& Message) override;

private:
    THintSource hintSource_;
    bool mouseOver_ = false;
};
