#pragma once

#include "ui/WinControl.h"

// A windowed control of its own window class that paints itself on a canvas.
class TCustomControl : public TWinControl {
public:
    explicit TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {}
    // Bound to the window's DC while Paint runs.
    TCanvas& Canvas() { return canvas_; }

protected:
    virtual void Paint() {}
    void PaintWindow(HDC dc) override;

private:
    TCanvas canvas_;
};

// A control without a window, painted by its parent in the parent's z-order.
class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TComponent* AOwner) : TControl(AOwner) {}
    TCanvas& Canvas() { return canvas_; }

protected:
    virtual void Paint() {}
    void Dispatch(TMessage& Message) override;

private:
    TCanvas canvas_;
};

// A control that the program paints through OnPaint.
class TPaintBox : public TGraphicControl {
public:
    explicit TPaintBox(TComponent* AOwner);
    TNotifyEvent OnPaint;

protected:
    void Paint() override;
};
