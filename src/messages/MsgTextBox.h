#pragma once

#include <cstdint>
#include <string>

#include "controls/core/TextLayout.h"
#include "ui/CustomControl.h"

// A word-wrapped text of the message window, "#" breaking its lines. The text is the control's
// window text, so that what the window says can be read from outside as well as seen.
class TMsgTextBox : public TCustomControl {
public:
    explicit TMsgTextBox(TComponent* AOwner);

    // Wraps Text for Width in the font of Canvas (which becomes the box's font); returns the height
    // of the wrapped lines.
    int Wrap(const std::string& Text, int Width, TCanvas& Canvas);
    int LineCount() const { return lineCount_; }
    // Puts the box over Area (in the parent's coordinates), reaching LeftRoom and RightRoom further
    // out: the wrapping lets a line grow past the width by the letter that reached it, and that
    // line is drawn whole.
    void PlaceOver(const TRect& Area, int LeftRoom, int RightRoom);
    // The area of the text in the parent's coordinates.
    TRect Area() const { return area_; }
    int TotalHeight() const { return totalHeight_; }
    // Only shows text: the arrow keys that move among the window's buttons pass it by.
    bool CanFocus() const override { return false; }
    // How the lines stand in the box: 0 top, 1 centre (vertically); 0 left, 1 centre (horizontally).
    uint8_t VAlign = 1;
    uint8_t HAlign = 1;

protected:
    void Paint() override;

private:
    TRect area_;
    int leftRoom_ = 0;
    WrapLineTable lines_{};
    int lineCount_ = 0;
    int totalHeight_ = 0;
};
