/*
 * Implements what controls with and without a window share: bounds, visibility, text, inherited
 * font and colour, and mouse events. Setters such as SetText and SetVisible store the value and
 * then call a virtual hook, whose base version at most repaints the control's area in the parent's
 * window. Messages enter at WndProc, which raises the mouse events first and then goes on to
 * Dispatch and DefaultHandler. Changes that affect the layout end in RequestAlign, which has the
 * parent align its controls again.
 */
#include "ui/Control.h"

#include <algorithm>

#include "ui/Form.h"
#include "ui/WinControl.h"

namespace {

TComponent* RootOf(TComponent* c) {
    while (c && c->Owner()) c = c->Owner();
    return c;
}

// Highest ID in the tree under c, itself included; components that are not controls count as 0.
int MaxControlId(TComponent* c) {
    int best = 0;
    if (auto* ctl = dynamic_cast<TControl*>(c)) best = ctl->ControlID();
    for (int i = 0; i < c->ComponentCount(); ++i) best = std::max(best, MaxControlId(c->Components(i)));
    return best;
}

// A window with no parent control (a form) goes above or below the other windows, without taking
// the activation from the window the user works in.
void RestackWindow(TControl& Control, HWND InsertAfter) {
    auto* window = dynamic_cast<TWinControl*>(&Control);
    if (window && window->HandleAllocated())
        SetWindowPos(window->Handle(), InsertAfter, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

} // namespace

TControl::TControl(TComponent* AOwner) : TComponent(AOwner), controlId_(0) {
    TComponent* root = RootOf(this);
    // The base constructor has already put this control in its owner's list, so the search meets
    // it too; its ID of 0 keeps it from counting. A root with controls 1000 and 1001 gives 1002 to
    // the next one.
    controlId_ = root == this ? 1000 : std::max(1000, MaxControlId(root) + 1);
    // A font changed by the program stops following the parent. fontFromParent_ marks a change
    // that comes from ParentFontChanged, which must leave parentFont_ on.
    font_.OnChange = [this] {
        if (!fontFromParent_) parentFont_ = false;
        FontChanged();
    };
}

TControl::~TControl() {
    // The handler calls back into this control, so it is cut off before the teardown goes on.
    font_.OnChange = nullptr;
    if (parent_) parent_->RemoveControl(this);
}

void TControl::SetParent(TWinControl* AParent) {
    if (parent_ == AParent) return;
    if (parent_) parent_->RemoveControl(this);
    if (AParent) {
        AParent->InsertControl(this);
        // Font and colour are taken after the insertion, because both calls do nothing while
        // parent_ is null.
        if (parentFont_) ParentFontChanged();
        if (parentColor_) ParentColorChanged();
    }
}

// A limit of 0 or less means none. The maximum is applied last and so wins a conflict: MinWidth
// 200 with MaxWidth 150 gives 150.
void TControl::ApplyConstraints(int& w, int& h) const {
    if (Constraints.MinWidth > 0) w = std::max(w, Constraints.MinWidth);
    if (Constraints.MinHeight > 0) h = std::max(h, Constraints.MinHeight);
    if (Constraints.MaxWidth > 0) w = std::min(w, Constraints.MaxWidth);
    if (Constraints.MaxHeight > 0) h = std::min(h, Constraints.MaxHeight);
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    // Limited before the comparison, so a request that is cut back to the present bounds changes
    // nothing and starts no realignment.
    ApplyConstraints(AWidth, AHeight);
    if (ALeft == left_ && ATop == top_ && AWidth == width_ && AHeight == height_) return;
    bool resized = AWidth != width_ || AHeight != height_;
    // The parent paints a windowless control, so both the old and the new rectangle must be
    // repainted. Invalidate reads the current bounds, hence one call before they change and one
    // after.
    if (!IsWindowed()) Invalidate();
    left_ = ALeft;
    top_ = ATop;
    width_ = AWidth;
    height_ = AHeight;
    BoundsChanged();
    if (!IsWindowed()) Invalidate();
    if (resized && !IsWindowed()) Resize();
    RequestAlign();
}

RECT TControl::ClientRect() const {
    return {0, 0, width_, height_};
}

// Adds the wanted change in client size to the outer size, which keeps the frame: with width 200
// and a client width of 196, asking for 300 gives 304.
void TControl::SetClientSize(int AWidth, int AHeight) {
    RECT r = ClientRect();
    SetBounds(left_, top_, width_ + AWidth - r.right, height_ + AHeight - r.bottom);
}

POINT TControl::ClientToScreen(POINT p) const {
    p.x += left_;
    p.y += top_;
    return parent_ ? parent_->ClientToScreen(p) : p;
}

// Finds where the client origin lies on the screen and subtracts it, so an override of
// ClientToScreen serves both directions.
POINT TControl::ScreenToClient(POINT p) const {
    POINT origin = ClientToScreen({0, 0});
    return {p.x - origin.x, p.y - origin.y};
}

void TControl::SetVisible(bool v) {
    if (visible_ == v) return;
    // Invalidate does nothing for a control that is not showing, so it has to run before hiding
    // but after showing.
    if (!v) Invalidate();
    visible_ = v;
    VisibleChanged();
    if (v) Invalidate();
    RequestAlign();
}

void TControl::SetEnabled(bool v) {
    if (enabled_ == v) return;
    enabled_ = v;
    EnabledChanged();
    Perform(CM_ENABLEDCHANGED, 0, 0);
}

bool TControl::Showing() const {
    for (const TControl* c = this; c; c = c->parent_)
        if (!c->visible_) return false;
    return true;
}

void TControl::SetText(const std::string& v) {
    // An equal text ends here, so a change handler that sets the same text again does not loop.
    if (text_ == v) return;
    text_ = v;
    TextChanged();
    Perform(CM_TEXTCHANGED, 0, 0);
}

void TControl::SetAlign(TAlign v) {
    if (align_ == v) return;
    align_ = v;
    RequestAlign();
}

void TControl::SetColor(TColor v) {
    // Setting a colour ends the following of the parent even when the colour stays the same.
    parentColor_ = false;
    if (color_ == v) return;
    color_ = v;
    ColorChanged();
}

void TControl::SetParentColor(bool v) {
    parentColor_ = v;
    if (v) ParentColorChanged();
}

// Switching this off keeps the font last taken from the parent; switching it on takes the parent's
// font at once.
void TControl::SetParentFont(bool v) {
    parentFont_ = v;
    if (v) ParentFontChanged();
}

void TControl::ParentFontChanged() {
    if (!parent_ || !parentFont_) return;
    fontFromParent_ = true;
    font_.Assign(parent_->Font());
    fontFromParent_ = false;
}

void TControl::ParentColorChanged() {
    if (!parent_ || !parentColor_) return;
    if (color_ != parent_->Color()) {
        color_ = parent_->Color();
        ColorChanged();
    }
}

// Climbs until a control has ParentShowHint off or has no parent; that control's own setting
// decides.
bool TControl::ShowHint() const {
    if (parentShowHint_ && parent_) return parent_->ShowHint();
    return showHint_;
}

void TControl::SetShowHint(bool v) {
    showHint_ = v;
    parentShowHint_ = false;
}

void TControl::SetControlID(int v) {
    controlId_ = v;
    BoundsChanged();
}

void TControl::Click() {
    if (OnClick) OnClick(this);
}

void TControl::DblClick() {
    if (OnDblClick) OnDblClick(this);
}

void TControl::Invalidate() {
    // Without a parent window, or with a hidden control on the way up, there is nothing to
    // repaint. The rectangle is in the parent's client coordinates, as InvalidateRect expects for
    // the parent's window.
    if (!parent_ || !parent_->HandleAllocated() || !Showing()) return;
    RECT r = BoundsRect();
    InvalidateRect(parent_->Handle(), &r, TRUE);
}

void TControl::Repaint() {
    Invalidate();
    Update();
}

void TControl::Update() {
    if (parent_) parent_->Update();
}

// The last place in the parent's child order is the top one, and index 0 is the bottom.
void TControl::BringToFront() {
    if (parent_)
        parent_->SetChildOrder(this, parent_->ControlCount() - 1);
    else
        RestackWindow(*this, HWND_TOP);
}

void TControl::SendToBack() {
    if (parent_)
        parent_->SetChildOrder(this, 0);
    else
        RestackWindow(*this, HWND_BOTTOM);
}

void TControl::ScaleBy(int M, int D) {
    ChangeScale(M, D);
}

void TControl::ChangeScale(int M, int D) {
    auto s = [&](int v) { return MulDiv(v, M, D); };
    // The limits are scaled before SetBounds, which applies them; an old maximum would cut the
    // enlarged size.
    Constraints.MinWidth = s(Constraints.MinWidth);
    Constraints.MinHeight = s(Constraints.MinHeight);
    Constraints.MaxWidth = s(Constraints.MaxWidth);
    Constraints.MaxHeight = s(Constraints.MaxHeight);
    // A font that follows the parent is left alone: a change made here would end the following
    // through the OnChange handler.
    if (!parentFont_) {
        font_.SetHeight(s(font_.Height()));
        parentFont_ = false;
    }
    // The edges are scaled and the size is taken from their difference, so controls that touch
    // still touch after rounding. At 5/4, left 10 and width 10 become 13 and 12, and a neighbour
    // at 20 moves to 25; scaling the width itself would give 13 and overlap by one.
    SetBounds(s(left_), s(top_), s(left_ + width_) - s(left_), s(top_ + height_) - s(top_));
}

// Goes straight to WndProc without a window or the message queue, so it also reaches windowless
// controls, and the result is ready on return.
intptr_t TControl::Perform(unsigned Msg, uintptr_t WParam, intptr_t LParam) {
    TMessage m{Msg, WParam, LParam, 0};
    WndProc(m);
    return m.Result;
}

TShiftState ShiftFromKeys(uintptr_t keys) {
    TShiftState s = 0;
    if (keys & MK_SHIFT) s |= ssShift;
    if (keys & MK_CONTROL) s |= ssCtrl;
    if (keys & MK_LBUTTON) s |= ssLeft;
    if (keys & MK_RBUTTON) s |= ssRight;
    if (keys & MK_MBUTTON) s |= ssMiddle;
    // Mouse messages carry no flag for Alt, so its state comes from the keyboard; a negative value
    // means the key is down.
    if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
    return s;
}

TShiftState KeyboardShift() {
    TShiftState s = 0;
    if (GetKeyState(VK_SHIFT) < 0) s |= ssShift;
    if (GetKeyState(VK_CONTROL) < 0) s |= ssCtrl;
    if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
    return s;
}

void TControl::HandleMouse(TMessage& m) {
    // The cast to short keeps the sign: with the mouse captured, a point left of or above the
    // control is negative, and 0xFFFB must read as -5.
    int x = static_cast<short>(LOWORD(m.LParam));
    int y = static_cast<short>(HIWORD(m.LParam));
    TShiftState shift = ShiftFromKeys(m.WParam);
    switch (m.Msg) {
    case WM_LBUTTONDOWN:
        mouseDown_ = true;
        MouseDown(mbLeft, shift, x, y);
        break;
    case WM_RBUTTONDOWN:
        MouseDown(mbRight, shift, x, y);
        break;
    case WM_MBUTTONDOWN:
        MouseDown(mbMiddle, shift, x, y);
        break;
    case WM_LBUTTONDBLCLK:
        // The second press of a double click is a press with the double flag, then the double click;
        // its release is no click. Of the other buttons it is only the press.
        MouseDown(mbLeft, shift | ssDouble, x, y);
        if (!SystemClicks()) DblClick();
        break;
    case WM_RBUTTONDBLCLK:
        MouseDown(mbRight, shift | ssDouble, x, y);
        break;
    case WM_MBUTTONDBLCLK:
        MouseDown(mbMiddle, shift | ssDouble, x, y);
        break;
    case WM_LBUTTONUP: {
        // A click needs a left press that began here and a release inside the client area. The
        // flag is cleared before MouseUp, so the handler already finds the press ended. Windowed
        // controls get no Click from this place.
        bool wasDown = mouseDown_;
        mouseDown_ = false;
        MouseUp(mbLeft, shift, x, y);
        RECT r = ClientRect();
        if (wasDown && !IsWindowed() && x >= 0 && y >= 0 && x < r.right && y < r.bottom) Click();
        break;
    }
    case WM_RBUTTONUP:
        MouseUp(mbRight, shift, x, y);
        break;
    case WM_MBUTTONUP:
        MouseUp(mbMiddle, shift, x, y);
        break;
    case WM_MOUSEMOVE:
        MouseMove(shift, x, y);
        break;
    default:
        break;
    }
}

void TControl::WndProc(TMessage& Message) {
    // The range also holds the wheel messages, which HandleMouse ignores. Event handlers run
    // before the message map sees the message.
    if (Message.Msg >= WM_MOUSEFIRST && Message.Msg <= WM_MOUSELAST) HandleMouse(Message);
    Dispatch(Message);
}

void TControl::Dispatch(TMessage& Message) {
    DefaultHandler(Message);
}

void TControl::DefaultHandler(TMessage&) {}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) {
    if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TControl::Resize() {
    if (OnResize) OnResize(this);
}

void TControl::Notification(TComponent* AComponent) {
    // Keeps no reference to a deleted menu. A menu from another owner tree is reported here only
    // when it was linked by FreeNotification.
    if (AComponent == reinterpret_cast<TComponent*>(PopupMenu)) PopupMenu = nullptr;
}

// The base hooks suit windowless controls. Those for visibility and bounds are empty because
// SetVisible and SetBounds do the repainting themselves, around the change.
void TControl::VisibleChanged() {}
void TControl::EnabledChanged() {
    Invalidate();
}
void TControl::TextChanged() {
    Invalidate();
}
void TControl::FontChanged() {
    Invalidate();
}
void TControl::ColorChanged() {
    Invalidate();
}
void TControl::BoundsChanged() {}

// Only the topmost parent is tested, so a form that itself sits inside another control is passed
// over.
TCustomForm* TControl::ParentForm() const {
    const TControl* c = this;
    while (c->parent_) c = c->parent_;
    return dynamic_cast<TCustomForm*>(const_cast<TControl*>(c));
}

void TControl::RequestAlign() {
    if (parent_) parent_->Realign();
}

TControl* FindControl(HWND hwnd) {
    // The control's pointer is kept as a window property; GetPropW returns null for a window that
    // lacks it.
    return hwnd ? static_cast<TControl*>(GetPropW(hwnd, L"ZolControl")) : nullptr;
}
