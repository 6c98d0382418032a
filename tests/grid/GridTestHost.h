#pragma once

#include <memory>
#include <string>
#include <vector>

#include "TableCorePeer.h"
#include "controls/core/InterfaceScale.h"
#include "grid/TableCore.h"
#include "support/RecordingCanvas.h"

// The window a grid core asks: a control of a given size, with a
// slider that exists only when a test says so. Records what the grid asked of it.
class TestHost : public ITableHost {
public:
    int ControlWidth() override { return Width; }
    int ControlHeight() override { return Height; }
    ICanvas& TableCanvas() override { return Canvas; }
    int ScrollBarWidth() override { return 14; }
    TPoint ClientToScreen(TPoint P) override { return {P.X + 1000, P.Y + 2000}; }
    int ScreenPixelsPerInch() override { return Ppi; }
    void SetTableFont(const std::string& Name, int Size, TFontStyles Style) override {
        TableFont = {Name, Size, Style};
    }
    void InvalidateTable() override { ++Invalidations; }
    void RedrawTable() override { ++Redraws; }
    void ShowTable(bool v) override { Visible = v; }
    void SetTableShowHint(bool v) override { ShowHint = v; }
    void PresentTable() override { ++Presents; }
    const ICanvasImages* CellImages() override { return &Images16; }
    const ICanvasImages* PosImages() override { return &ImagesPos; }
    bool TableFocused() override { return Focused; }
    void FocusTable() override {
        Focused = true;
        ++FocusTaken;
    }
    bool TableShowHint() override { return ShowHint; }
    void SetTableHint(const std::string& Text) override { Hint = Text; }
    void ActivateTableHint(TPoint P) override { HintShownAt.push_back(P); }
    void UpdateSliderHint() override { ++SliderHintUpdates; }
    bool SliderExists() override { return Slider; }
    void CreateSlider(const TRect& Bounds, int Max, int Position) override {
        Slider = true;
        SliderBounds = Bounds;
        SliderMax = Max;
        SliderPos = Position;
        ++SlidersMade;
    }
    void SetSliderPosition(int Position) override { SliderPos = Position; }
    void SetSliderTop(int Top, int Height) override {
        SliderTop = Top;
        SliderHeight = Height;
    }
    void SetSliderLeft(int Left) override { SliderLeft = Left; }
    void SetSliderMax(int Max) override { SliderMax = Max; }
    void RemoveSlider() override { Slider = false; }

    int Width = 600;
    int Height = 300;
    int Ppi = 96;
    // The window's own font as the grid last set it.
    struct Font {
        std::string Name;
        int Size = 0;
        TFontStyles Style;
    } TableFont;
    // Ten pixels a character; a line twice its font's point size high.
    RecordingCanvas Canvas;
    int Invalidations = 0;
    int Redraws = 0;
    bool Visible = false;
    bool ShowHint = true;
    int Presents = 0;
    bool Focused = false;
    int FocusTaken = 0;
    std::string Hint;
    std::vector<TPoint> HintShownAt;
    int SliderHintUpdates = 0;
    RecordingImages Images16{"16", 16, 16, 118};
    RecordingImages ImagesPos{"pos", 20, 20, 8};
    bool Slider = false;
    int SlidersMade = 0;
    TRect SliderBounds{};
    int SliderTop = -1, SliderHeight = -1, SliderLeft = -1, SliderMax = -1, SliderPos = -1;
};

// The screen density for one scope.
class ScreenPpiScope {
public:
    explicit ScreenPpiScope(int Ppi) : saved_(ScreenPPI) { ScreenPPI = Ppi; }
    ~ScreenPpiScope() { ScreenPPI = saved_; }
    ScreenPpiScope(const ScreenPpiScope&) = delete;
    ScreenPpiScope& operator=(const ScreenPpiScope&) = delete;

private:
    int saved_;
};

// A grid core over a test host.
struct TestGrid {
    // A description of one column cell and no row format, laid out for a data area Height pixels
    // high: room for a page of lines of any kind, each shown as an empty row.
    void GiveDataArea(int Height) {
        THeaderLayout::CellList cells;
        cells.push_back(std::make_unique<TZCell>());
        cells.back()->Rect = {0, 0, 100, 10};
        // Peer: a description built in code, not read from a file.
        TZTableCorePeer::Header(Grid).Load(std::move(cells), {});
        // A borderless column ends a pixel inside the control, its inside a pixel within the column.
        Host.Height = Height + 2;
        Grid.LayoutShap({0, 0, 100, 10});
    }

    TestHost Host;
    TZTableCore Grid{Host};
};
