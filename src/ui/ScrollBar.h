#pragma once

#include "draw/ScrollCodes.h"
#include "ui/WinControl.h"

enum TScrollBarKind { sbHorizontal, sbVertical };
using TScrollEvent = std::function<void(TObject* Sender, TScrollCode ScrollCode, int& ScrollPos)>;

// The system scroll bar as a control: the user's scroll actions become OnScroll with the position
// they lead to, which the handler may change before the bar takes it.
class TScrollBar : public TWinControl {
public:
    explicit TScrollBar(TComponent* AOwner);

    TScrollBarKind Kind() const { return kind_; }
    void SetKind(TScrollBarKind v);
    int Min() const { return min_; }
    int Max() const { return max_; }
    void SetMin(int v) { SetParams(position_, v, max_); }
    void SetMax(int v) { SetParams(position_, min_, v); }
    int Position() const { return position_; }
    void SetPosition(int v) { SetParams(v, min_, max_); }
    void SetParams(int APosition, int AMin, int AMax);
    int SmallChange = 1;
    int LargeChange = 1;
    TScrollEvent OnScroll;

    void Dispatch(TMessage& Message) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void InitWindow() override;
    virtual void Scroll(TScrollCode ScrollCode, int& ScrollPos);

private:
    void ApplyRange();
    // Where the thumb was dragged or dropped, beyond what a scroll message's 16 bits can hold.
    int ThumbPosition(const TMessage& m);
    TScrollBarKind kind_ = sbHorizontal;
    int min_ = 0, max_ = 100, position_ = 0;
};
