#pragma once

#include <memory>

#include "controls/WinCanvas.h"
#include "controls/ZVSB.h"
#include "grid/TableCore.h"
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

protected:
    void Paint() override;

private:
    int ControlWidth() override { return Width(); }
    int ControlHeight() override { return Height(); }
    ICanvas& TableCanvas() override { return *canvas_; }
    int ScrollBarWidth() override;
    TPoint ClientToScreen(TPoint P) override;
    void InvalidateTable() override { Invalidate(); }
    void RedrawTable() override;
    void ShowTable(bool Visible) override { SetVisible(Visible); }
    void SetTableShowHint(bool Show) override { SetShowHint(Show); }
    bool SliderExists() override { return Slider != nullptr; }
    void SetSliderTop(int Top, int Height) override;
    void SetSliderLeft(int Left) override;
    void SetSliderMax(int Max) override;
    void RemoveSlider() override;

    // Measuring outside painting goes to a memory DC; painting to the window's.
    TCanvas measureDc_;
    TWinCanvas measure_{measureDc_};
    ICanvas* canvas_ = &measure_;
};
