/*
 * Wraps a text once, keeps the resulting lines and draws them on each paint. Wrap must come before
 * painting, and PlaceOver sets where the lines stand.
 */
#include "messages/MsgTextBox.h"

#include "controls/WinCanvas.h"

TMsgTextBox::TMsgTextBox(TComponent* AOwner) : TCustomControl(AOwner) {
    SetParentColor(true);
}

int TMsgTextBox::Wrap(const std::string& Text, int Width, TCanvas& Canvas) {
    // Cuts the tie to the parent's font so the measured one stays.
    SetParentFont(false);
    Font().Assign(Canvas.Font());
    SetCaption(Text);
    TWinCanvas canvas(Canvas);
    int maxLineHeight = 0;
    lineCount_ = WrapTextByWords(Text, Width, canvas, maxLineHeight, totalHeight_, false, lines_);
    // An empty text (or one narrower than a letter) leaves no line to draw.
    if (totalHeight_ == 0) lineCount_ = 0;
    return totalHeight_;
}

void TMsgTextBox::PlaceOver(const TRect& Area, int LeftRoom, int RightRoom) {
    area_ = Area;
    leftRoom_ = LeftRoom;
    // An area from 96 to 339 with rooms 16 and 3 gives a left of 80 and a width of 262.
    SetBounds(Area.Left - LeftRoom, Area.Top, Area.Width() + LeftRoom + RightRoom, Area.Height());
}

void TMsgTextBox::Paint() {
    TWinCanvas canvas(Canvas());
    // In the box's own coordinates the text starts after the left room.
    const TRect area{leftRoom_, 0, leftRoom_ + area_.Width(), area_.Height()};
    DrawWrappedText(Text(), area, canvas, lines_, totalHeight_, lineCount_, VAlign, HAlign);
}
