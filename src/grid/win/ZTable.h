#pragma once

#include <memory>
#include <optional>
#include <string>

#include "controls/WinCanvas.h"
#include "controls/ZVSB.h"
#include "grid/TableCore.h"
#include "ui/Bitmap.h"
#include "ui/CustomControl.h"

// The table grid as a control: the grid core behind a window of its own, which answers the core's
// questions (size, canvas, slider) and turns the window's messages into the core's inputs.
class TZTable : public TCustomControl, public TZTableCore, private ITableHost {
public:
    explicit TZTable(TComponent* AOwner);
    ~TZTable() override;

    TZVSB* Slider = nullptr;
    TZVSB::THintSource SliderHint;
    bool SliderShowHint = false;

    void Dispatch(TMessage& Message) override;
    // A key whose shortcut belongs to a disabled item of the popup menu goes no further.
    void WndProc(TMessage& Message) override;
    void Click() override;
    void DblClick() override;

protected:
    void Paint() override;
    // The grid paints every pixel through its buffer; erasing first would only flicker.
    void EraseBackground(HDC) override {}
    void DoEnter() override;
    void DoExit() override;
    void KeyDown(unsigned short& Key, TShiftState Shift) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    int ControlWidth() override { return Width(); }
    int ControlHeight() override { return Height(); }
    ICanvas& TableCanvas() override { return canvas_; }
    int ScrollBarWidth() override;
    TPoint ClientToScreen(TPoint P) override;
    void InvalidateTable() override { Invalidate(); }
    void RedrawTable() override;
    void ShowTable(bool Visible) override { SetVisible(Visible); }
    void SetTableShowHint(bool Show) override { SetShowHint(Show); }
    void PresentTable() override;
    const ICanvasImages* CellImages() override;
    const ICanvasImages* PosImages() override;
    bool TableFocused() override { return Focused(); }
    void FocusTable() override;
    bool TableShowHint() override { return ShowHint(); }
    void SetTableHint(const std::string& Text) override { Hint = Text; }
    void ActivateTableHint(TPoint ScreenPoint) override;
    void UpdateSliderHint() override;
    bool SliderExists() override { return Slider != nullptr; }
    void CreateSlider(const TRect& Bounds, int Max, int Position) override;
    void SetSliderPosition(int Position) override;
    void SetSliderTop(int Top, int Height) override;
    void SetSliderLeft(int Left) override;
    void SetSliderMax(int Max) override;
    void RemoveSlider() override;

    // The grid draws and measures on a picture of its client area, which painting copies to the
    // window in one piece.
    void SizeBuffer();
    void CopyBuffer(HDC dc);
    TBitmap buffer_;
    TWinCanvas canvas_{buffer_.Canvas()};
    // The buffer holds a whole picture of the grid, not only rows drawn since it was made.
    bool bufferWhole_ = false;
    std::optional<TCanvasImageList> images16_;
    std::optional<TCanvasImageList> imagesPos_;
};
