/*
 * Gives windowed and windowless controls a canvas that is bound to a DC just while Paint runs. A
 * windowed control paints itself and then the controls on it, while a windowless one receives the
 * DC in the WParam of a WM_PAINT message.
 */
#include "ui/CustomControl.h"

namespace {

// Binds a canvas to a DC with the control's font and colour for one paint.
class CanvasBinding {
public:
    CanvasBinding(TCanvas& canvas, HDC dc, const TControl& control) : canvas_(canvas) {
        canvas_.SetHandle(dc);
        canvas_.Font().Assign(control.Font());
        canvas_.Brush().SetColor(control.Color());
        canvas_.Brush().SetStyle(bsSolid);
    }
    // Unbinds even when Paint throws, so the canvas never keeps a DC beyond its paint.
    ~CanvasBinding() { canvas_.SetHandle(nullptr); }
    CanvasBinding(const CanvasBinding&) = delete;
    CanvasBinding& operator=(const CanvasBinding&) = delete;

private:
    TCanvas& canvas_;
};

} // namespace

void TCustomControl::PaintWindow(HDC dc) {
    {
        // The inner block ends the binding before PaintControls uses the same DC.
        CanvasBinding bind(canvas_, dc, *this);
        Paint();
    }
    PaintControls(dc);
}

void TGraphicControl::Dispatch(TMessage& m) {
    if (m.Msg == WM_PAINT && m.WParam) {
        CanvasBinding bind(canvas_, reinterpret_cast<HDC>(m.WParam), *this);
        Paint();
        return;
    }
    TControl::Dispatch(m);
}

TPaintBox::TPaintBox(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetBounds(0, 0, 105, 105);
}

void TPaintBox::Paint() {
    if (OnPaint) OnPaint(this);
}
