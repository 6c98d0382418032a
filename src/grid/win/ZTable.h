#pragma once

#include <memory>
#include <optional>
#include <string>

#include "controls/WinCanvas.h"
#include "controls/ZVSB.h"
#include "grid/TableCore.h"
#include "grid/win/EditRk.h"
#include "ui/Bitmap.h"
#include "ui/CustomControl.h"

// The application's hook of the cell editors: stage 0 before the editor shows (Text the text to show,
// Mode its input mode), 1 after the user accepted, 2 after a cancel (Text what was typed); for 1 and
// 2 true ends the editing and false shows the editor again. The points may move the editor.
using TZTabEditHook = std::function<bool(int Stage, TPoint* TopLeft, TPoint* BottomRight, char& Mode,
                                         std::string& Text, void* Param)>;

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

    // Edits column Col of the current line over its cell; true when the user accepted (a changed
    // value is then posted). A value that does not parse for its field raises, the record unchanged.
    bool EditCell(TComponent* Owner, int Col, void* Param, const TZTabEditHook& Hook);
    // The same with a pick list (the shortcut names when List is null); true when another entry than
    // the cell's value was chosen and posted.
    bool EditCellFromList(TComponent* Owner, int Col, void* Param, const TZTabEditHook& Hook,
                          const TStringList* List);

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
    int ScreenPixelsPerInch() override;
    void SetTableFont(const std::string& Name, int Size, TFontStyles Style) override;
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

    // A slider the page no longer needs: hidden, never destroyed before the grid.
    TZVSB* spareSlider_ = nullptr;
    // Loads the current record with Col current; false when that cell cannot be edited.
    bool LoadCellForEditing(int Col);
    // Shows the editor over EditRect until the hook (if any) lets it end; returns its EditResult.
    int RunCellEditor(TEditRk& Editor, TEditorChoice Choice, void* Param, const TZTabEditHook& Hook,
                      const TStringList* List);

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
