/*
 * Ties control objects to system windows: creates and destroys the windows, keeps bounds, text and
 * colours in step, lays out children and routes messages. A window is made on first need by
 * CreateWnd, where CreateParams describes it, ClassFor supplies the class and InitWndProc attaches
 * the object. From then on messages enter at ControlWndProc and go through WndProc, and
 * DefaultHandler hands what reaches it to the class's original procedure. Children without a
 * window get their painting and mouse input from the parent. Flags such as placing_ and aligning_
 * mark work in progress, so that messages sent during it do not start it again.
 */
#include "ui/WinControl.h"

#include <commctrl.h>

#include <algorithm>
#include <map>

#include "os/win32/Wide.h"
#include "rtl/ErrorProtocol.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/Menus.h"

namespace {

// Carries the control from CreateWnd to InitWndProc, because the first messages arrive before
// CreateWindowExW returns the handle. It is per thread, as a window's creation messages run on the
// thread that creates it.
thread_local TWinControl* creatingControl = nullptr;
const wchar_t* const kControlProp = L"ZolControl";
// An inner and an outer edge of one pixel each.
constexpr int kBevelSize = 2;

// The registered name and the procedure that the class had before ours; CreateWnd keeps the latter
// in defWndProc_ for DefaultHandler.
struct ClassEntry {
    std::wstring name;
    WNDPROC original;
};

// A press of any mouse button, the second press of a double click included.
bool IsPress(unsigned Msg) {
    switch (Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        return true;
    default:
        return false;
    }
}

// The release of a button after which no button is down.
bool IsLastRelease(const TMessage& m) {
    const bool release = m.Msg == WM_LBUTTONUP || m.Msg == WM_RBUTTONUP || m.Msg == WM_MBUTTONUP;
    // WParam lists the buttons still down after the release: letting go of the left while the
    // right is held gives MK_RBUTTON, so this is false.
    return release && (m.WParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) == 0;
}

} // namespace

LRESULT CALLBACK InitWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK ControlWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

namespace {

// Our class for a system class (a superclass whose first message attaches the control) or for a
// window of our own.
const ClassEntry& ClassFor(const TCreateParams& p) {
    static std::map<std::wstring, ClassEntry> classes;
    // Runs once, before the first class lookup, so that GetClassInfoExW can find the common
    // control classes.
    static bool commonControls = [] {
        INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_UPDOWN_CLASS |
                                                  ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
        return InitCommonControlsEx(&icc) != FALSE;
    }();
    (void)commonControls;
    // A style belongs to the class and not to the window, so windows of our own get a class for
    // each style: style 3 gives ZolWindow3. A system class is keyed by its name alone: SCROLLBAR
    // gives ZolSCROLLBAR.
    std::wstring key =
        p.WinClassName.empty() ? L"ZolWindow" + std::to_wstring(p.ClassStyle) : L"Zol" + p.WinClassName;
    auto it = classes.find(key);
    if (it != classes.end()) return it->second;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    WNDPROC original = DefWindowProcW;
    if (!p.WinClassName.empty()) {
        if (!GetClassInfoExW(nullptr, p.WinClassName.c_str(), &wc)) RaiseWinError("GetClassInfoEx");
        original = wc.lpfnWndProc;
        // The copy is registered for this module, so it must not carry over the flag that makes a
        // class visible to the whole process.
        wc.style &= ~CS_GLOBALCLASS;
    } else {
        wc.style = p.ClassStyle;
        wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    }
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = InitWndProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    // Map nodes do not move when others are added, so the returned reference stays valid for later
    // callers.
    auto& entry = classes[key] = ClassEntry{key, original};
    wc.lpszClassName = entry.name.c_str();
    if (!RegisterClassExW(&wc)) RaiseWinError("RegisterClassEx");
    return entry;
}

} // namespace

// Attaches the control at the window's first message and then steps aside for ControlWndProc. The
// pending pointer is cleared at once, so that another window created while this message is handled
// is not bound to the same control. handle_ is set here, which lets handlers of the creation
// messages use it before CreateWindowExW returns.
LRESULT CALLBACK InitWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    TWinControl* c = creatingControl;
    if (!c) return DefWindowProcW(hwnd, msg, wp, lp);
    creatingControl = nullptr;
    c->handle_ = hwnd;
    SetPropW(hwnd, kControlProp, c);
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ControlWndProc));
    return ControlWndProc(hwnd, msg, wp, lp);
}

LRESULT CALLBACK ControlWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto* c = static_cast<TWinControl*>(FindControl(hwnd));
    if (!c) return DefWindowProcW(hwnd, msg, wp, lp);
    TMessage m{msg, wp, lp, 0};
    try {
        c->WndProc(m);
    } catch (...) {
        // An exception must not unwind through the system code that called this procedure, so it
        // ends here, and the message returns whatever Result held by then.
        Application.HandleException(c);
    }
    // WM_NCDESTROY is the last message a window gets, so the link is cut only after the control
    // has handled it. The comparison spares a handle that already belongs to another window.
    if (msg == WM_NCDESTROY) {
        RemovePropW(hwnd, kControlProp);
        if (c->handle_ == hwnd) c->handle_ = nullptr;
    }
    return m.Result;
}

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {
    brush_.SetColor(Color());
}

TWinControl::~TWinControl() {
    // Components and children go while this window still exists. The loop after this relies on
    // each child leaving controls_ as it is deleted, which a windowed child does through
    // RemoveControl at the end of its own destructor.
    DestroyComponents();
    while (!controls_.empty()) delete controls_.back();
    // The form must not keep a control that is gone as its active or entered one.
    if (TCustomForm* form = ParentForm(); form && form != this) form->ControlGone(this);
    DestroyHandle();
    // Leave the parent while still a windowed control, so it also drops this from its tab order.
    if (Parent()) Parent()->RemoveControl(this);
}

HWND TWinControl::Handle() {
    if (!handle_) CreateWnd();
    return handle_;
}

void TWinControl::CreateParams(TCreateParams& p) {
    // Assigns the style outright, so an override calls the inherited method first and adds its own
    // bits afterwards.
    p.Style = WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    if (Parent()) {
        p.Style |= WS_CHILD;
        p.WndParent = Parent()->Handle();
    } else if (parentWindow_) {
        p.Style |= WS_CHILD;
        p.WndParent = parentWindow_;
    }
    if (Visible()) p.Style |= WS_VISIBLE;
    if (!Enabled()) p.Style |= WS_DISABLED;
    if (TabStop) p.Style |= WS_TABSTOP;
}

void TWinControl::CreateWnd() {
    if (Parent()) Parent()->HandleNeeded();
    // Creating the parent's window runs its CreateChildHandles, which may already have made this
    // one. The same can happen through Parent()->Handle() in CreateParams, hence the second test
    // below.
    if (handle_) return;
    TCreateParams p;
    CreateParams(p);
    if (handle_) return;
    const ClassEntry& cls = ClassFor(p);
    defWndProc_ = cls.original;
    creatingControl = this;
    // For a child window this argument is its identifier and not a menu; ReflectNotification later
    // finds the sender of WM_MEASUREITEM by it.
    HMENU id = (p.Style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<intptr_t>(ControlID())) : nullptr;
    // Creation sends WM_SIZE and WM_MOVE. While the flag is up they do not overwrite the stored
    // bounds, and a handler that sets new bounds only raises replace_, which is answered once the
    // handle is known.
    placing_ = true;
    HWND hwnd = CreateWindowExW(p.ExStyle, cls.name.c_str(), os::Wide(Text()).c_str(), p.Style, left_, top_,
                                width_, PlacedHeight(), p.WndParent, id, GetModuleHandleW(nullptr), nullptr);
    placing_ = false;
    creatingControl = nullptr;
    if (!hwnd) RaiseWinError("CreateWindowEx");
    handle_ = hwnd;
    if (replace_) PlaceWindow();
    InitWindow();
    CreateChildHandles();
    ClientSizeChangedInternal();
}

void TWinControl::InitWindow() {
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(Font().Handle()), FALSE);
}

void TWinControl::SaveWindowState() {}

void TWinControl::CreateChildHandles() {
    for (TControl* c : controls_)
        if (auto* w = dynamic_cast<TWinControl*>(c)) w->HandleNeeded();
}

void TWinControl::DestroyHandle() {
    if (!handle_) return;
    // State is saved before DestroyWindow, since that call destroys the child windows along with
    // this one.
    for (TControl* c : controls_)
        if (auto* w = dynamic_cast<TWinControl*>(c)) w->SaveWindowState();
    SaveWindowState();
    HWND h = handle_;
    DestroyWindow(h);
    // Normally WM_NCDESTROY has cleared the handle by now; this covers a window whose message did
    // not reach the control.
    if (handle_ == h) {
        RemovePropW(h, kControlProp);
        handle_ = nullptr;
    }
}

void TWinControl::SetBevelKind(TBevelKind v) {
    if (bevelKind_ == v) return;
    bevelKind_ = v;
    // The flag SWP_FRAMECHANGED makes the system send WM_NCCALCSIZE again, and there WndProc
    // reserves or gives back the room for the bevel.
    if (handle_)
        SetWindowPos(handle_, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWinControl::DrawBevel() {
    RECT r;
    GetWindowRect(handle_, &r);
    // A whole-window device context starts at the window's own corner, so a window at (100, 50) to
    // (300, 90) on the screen is drawn as (0, 0) to (200, 40).
    OffsetRect(&r, -r.left, -r.top);
    const TWholeWindowDC dc(handle_);
    UINT flags = BF_RECT;
    if (bevelKind_ == bkSoft) flags |= BF_SOFT;
    if (bevelKind_ == bkFlat) flags |= BF_FLAT;
    DrawEdge(dc.Handle(), &r, BDR_RAISEDINNER | BDR_SUNKENOUTER, flags);
}

void TWinControl::RecreateWnd() {
    if (!handle_) return;
    DestroyHandle();
    HandleNeeded();
}

void TWinControl::InsertControl(TControl* c) {
    controls_.push_back(c);
    // The parent is set before the child's window is made, because CreateParams reads it to choose
    // the child style and the parent window.
    c->parent_ = this;
    if (auto* w = dynamic_cast<TWinControl*>(c)) {
        tabList_.push_back(w);
        if (handle_) w->HandleNeeded();
    }
    c->Invalidate();
    Realign();
}

void TWinControl::RemoveControl(TControl* c) {
    // Invalidated while the parent is still known. Dropping the capture keeps RouteMouseToChild
    // from sending later mouse messages to a control that has left.
    c->Invalidate();
    if (mouseCapture_ == c) mouseCapture_ = nullptr;
    controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
    if (auto* w = dynamic_cast<TWinControl*>(c)) {
        tabList_.erase(std::remove(tabList_.begin(), tabList_.end(), w), tabList_.end());
        w->DestroyHandle();
    }
    c->parent_ = nullptr;
    Realign();
}

void TWinControl::SetChildOrder(TControl* child, int order) {
    auto it = std::find(controls_.begin(), controls_.end(), child);
    if (it == controls_.end()) return;
    controls_.erase(it);
    // Clamped after the child is taken out, so the largest index means the end: with A, B and C,
    // moving A to 5 gives 2 and the order B, C, A.
    order = std::clamp(order, 0, ControlCount());
    controls_.insert(controls_.begin() + order, child);
    auto* w = dynamic_cast<TWinControl*>(child);
    if (w && w->handle_)
        SetWindowPos(w->handle_, order == 0 ? HWND_BOTTOM : HWND_TOP, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    child->Invalidate();
}

int TWinControl::TabOrder() const {
    if (!Parent()) return -1;
    auto& list = Parent()->tabList_;
    // A control that is not in the list gets the list's size, one past the last valid index.
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TWinControl::SetTabOrder(int v) {
    if (!Parent()) return;
    auto& list = Parent()->tabList_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // The list is already one shorter here, so with three siblings an order of 10 becomes 2, the
    // last place.
    v = std::clamp(v, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + v, this);
}

TControl* TWinControl::ControlAtPos(POINT p, bool AllowDisabled) const {
    // Searched from the back, because PaintControls draws the list from the front and a later
    // child covers an earlier one.
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        TControl* c = *it;
        RECT r = c->BoundsRect();
        if (c->Visible() && (AllowDisabled || c->Enabled()) && PtInRect(&r, p)) return c;
    }
    return nullptr;
}

void TWinControl::Realign() {
    // While alignment is held off, requests merge into one flag, and the EnableAlign that brings
    // the count to zero runs a single layout. aligning_ stops the layout from starting again when
    // a child's new bounds lead back here.
    if (alignDisabled_ > 0) {
        realignPending_ = true;
        return;
    }
    if (aligning_) return;
    aligning_ = true;
    RECT r = ClientRect();
    AdjustClientRect(r);
    AlignControls(r);
    aligning_ = false;
}

void TWinControl::EnableAlign() {
    if (--alignDisabled_ == 0 && realignPending_) {
        realignPending_ = false;
        Realign();
    }
}

void TWinControl::AdjustClientRect(RECT&) const {}

// Each placed control cuts its strip from r, so the order of kinds decides who gets the corners.
// In a client area of 300 by 200, a top control 30 high and a bottom one 20 high take the full
// width, a left one 50 wide then gets 50 by 150 at (0, 30), and the client control gets the
// remaining 250 by 150 at (50, 30).
void TWinControl::AlignControls(RECT& r) {
    auto place = [&](TAlign kind) {
        std::vector<TControl*> list;
        for (TControl* c : controls_)
            if (c->Align() == kind && c->Visible()) list.push_back(c);
        // Controls of one kind are stacked from their edge inwards by where they now stand; those
        // that are level keep their order in the child list.
        std::stable_sort(list.begin(), list.end(), [kind](TControl* a, TControl* b) {
            switch (kind) {
            case alTop:
                return a->Top() < b->Top();
            case alBottom:
                return a->Top() + a->Height() > b->Top() + b->Height();
            case alLeft:
                return a->Left() < b->Left();
            case alRight:
                return a->Left() + a->Width() > b->Left() + b->Width();
            default:
                return false;
            }
        });
        for (TControl* c : list) {
            int w = std::max(0, static_cast<int>(r.right - r.left));
            int h = std::max(0, static_cast<int>(r.bottom - r.top));
            switch (kind) {
            case alTop:
                c->SetBounds(r.left, r.top, w, c->Height());
                r.top += c->Height();
                break;
            case alBottom:
                // Done twice because a control may settle on another height when it gets its new
                // width. With r.bottom at 200 and a height of 30 the top is 170; if the height
                // then turns out to be 40, the second call moves the top to 160. The right side
                // does the same with the width.
                c->SetBounds(r.left, r.bottom - c->Height(), w, c->Height());
                c->SetBounds(r.left, r.bottom - c->Height(), w, c->Height());
                r.bottom -= c->Height();
                break;
            case alLeft:
                c->SetBounds(r.left, r.top, c->Width(), h);
                r.left += c->Width();
                break;
            case alRight:
                c->SetBounds(r.right - c->Width(), r.top, c->Width(), h);
                c->SetBounds(r.right - c->Width(), r.top, c->Width(), h);
                r.right -= c->Width();
                break;
            default:
                c->SetBounds(r.left, r.top, w, h);
                break;
            }
        }
    };
    for (TAlign kind : {alTop, alBottom, alLeft, alRight, alClient}) place(kind);
}

void TWinControl::AnchorChildren(int dw, int dh) {
    if (dw == 0 && dh == 0) return;
    // Holds the layout back so that moving several children leads to one realignment at most, at
    // the end.
    DisableAlign();
    for (TControl* c : controls_) {
        if (c->Align() != alNone) continue;
        int l = c->Left(), t = c->Top(), w = c->Width(), h = c->Height();
        // When the parent grows by 40, a child anchored left and right widens by 40, one anchored
        // only to the right moves by 40, and one without akRight stays. The vertical pair works
        // the same way.
        if (c->Anchors & akRight) {
            if (c->Anchors & akLeft)
                w += dw;
            else
                l += dw;
        }
        if (c->Anchors & akBottom) {
            if (c->Anchors & akTop)
                h += dh;
            else
                t += dh;
        }
        c->SetBounds(l, t, w, h);
    }
    EnableAlign();
}

void TWinControl::ClientSizeChangedInternal() {
    RECT r = ClientRect();
    int w = r.right, h = r.bottom;
    if (w == lastClientW_ && h == lastClientH_) return;
    // A negative stored width means that no size was recorded yet: there is no difference to apply
    // to the anchors, and Resize is not called.
    bool first = lastClientW_ < 0;
    int dw = w - lastClientW_, dh = h - lastClientH_;
    // Stored before the children move, so that a nested call with the same size returns early.
    // Anchors rest during scaling, because ChangeScale already moves the children itself and they
    // would shift twice.
    lastClientW_ = w;
    lastClientH_ = h;
    if (!first && scaling_ == 0) AnchorChildren(dw, dh);
    Realign();
    if (!first) Resize();
}

void TWinControl::ScaleBy(int M, int D) {
    DisableAlign();
    ChangeScale(M, D);
    EnableAlign();
}

void TWinControl::ChangeScale(int M, int D) {
    DisableAlign();
    ++scaling_;
    // Walks a copy, so that a handler that adds or removes children does not upset the loop.
    for (TControl* c : std::vector<TControl*>(controls_)) c->ChangeScale(M, D);
    TControl::ChangeScale(M, D);
    --scaling_;
    EnableAlign();
}

void TWinControl::Invalidate() {
    if (handle_) InvalidateRect(handle_, nullptr, TRUE);
}

void TWinControl::Update() {
    if (handle_) UpdateWindow(handle_);
}

POINT TWinControl::ClientToScreen(POINT p) const {
    if (!handle_) return TControl::ClientToScreen(p);
    ::ClientToScreen(handle_, &p);
    return p;
}

RECT TWinControl::ClientRect() const {
    RECT r{0, 0, 0, 0};
    if (handle_) {
        GetClientRect(handle_, &r);
        return r;
    }
    // Without a window the frame is worked out from the styles. An empty rectangle grows to the
    // frame's thickness: edges of 2 give -2 to 2, so a width of 200 leaves 196.
    TCreateParams p;
    const_cast<TWinControl*>(this)->CreateParamsForMeasure(p);
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, p.Style & ~WS_VISIBLE, FALSE, p.ExStyle);
    r.right = std::max(0, width_ - static_cast<int>(frame.right - frame.left));
    r.bottom = std::max(0, height_ - static_cast<int>(frame.bottom - frame.top));
    return r;
}

void TWinControl::CreateParamsForMeasure(TCreateParams& p) {
    // The parent's window is not needed to know the frame: measure as a parentless window.
    TWinControl* parent = Parent();
    parent_ = nullptr;
    CreateParams(p);
    parent_ = parent;
    if (parent) p.Style |= WS_CHILD;
}

void TWinControl::VisibleChanged() {
    // The system would hand the focus of a hidden window to its parent window, which may be a panel
    // that no key reaches the form through: the form takes it, as after a disable.
    if (!Visible() && Parent())
        if (TCustomForm* form = ParentForm()) form->DefocusControl(this);
    if (handle_) ShowWindow(handle_, Visible() ? SW_SHOWNA : SW_HIDE);
}

void TWinControl::EnabledChanged() {
    if (handle_) EnableWindow(handle_, Enabled());
    // The system leaves the focus on no window when it disables the focused one: the form takes it.
    if (!Enabled() && Parent())
        if (TCustomForm* form = ParentForm()) form->DefocusControl(this);
}

void TWinControl::TextChanged() {
    if (handle_) SetWindowTextW(handle_, os::Wide(Text()).c_str());
}

void TWinControl::FontChanged() {
    if (handle_) {
        SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(Font().Handle()), TRUE);
        InvalidateRect(handle_, nullptr, TRUE);
    }
    for (TControl* c : controls_) c->ParentFontChanged();
}

void TWinControl::ColorChanged() {
    brush_.SetColor(Color());
    Invalidate();
    for (TControl* c : controls_) c->ParentColorChanged();
}

void TWinControl::BoundsChanged() {
    if (handle_ && Parent()) SetWindowLongPtrW(handle_, GWLP_ID, ControlID());
    // A placing under way only notes the new bounds, since a nested SetWindowPos would be
    // overtaken by the outer one; PlaceWindow or CreateWnd applies them afterwards.
    if (placing_)
        replace_ = true;
    else if (handle_)
        PlaceWindow();
    ClientSizeChangedInternal();
}

void TWinControl::PlaceWindow() {
    // Bounds given while the window was being placed or created (by a resize handler answering that
    // very placing) are the latest: the window takes them once, after the placing has ended.
    for (int pass = 0; pass < 2; ++pass) {
        replace_ = false;
        placing_ = true;
        SetWindowPos(handle_, nullptr, left_, top_, width_, PlacedHeight(), SWP_NOZORDER | SWP_NOACTIVATE);
        placing_ = false;
        // At most two passes, so a handler that sets new bounds at each placing cannot keep the
        // loop running.
        if (!replace_) break;
    }
    replace_ = false;
}

void TWinControl::UpdateBoundsFromWindow() {
    RECT r;
    GetWindowRect(handle_, &r);
    // The window rectangle is in screen coordinates, while a child's bounds count from its
    // parent's client area. The fields are written directly, as SetBounds would place the window
    // again.
    if (Parent() && Parent()->handle_)
        MapWindowPoints(HWND_DESKTOP, Parent()->handle_, reinterpret_cast<POINT*>(&r), 2);
    left_ = r.left;
    top_ = r.top;
    width_ = r.right - r.left;
    height_ = r.bottom - r.top;
}

HBRUSH TWinControl::ColorBrush() {
    brush_.SetColor(Color());
    return brush_.Handle();
}

void TWinControl::PaintControls(HDC dc) {
    for (TControl* c : controls_) {
        if (c->IsWindowed() || !c->Visible()) continue;
        RECT r = c->BoundsRect();
        if (!RectVisible(dc, &r)) continue;
        int saved = SaveDC(dc);
        // The clip is set before the origin moves, because r is in this window's coordinates. A
        // child at (40, 10) then paints from its own (0, 0), and RestoreDC undoes both for the
        // next one.
        IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
        POINT old;
        OffsetViewportOrgEx(dc, r.left, r.top, &old);
        c->Perform(WM_PAINT, reinterpret_cast<uintptr_t>(dc), 0);
        RestoreDC(dc, saved);
    }
}

void TWinControl::EraseBackground(HDC dc) {
    RECT r = ClientRect();
    FillRect(dc, &r, ColorBrush());
}

void TWinControl::PaintWindow(HDC dc) {
    PaintControls(dc);
}

// Hands a notification back to the child that sent it, raised by CN_BASE: WM_VSCROLL, 0x0115,
// reaches a scroll bar as 0xBD15. False means that no other control was found for it, and WndProc
// goes on with its usual handling.
bool TWinControl::ReflectNotification(TMessage& m) {
    HWND child = nullptr;
    switch (m.Msg) {
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORSCROLLBAR:
        child = reinterpret_cast<HWND>(m.LParam);
        break;
    case WM_NOTIFY:
        child = reinterpret_cast<NMHDR*>(m.LParam)->hwndFrom;
        break;
    case WM_DRAWITEM: {
        auto* d = reinterpret_cast<DRAWITEMSTRUCT*>(m.LParam);
        // For a menu item hwndItem holds a menu handle, not a window.
        if (d->CtlType != ODT_MENU) child = d->hwndItem;
        break;
    }
    case WM_MEASUREITEM: {
        auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(m.LParam);
        if (mi->CtlType != ODT_MENU && handle_) child = GetDlgItem(handle_, static_cast<int>(mi->CtlID));
        break;
    }
    default:
        return false;
    }
    TControl* c = FindControl(child);
    if (!c || c == this) return false;
    m.Result = c->Perform(CN_BASE + m.Msg, m.WParam, m.LParam);
    return true;
}

bool TWinControl::RouteMouseToChild(TMessage& m) {
    // The casts to short keep the sign: during a capture the mouse may be left of or above the
    // window, which gives negative coordinates.
    POINT p{static_cast<short>(LOWORD(m.LParam)), static_cast<short>(HIWORD(m.LParam))};
    TControl* target = mouseCapture_;
    if (!target) {
        target = ControlAtPos(p, false);
        // A windowed child gets its mouse messages from the system, so only children without a
        // window are served here.
        if (target && target->IsWindowed()) target = nullptr;
    }
    if (!target) return false;
    // The child sees its own coordinates: (50, 20) over a child at (40, 10) becomes (10, 10).
    TMessage tm{m.Msg, m.WParam, MAKELPARAM(p.x - target->Left(), p.y - target->Top()), 0};
    if (IsPress(m.Msg)) {
        mouseCapture_ = target;
        SetCapture(handle_);
    }
    if (IsLastRelease(m)) {
        // The capture ends before the child handles the release, so a window opened by its handler
        // finds the mouse free.
        mouseCapture_ = nullptr;
        ReleaseCapture();
    }
    target->WndProc(tm);
    m.Result = tm.Result;
    return true;
}

bool TWinControl::ReleasedInside(const TMessage& m) const {
    const RECT r = ClientRect();
    const POINT p{static_cast<short>(LOWORD(m.LParam)), static_cast<short>(HIWORD(m.LParam))};
    // PtInRect leaves out the right and bottom edges: in a width of 100, x = 99 is inside and 100
    // is not.
    return PtInRect(&r, p) != FALSE;
}

void TWinControl::SystemPress(TMessage& m) {
    // The system's procedure takes the press first (the focus, the caret, its own hold of the mouse),
    // and the mouse events follow, as on the platform: a modal window opened from them then finds the
    // press complete and ends the control's hold. The flag of a left press is up before the focus
    // comes with it, so that an edit entered by the press keeps the caret where the press placed it.
    TMessage events = m;
    if (m.Msg == WM_LBUTTONDOWN) mouseDown_ = true;
    Dispatch(m);
    // Works on the copy, since Dispatch may have changed m, whose Result stays that of the
    // system's procedure.
    HandleMouse(events);
}

void TWinControl::CancelMouseMode() {
    if (mouseCapture_) {
        // The pressed flag is cleared on the child as well, so that a later release is not taken
        // as the end of this press.
        mouseCapture_->mouseDown_ = false;
        mouseCapture_ = nullptr;
    }
    mouseDown_ = false;
    if (GetCapture() == handle_) ReleaseCapture();
}

void TWinControl::WndProc(TMessage& m) {
    // True when no system control lies behind the window: painting, erasing, mouse capture and
    // clicks are then done here. In the switch, a return means the message is finished, and a
    // break passes it on to Dispatch.
    bool ownClass = defWndProc_ == DefWindowProcW;
    switch (m.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_CHAR:
    case WM_SYSCHAR:
        if (KeyMessage(m, handle_)) return;
        break;
    case WM_SETFOCUS:
        Dispatch(m);
        FocusChanged(true);
        return;
    case WM_KILLFOCUS:
        Dispatch(m);
        FocusChanged(false);
        return;
    case WM_MOUSEMOVE:
        if (!mouseInside_) {
            mouseInside_ = true;
            // The system reports a leave once per request, so tracking is asked for again at the
            // first move after each WM_MOUSELEAVE.
            TRACKMOUSEEVENT t{sizeof(t), TME_LEAVE, handle_, 0};
            TrackMouseEvent(&t);
            Perform(CM_MOUSEENTER, 0, 0);
        }
        [[fallthrough]];
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK: {
        if (TCustomForm* form = ParentForm()) form->RelayHint(*this, m);
        if (RouteMouseToChild(m)) return;
        if (!ownClass && IsPress(m.Msg)) {
            SystemPress(m);
            return;
        }
        // Read before HandleMouse, which may change the flag. A click needs a press that began
        // here and a release inside the client area.
        bool wasDown = mouseDown_;
        // A window of our own class holds the mouse from the press of any button to its release, so
        // that the release reaches it wherever it happens.
        if (ownClass && IsPress(m.Msg)) SetCapture(handle_);
        if (ownClass && IsLastRelease(m) && GetCapture() == handle_) ReleaseCapture();
        HandleMouse(m);
        if (m.Msg == WM_LBUTTONUP && ownClass && wasDown && ReleasedInside(m)) Click();
        if (m.Msg == WM_RBUTTONUP && PopupMenu) {
            POINT p =
                ClientToScreen({static_cast<short>(LOWORD(m.LParam)), static_cast<short>(HIWORD(m.LParam))});
            PopupMenu->Popup(p.x, p.y);
            return;
        }
        break;
    }
    case WM_CANCELMODE:
        CancelMouseMode();
        break;
    case WM_MOUSELEAVE:
        mouseInside_ = false;
        Perform(CM_MOUSELEAVE, 0, 0);
        break;
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORSCROLLBAR:
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (ReflectNotification(m)) return;
        break;
    case CN_BASE + WM_CTLCOLORBTN:
    case CN_BASE + WM_CTLCOLOREDIT:
    case CN_BASE + WM_CTLCOLORLISTBOX:
    case CN_BASE + WM_CTLCOLORSTATIC:
    case CN_BASE + WM_CTLCOLORSCROLLBAR: {
        HDC dc = reinterpret_cast<HDC>(m.WParam);
        SetTextColor(dc, ColorToRGB(Font().Color()));
        SetBkColor(dc, ColorToRGB(Color()));
        // The system paints with this brush after the call returns, so it has to be one that the
        // control keeps, not a local one.
        m.Result = reinterpret_cast<intptr_t>(ColorBrush());
        return;
    }
    case WM_SETTEXT:
        Dispatch(m);
        // Stored only once the window has accepted the text, and straight into the field: going
        // through TextChanged would set the window's text again.
        if (m.Result && m.LParam) TControl::text_ = os::Narrow(reinterpret_cast<const wchar_t*>(m.LParam));
        return;
    case WM_SIZE:
    case WM_MOVE:
        // During a placing the stored bounds are the request itself and may be newer than what the
        // window reports.
        if (!placing_) UpdateBoundsFromWindow();
        Dispatch(m);
        if (m.Msg == WM_SIZE) ClientSizeChangedInternal();
        return;
    case WM_NCCALCSIZE:
        if (bevelKind_ != bkNone) {
            // The bevel lies outside whatever frame the window draws itself.
            auto* r = reinterpret_cast<RECT*>(m.LParam);
            // The room is taken before the window's own frame is computed: 100 by 40 leaves 96 by
            // 36 for that frame and the client area.
            InflateRect(r, -kBevelSize, -kBevelSize);
        }
        break;
    case WM_NCPAINT:
        Dispatch(m);
        if (bevelKind_ != bkNone) DrawBevel();
        return;
    case WM_SETCURSOR:
        if (Screen.Cursor() != crDefault) {
            SetCursor(Screen.CursorHandle(Screen.Cursor()));
            m.Result = TRUE;
            return;
        }
        break;
    case WM_ERASEBKGND:
        if (ownClass) {
            EraseBackground(reinterpret_cast<HDC>(m.WParam));
            m.Result = 1;
            return;
        }
        break;
    case WM_PAINT:
        if (ownClass) {
            // A caller may pass its own device context in WParam, as PaintControls does for
            // children. Otherwise BeginPaint is needed, as it also marks the area as painted;
            // without it WM_PAINT would keep coming.
            if (m.WParam) {
                PaintWindow(reinterpret_cast<HDC>(m.WParam));
            } else {
                PAINTSTRUCT ps;
                HDC dc = BeginPaint(handle_, &ps);
                PaintWindow(dc);
                EndPaint(handle_, &ps);
            }
            return;
        }
        break;
    default:
        break;
    }
    Dispatch(m);
}

void TWinControl::DefaultHandler(TMessage& m) {
    // Numbers from 0xB000 to 0xCBFF are the library's own messages and mean nothing to the
    // system's procedure, so they stop here.
    if (m.Msg >= CM_BASE && m.Msg < CN_BASE + 0x1000) return;
    if (handle_ && defWndProc_) m.Result = CallWindowProcW(defWndProc_, handle_, m.Msg, m.WParam, m.LParam);
}

std::wstring WindowWideText(HWND Window) {
    const int n = GetWindowTextLengthW(Window);
    // One character more than the text, for the terminator that GetWindowTextW writes; a text of 5
    // needs 6, and the resize drops the extra one.
    std::wstring w(static_cast<size_t>(n) + 1, L'\0');
    GetWindowTextW(Window, w.data(), n + 1);
    w.resize(static_cast<size_t>(n));
    return w;
}
