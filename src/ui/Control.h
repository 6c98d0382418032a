#pragma once

#include <windows.h>

#include <string>

#include "ui/Component.h"
#include "ui/Graphics.h"

class TWinControl;
class TCustomForm;
class TPopupMenu;

struct TSizeConstraints {
    int MinWidth = 0;
    int MinHeight = 0;
    int MaxWidth = 0;
    int MaxHeight = 0;
};

// A control: bounds in its parent's client area, visibility, text, font and colour, alignment and
// the mouse events. Without a window of its own it is drawn by its parent (TGraphicControl).
class TControl : public TComponent {
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* AParent);

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
    void SetTop(int v) { SetBounds(left_, v, width_, height_); }
    void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
    void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    RECT BoundsRect() const { return {left_, top_, left_ + width_, top_ + height_}; }
    virtual RECT ClientRect() const;
    int ClientWidth() const { return ClientRect().right; }
    int ClientHeight() const { return ClientRect().bottom; }
    virtual void SetClientSize(int AWidth, int AHeight);
    void SetClientWidth(int v) { SetClientSize(v, ClientHeight()); }
    void SetClientHeight(int v) { SetClientSize(ClientWidth(), v); }
    // Through the window where there is one, so that frames, captions and client edges count.
    virtual POINT ClientToScreen(POINT p) const;
    POINT ScreenToClient(POINT p) const;

    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    // True when this control and every parent are visible.
    bool Showing() const;

    const std::string& Caption() const { return text_; }
    void SetCaption(const std::string& v) { SetText(v); }
    const std::string& Text() const { return text_; }
    virtual void SetText(const std::string& v);

    TAlign Align() const { return align_; }
    void SetAlign(TAlign v);
    TAnchors Anchors = akLeft | akTop;
    TSizeConstraints Constraints;

    TColor Color() const { return color_; }
    void SetColor(TColor v);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool v);
    TFont& Font() { return font_; }
    const TFont& Font() const { return font_; }
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool v);

    // The hint shows in a tooltip while the mouse rests on the control: read when it is about to
    // show, so a control may change it as the mouse moves (a new text starts the tip over).
    std::string Hint;
    // Whether the hint shows. Until ShowHint is set, the parent decides (ParentShowHint).
    bool ShowHint() const;
    void SetShowHint(bool v);
    bool ParentShowHint() const { return parentShowHint_; }
    void SetParentShowHint(bool v) { parentShowHint_ = v; }
    TPopupMenu* PopupMenu = nullptr;

    // The window ID of the control (its child-window identifier), stable for a given form layout.
    int ControlID() const { return controlId_; }
    void SetControlID(int v);

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TNotifyEvent OnResize;

    virtual void Click();
    virtual void DblClick();
    virtual void Invalidate();
    void Repaint();
    virtual void Update();
    // Over (under) the other controls of the parent; a form's window over (under) the other windows.
    void BringToFront();
    void SendToBack();
    // Scales bounds, constraints and font by M / D.
    virtual void ScaleBy(int M, int D);
    intptr_t Perform(unsigned Msg, uintptr_t WParam, intptr_t LParam);

    // The message entry: the control's own handling, then Dispatch to the message map.
    virtual void WndProc(TMessage& Message);
    // The message map: derived controls route chosen messages and call the inherited Dispatch for the rest.
    virtual void Dispatch(TMessage& Message);
    // What happens to a message nobody handled.
    virtual void DefaultHandler(TMessage& Message);

    virtual bool IsWindowed() const { return false; }

protected:
    // True for a system control that reports its own clicks and double clicks in notifications, so
    // that the mouse messages raise neither.
    virtual bool SystemClicks() const { return false; }
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    virtual void Resize();
    virtual void ChangeScale(int M, int D);
    void Notification(TComponent* AComponent) override;
    virtual void VisibleChanged();
    virtual void EnabledChanged();
    virtual void TextChanged();
    virtual void FontChanged();
    virtual void ColorChanged();
    // The bounds changed: windowed controls move their window.
    virtual void BoundsChanged();
    // The parent's font and colour reached this control.
    void ParentFontChanged();
    void ParentColorChanged();
    // The parent form, or null.
    TCustomForm* ParentForm() const;
    void RequestAlign();
    // Takes the text the window already shows (typed by the user), without sending it back.
    void StoreText(const std::string& v) { text_ = v; }
    void ApplyConstraints(int& w, int& h) const;

    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool mouseInside_ = false;
    bool mouseDown_ = false;

private:
    friend class TWinControl;
    void HandleMouse(TMessage& m);

    TWinControl* parent_ = nullptr;
    bool visible_ = true;
    bool enabled_ = true;
    std::string text_;
    TAlign align_ = alNone;
    TColor color_ = clBtnFace;
    bool parentColor_ = false;
    TFont font_;
    bool parentFont_ = true;
    bool fontFromParent_ = false;
    bool showHint_ = false;
    bool parentShowHint_ = true;
    int controlId_;
};

// Shift state from the message's key flags (mouse messages) or the keyboard.
TShiftState ShiftFromKeys(uintptr_t keys);
TShiftState KeyboardShift();
// Null when the window is not one of ours.
TControl* FindControl(HWND hwnd);
