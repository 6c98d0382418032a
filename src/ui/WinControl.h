#pragma once

#include <string>
#include <vector>

#include "ui/Control.h"

// What a windowed control asks for when its window is made.
struct TCreateParams {
    std::wstring WinClassName; // the system class it builds on, or empty for a window of our own
    DWORD Style = 0;
    DWORD ExStyle = 0;
    DWORD ClassStyle = CS_DBLCLKS;
    HWND WndParent = nullptr;
};

// A control with a window of its own, made on demand: children, tab order, focus, keys, alignment
// of the children, and the notifications its parent reflects back to it (CN_BASE + message).
class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;

    HWND Handle();
    bool HandleAllocated() const { return handle_ != nullptr; }
    POINT ClientToScreen(POINT p) const override;
    void HandleNeeded() { Handle(); }
    // Destroys the window, keeping the control; the next Handle() makes it again.
    void DestroyHandle();
    void RecreateWnd();

    // A window of another program or library that holds this control's window when it has no parent
    // control; set before the window is made.
    HWND ParentWindow() const { return parentWindow_; }
    void SetParentWindow(HWND Window) { parentWindow_ = Window; }

    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* Controls(int i) const { return controls_.at(static_cast<size_t>(i)); }
    void SetChildOrder(TControl* child, int order);

    int TabOrder() const;
    void SetTabOrder(int v);
    bool TabStop = false;
    bool Focused() const;
    virtual bool CanFocus() const;
    virtual void SetFocus();
    // Moves the focus to the next (or previous) control in tab order after CurControl.
    void SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop);
    // Every focusable descendant in tab order.
    void GetTabOrderList(std::vector<TWinControl*>& list);
    // The topmost visible control at a client point, or null.
    TControl* ControlAtPos(POINT p, bool AllowDisabled) const;

    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

    // Lays the aligned children out again (nested calls are merged).
    void Realign();
    void DisableAlign() { ++alignDisabled_; }
    void EnableAlign();

    // A raised-inner, lowered-outer bevel one pixel each, drawn in the frame round the client area.
    TBevelKind BevelKind() const { return bevelKind_; }
    void SetBevelKind(TBevelKind v);

    void ScaleBy(int M, int D) override;
    void Invalidate() override;
    void Update() override;
    RECT ClientRect() const override;
    bool IsWindowed() const override { return true; }
    void WndProc(TMessage& Message) override;
    void DefaultHandler(TMessage& Message) override;

    // Key routing for a key-down aimed at this control: the form's KeyPreview, popup-menu shortcuts of
    // this control and its parents, then the dialog keys. True when the key was used up.
    bool PreProcessKey(unsigned short Key, TShiftState Shift);
    // A key message (down, up or character) of this control's window or of a system window inside it,
    // through the key routing and this control's key events; true when it was used up.
    bool KeyMessage(TMessage& Message, HWND Window);

protected:
    virtual void CreateParams(TCreateParams& Params);
    virtual void CreateWnd();
    // After the window exists: text, font and anything the control keeps outside the window.
    virtual void InitWindow();
    // Before the window goes: what the window holds that the control must keep.
    virtual void SaveWindowState();
    // The client area the aligned children share.
    virtual void AdjustClientRect(RECT& Rect) const;
    virtual void AlignControls(RECT& Rect);
    // The virtual key, with its repeat data in KeyData, is one that a focused control must see first.
    virtual bool DialogKey(unsigned short Key, TShiftState Shift);
    virtual void KeyDown(unsigned short& Key, TShiftState Shift);
    virtual void KeyUp(unsigned short& Key, TShiftState Shift);
    virtual void KeyPress(char& Key);
    virtual void DoEnter();
    virtual void DoExit();
    // A system window the system made inside this control (a combo box's edit): its keys and focus
    // are this control's, as when they reach the control's own window.
    void AdoptInnerWindow(HWND Window);
    // Paints the windowless children over the window's own painting.
    void PaintControls(HDC dc);
    // Own-class painting: background and Paint; also used for WM_PAINT with a DC in WParam.
    virtual void PaintWindow(HDC dc);
    virtual void EraseBackground(HDC dc);
    // The height the window is given: a combo box adds its drop-down list.
    virtual int PlacedHeight() const { return height_; }
    // The brush of Color, for backgrounds and WM_CTLCOLOR answers.
    HBRUSH ColorBrush();

    void VisibleChanged() override;
    void EnabledChanged() override;
    void TextChanged() override;
    void FontChanged() override;
    void ColorChanged() override;
    void BoundsChanged() override;
    void ChangeScale(int M, int D) override;

    // Moves and sizes the anchored children by the change of the client size.
    void AnchorChildren(int dw, int dh);
    // Non-zero while the control scales: the children are scaled themselves, so the change of the
    // client size must not move the anchored ones a second time.
    int scaling_ = 0;
    void UpdateBoundsFromWindow();
    // Gives the window the control's bounds.
    void PlaceWindow();
    HWND handle_ = nullptr;
    WNDPROC defWndProc_ = nullptr;
    TBrush brush_;

private:
    friend class TControl;
    friend class TCustomForm;
    friend LRESULT CALLBACK InnerWndProc(HWND, UINT, WPARAM, LPARAM);
    friend LRESULT CALLBACK ControlWndProc(HWND, UINT, WPARAM, LPARAM);
    friend LRESULT CALLBACK InitWndProc(HWND, UINT, WPARAM, LPARAM);
    void InsertControl(TControl* c);
    void RemoveControl(TControl* c);
    void CreateChildHandles();
    bool ReflectNotification(TMessage& m);
    bool RouteMouseToChild(TMessage& m);
    // Whether a mouse message's point lies in the client area.
    bool ReleasedInside(const TMessage& m) const;
    // A press (or double click) of a window of a system class: the system's procedure, then the
    // control's mouse events.
    void SystemPress(TMessage& m);
    // A modal window or a menu takes the mouse: a press in progress ends without a click.
    void CancelMouseMode();
    void FocusChanged(bool gained);
    void ClientSizeChangedInternal();
    void CreateParamsForMeasure(TCreateParams& p);
    void DrawBevel();

    TBevelKind bevelKind_ = bkNone;
    HWND parentWindow_ = nullptr;

    std::vector<TControl*> controls_;
    std::vector<TWinControl*> tabList_;
    int alignDisabled_ = 0;
    bool realignPending_ = false;
    bool aligning_ = false;
    bool placing_ = false;
    // Bounds changed while placing_: the window is placed again afterwards.
    bool replace_ = false;
    TControl* mouseCapture_ = nullptr;
    int lastClientW_ = -1;
    int lastClientH_ = -1;
};

// The text a window holds, as the system keeps it (UTF-16).
std::wstring WindowWideText(HWND Window);
