#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BoibFixture.h"
#include "BoibTestScreens.h"
#include "Png.h"
#include "Screenshot.h"
#include "UiHelpers.h"
#include "grid/win/ZTable.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/Form.h"
#include "ui/Menus.h"

namespace {

constexpr COLORREF kCurLineFocused = RGB(114, 138, 222);
constexpr COLORREF kCurCellFocused = RGB(140, 97, 81);
constexpr COLORREF kMarked = RGB(217, 188, 179);
constexpr int kLines = 30;

void CALLBACK CloseMenu(HWND, UINT, UINT_PTR, DWORD) {
    if (OpenMenu()) EndMenu();
}

// A form with a grid over thirty lines of the application's texts on the two-level test screen, and a
// button after it in the tab order.
class ZTableInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application.ProcessMessages();
        form = std::make_unique<TForm>(nullptr);
        form->SetCaption("Таблиця");
        form->SetClientSize(560, 300);
        grid = new TZTable(form.get());
        grid->SetParent(form.get());
        grid->SetBounds(0, 0, 560, 260);
        grid->TabStop = true;
        button = new TButton(form.get());
        button->SetParent(form.get());
        button->SetBounds(10, 268, 100, 26);
        button->SetCaption("Далі");
        button->TabStop = true;
        grid->TabRead = [this](TObject*, TypeRead type, TZTabIndex* item, WRec* rec) {
            if (type == rCreateIndex) {
                if (next == kLines) return false;
                item->RecPos = next++;
            }
            rec->type = 0;
            rec->len = 0;
            return true;
        };
        grid->TabOnOutRk = [](TObject*, int Col, int Row, std::string& Buffer, TypeField& Kind, TypeOut&,
                              u_dwPic*, TZCell*, int, TRect, ICanvas*, int&, uint8_t&) {
            if (Col == 0) return -1;
            Kind = ASTRING;
            Buffer = Col == 2 ? "Рядок " + std::to_string(Row + 1) : std::to_string(Row * 10);
            return -1;
        };
        grid->TabOnKey = [this](TObject*, uint16_t key) -> TRefreshMode {
            keys.push_back(key);
            return rfNone;
        };
        grid->SetNumFileScreen(kScreenTwoLevel);
        grid->TabOpen(nullptr, 0, true);
        form->Show();
        PumpUntilIdle();
        grid->SetFocus();
        ASSERT_TRUE(WaitForFocus(grid->Handle()));
    }
    void TearDown() override {
        SetHeld({});
        form.reset();
        Application.ProcessMessages();
    }
    // The keyboard state with only these keys held down.
    static void SetHeld(const std::vector<int>& held) {
        BYTE state[256] = {};
        for (int vk : held) state[vk] = 0x80;
        SetKeyboardState(state);
    }
    // A key in the window with the focus, these keys held meanwhile.
    static void Key(WORD vk, const std::vector<int>& held = {}) {
        SetHeld(held);
        KeyToFocus(vk);
        SetHeld({});
    }
    // A popup menu of one item for the grid, which notes the current line each time it opens.
    void GivePopup(std::vector<int>& linesAtPopup) {
        auto* popup = new TPopupMenu(form.get());
        auto* item = new TMenuItem(popup);
        item->Caption = "Позначити";
        popup->Items()->Add(item);
        popup->OnPopup = [this, &linesAtPopup](TObject*) { linesAtPopup.push_back(grid->CurLine()); };
        grid->PopupMenu = popup;
    }
    TZCell& Column(int i) { return *grid->ShapCells()[static_cast<size_t>(grid->ShapHeadCount() + i)]; }
    // A point of page row slot and column col where no text is drawn.
    POINT Back(int slot, int col) {
        return {Column(col).Inner.Right - 2,
                grid->DataRect().Top + grid->RowTops()[static_cast<size_t>(slot)] + 1};
    }
    // A point inside page row slot and column col.
    POINT At(int slot, int col) {
        return {Column(col).Inner.Left + 4,
                grid->DataRect().Top + grid->RowTops()[static_cast<size_t>(slot)] + 6};
    }
    void Mouse(unsigned msg, POINT p, WPARAM keys = 0) {
        SendMessageW(grid->Handle(), msg, keys, MAKELPARAM(p.x, p.y));
    }
    void ClickAt(POINT p) { ::ClickAt(grid->Handle(), p.x, p.y); }
    void DoubleClickAt(POINT p) { ::DoubleClickAt(grid->Handle(), p.x, p.y); }
    void Wheel(int delta) { SendMessageW(grid->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, delta), 0); }
    void Scroll(WORD code, WORD pos = 0) {
        ASSERT_NE(grid->Slider, nullptr);
        SendMessageW(grid->Handle(), WM_VSCROLL, MAKEWPARAM(code, pos),
                     reinterpret_cast<LPARAM>(grid->Slider->Handle()));
    }
    std::vector<int> Marked() {
        std::vector<int> v;
        for (int i = 0; i < grid->LineCount(); ++i)
            if ((grid->GetTabIndex(i, false)->Flags & tif_Marked) != 0) v.push_back(i);
        return v;
    }
    COLORREF Pixel(POINT p) { return WindowPixel(grid->Handle(), p.x, p.y); }
    bool GridFocused() { return GetFocus() == grid->Handle(); }

    BoibFixture boib;
    std::unique_ptr<TForm> form;
    TZTable* grid = nullptr;
    TButton* button = nullptr;
    int next = 0;
    std::vector<uint16_t> keys;
};

std::vector<int> Range(int from, int to) {
    std::vector<int> v;
    for (int i = from; i <= to; ++i) v.push_back(i);
    return v;
}

TEST_F(ZTableInputTest, KeysMoveAndMarkAsTheCommandsSay) {
    ASSERT_EQ(grid->LineCount(), kLines);
    ASSERT_TRUE(GridFocused());
    ASSERT_NE(grid->Slider, nullptr) << "thirty lines outgrow the page";
    const int rows = grid->PageRowCount();
    ASSERT_GE(rows, 5);
    // A page may end in a row cut by the bottom: PgDn stops above it, and a page laid up from the
    // last line has only whole rows.
    const int wholeRows = grid->LastRowWhole() ? rows : rows - 1;
    grid->CanSelect = true;
    struct Step {
        const char* Name;
        WORD Vk;
        std::vector<int> Held;
        int Line;
        int Top;
        std::vector<int> Marked;
    };
    const int lastTop = kLines - wholeRows;
    const Step steps[] = {
        {"Down", VK_DOWN, {}, 1, 0, {}},
        {"Down", VK_DOWN, {}, 2, 0, {}},
        {"Insert starts a selection", VK_INSERT, {}, 2, 0, {}},
        {"Down", VK_DOWN, {}, 3, 0, {}},
        {"Down", VK_DOWN, {}, 4, 0, {}},
        {"Insert marks the range", VK_INSERT, {}, 4, 0, Range(2, 4)},
        {"Ctrl+PgDn", VK_NEXT, {VK_CONTROL}, kLines - 1, lastTop, Range(2, 4)},
        {"Up", VK_UP, {}, kLines - 2, lastTop, Range(2, 4)},
        {"Ctrl+PgUp", VK_PRIOR, {VK_CONTROL}, 0, 0, Range(2, 4)},
        {"Shift+Y marks every line", 'Y', {VK_SHIFT}, 0, 0, Range(0, kLines - 1)},
        {"Delete clears the marks", VK_DELETE, {}, 0, 0, {}},
        {"PgDn to the last whole row", VK_NEXT, {}, wholeRows - 1, 0, {}},
        {"Right moves the column, not the line", VK_RIGHT, {}, wholeRows - 1, 0, {}},
    };
    for (const Step& s : steps) {
        Key(s.Vk, s.Held);
        EXPECT_EQ(grid->CurLine(), s.Line) << s.Name;
        EXPECT_EQ(grid->PageLines()[0], s.Top) << s.Name;
        EXPECT_EQ(Marked(), s.Marked) << s.Name;
        EXPECT_EQ(grid->Slider->Position(), s.Line) << s.Name << ": the slider follows";
    }
    EXPECT_EQ(grid->CurColumn(), 1);
    EXPECT_TRUE(keys.empty()) << "no key went to the owner";
    Key(VK_F2);
    Key(VK_DOWN, {VK_SHIFT});
    EXPECT_EQ(keys, (std::vector<uint16_t>{113, 1024 + VK_DOWN})) << "keys without a command are the owner's";
}

TEST_F(ZTableInputTest, MarkedLinesAndTheFocusedCursorAreDrawn) {
    grid->CanSelect = true;
    Key(VK_INSERT);
    Key(VK_DOWN);
    Key(VK_DOWN);
    Key(VK_INSERT);
    Key(VK_DOWN);
    UpdateWindow(grid->Handle());
    ASSERT_EQ(Marked(), Range(0, 2));
    EXPECT_EQ(Pixel(Back(1, 3)), kMarked);
    EXPECT_EQ(Pixel(Back(3, 0)), kCurLineFocused) << "the current cell";
    EXPECT_EQ(Pixel(Back(3, 2)), GetSysColor(COLOR_BTNFACE)) << "the current line's other cells";
    EXPECT_EQ(Pixel(Back(4, 1)), GetSysColor(COLOR_BTNFACE));
    Key(VK_UP);
    UpdateWindow(grid->Handle());
    EXPECT_EQ(Pixel(Back(2, 0)), kCurCellFocused) << "the current cell of a marked line";
    EXPECT_EQ(Pixel(Back(2, 2)), kCurLineFocused);
    EXPECT_EQ(Pixel(Back(3, 0)), GetSysColor(COLOR_BTNFACE));
    SaveShot(form->Handle(), "grid-marked.png");
}

TEST_F(ZTableInputTest, ADisabledPopupShortcutIsSwallowed) {
    auto* popup = new TPopupMenu(form.get());
    int enabledClicks = 0;
    auto* enabled = new TMenuItem(popup);
    enabled->Caption = "Розгорнути";
    enabled->ShortCut = scCtrl | 'D';
    enabled->OnClick = [&](TObject*) { ++enabledClicks; };
    popup->Items()->Add(enabled);
    auto* disabled = new TMenuItem(popup);
    disabled->Caption = "Позначити";
    disabled->ShortCut = VK_F2;
    disabled->Enabled = false;
    popup->Items()->Add(disabled);
    grid->PopupMenu = popup;
    std::vector<unsigned short> previewed;
    form->KeyPreview = true;
    form->OnKeyDown = [&](TObject*, unsigned short& key, TShiftState) { previewed.push_back(key); };
    const int32_t menuKeys[] = {VK_F3};
    grid->ShortCutList = menuKeys;
    grid->ShortCutListBytes = sizeof menuKeys;

    // Sent to the grid's window itself: the message loop's routing runs the form's preview before
    // any window sees the key.
    SendMessageW(grid->Handle(), WM_KEYDOWN, VK_F2, 1);
    EXPECT_TRUE(previewed.empty()) << "the disabled item's key never reached the form's preview";
    EXPECT_TRUE(keys.empty());
    Key('D', {VK_CONTROL});
    EXPECT_EQ(enabledClicks, 1) << "an enabled item's shortcut runs the item";
    Key(VK_F3);
    EXPECT_EQ(previewed.back(), VK_F3) << "a key of ShortCutList reaches the grid...";
    EXPECT_TRUE(keys.empty()) << "...and is dropped there";
    Key(VK_F4);
    EXPECT_EQ(keys, (std::vector<uint16_t>{VK_F4}));
    grid->PopupMenu = nullptr;
}

// A key whose popup item is disabled goes no further also when that item is hidden; a hidden enabled
// item's key is no menu key and reaches the grid's owner. Keys are typed after a click into the grid.
TEST_F(ZTableInputTest, AHiddenDisabledPopupShortcutIsSwallowedToo) {
    struct Case {
        bool enabled;
        bool visible;
        bool reachesOwner;
    };
    const Case cases[] = {
        {false, true, false},
        {false, false, false},
        {true, false, true},
    };
    button->SetFocus();
    ::PumpUntilIdle();
    const POINT p = At(3, 2);
    ::ClickAt(grid->Handle(), p.x, p.y);
    ASSERT_TRUE(GridFocused());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.enabled) + " " + std::to_string(c.visible));
        auto* popup = new TPopupMenu(form.get());
        auto* item = new TMenuItem(popup);
        item->Caption = "Позначити";
        item->ShortCut = VK_F5;
        item->Enabled = c.enabled;
        item->Visible = c.visible;
        int runs = 0;
        item->OnClick = [&runs](TObject*) { ++runs; };
        popup->Items()->Add(item);
        grid->PopupMenu = popup;
        keys.clear();
        ::KeyToFocus(VK_F5);
        EXPECT_EQ(c.reachesOwner ? std::vector<uint16_t>{VK_F5} : std::vector<uint16_t>{}, keys);
        EXPECT_EQ(0, runs);
        grid->PopupMenu = nullptr;
    }
}

// With real input: a right press while the cursor is on the new-record line neither holds the mouse
// nor moves the cursor: released over another control it opens none of the grid's menu; released over
// the grid it opens the menu with the cursor still on the new line.
TEST_F(ZTableInputTest, ARightPressOnTheNewRecordLineIsNeitherHeldNorAClick) {
    std::vector<int> linesAtPopup;
    GivePopup(linesAtPopup);
    std::vector<int> clicks;
    grid->TabOnClick = [&clicks](TObject*, int line, int) { clicks.push_back(line); };
    grid->CanEmpty = true;
    grid->TabCommand(546);
    grid->TabCommand(VK_DOWN);
    ASSERT_TRUE(grid->NewRecordLine());
    const int line = grid->CurLine();
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, CloseMenu);
    const POINT p = At(2, 2);
    RealPressAt(grid->Handle(), p.x, p.y, 3);
    EXPECT_EQ(nullptr, GetCapture()) << "not held after the press";
    RealReleaseAt(button->Handle(), button->Width() / 2, button->Height() / 2, 3);
    EXPECT_TRUE(linesAtPopup.empty());
    EXPECT_EQ(nullptr, GetCapture());
    RealPressAt(grid->Handle(), p.x, p.y, 3);
    RealReleaseAt(grid->Handle(), p.x, p.y, 3);
    KillTimer(nullptr, timer);
    EXPECT_EQ(linesAtPopup, (std::vector<int>{line}));
    EXPECT_TRUE(grid->NewRecordLine());
    EXPECT_TRUE(clicks.empty());
    grid->PopupMenu = nullptr;
}

// Alt+F4 as the keyboard sends it to the focused window: the grid's owner hears its command code,
// and the form closes as from any other control.
TEST_F(ZTableInputTest, AltF4OnTheGridStillClosesTheForm) {
    int closeQueries = 0;
    form->OnCloseQuery = [&closeQueries](TObject*, bool& CanClose) {
        ++closeQueries;
        CanClose = false;
    };
    ASSERT_TRUE(GridFocused());
    {
        KeyHeld alt(VK_MENU);
        PostMessageW(GetFocus(), WM_SYSKEYDOWN, VK_F4, 0x20000001);
        PumpUntilIdle();
    }
    EXPECT_EQ(keys, (std::vector<uint16_t>{256 + VK_F4}));
    EXPECT_EQ(closeQueries, 1);
}

TEST_F(ZTableInputTest, TabLeavesTheGridOnlyAsWmGetDlgCodeSays) {
    // A Tab as the keyboard sends it: the key is down while its message is handled.
    Key(VK_TAB, {VK_TAB});
    EXPECT_EQ(GetFocus(), button->Handle());
    EXPECT_TRUE(keys.empty());
    EXPECT_FALSE(grid->HasFocus());
    grid->SetFocus();
    ASSERT_TRUE(WaitForFocus(grid->Handle()));
    // A Tab message without the key down: the grid claims it and hands it to its owner.
    Key(VK_TAB);
    EXPECT_TRUE(GridFocused());
    EXPECT_EQ(keys, (std::vector<uint16_t>{VK_TAB}));
}

TEST_F(ZTableInputTest, ClicksAndDoubleClicksAtRowPositions) {
    std::vector<std::pair<int, int>> clicks;
    grid->TabOnClick = [&](TObject*, int line, int col) { clicks.emplace_back(line, col); };
    button->SetFocus();
    ASSERT_TRUE(WaitForFocus(button->Handle()));
    ClickAt(At(3, 2));
    EXPECT_TRUE(GridFocused()) << "a click takes the focus";
    EXPECT_EQ(grid->CurLine(), 3);
    EXPECT_EQ(grid->CurColumn(), 2);
    EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{3, 2}}));
    ClickAt({At(0, 0).x, grid->DataRect().Top - 4});
    EXPECT_EQ(clicks.size(), 1u) << "a click on the header is no click on a line";

    DoubleClickAt(At(2, 1));
    EXPECT_EQ(grid->CurLine(), 2);
    EXPECT_EQ(keys, (std::vector<uint16_t>{VK_RETURN})) << "without a handler a double click is Enter";
    std::vector<std::pair<int, int>> doubles;
    grid->TabOnDblClick = [&](TObject*, int line, int col) { doubles.emplace_back(line, col); };
    DoubleClickAt(At(4, 3));
    EXPECT_EQ(doubles, (std::vector<std::pair<int, int>>{{4, 3}}));

    std::vector<int> asked;
    grid->TabShapDblClick = [&](TObject*, int cell) {
        asked.push_back(cell);
        return true;
    };
    const TZCell& code = *grid->ShapCells()[3];
    DoubleClickAt({(code.Rect.Left + code.Rect.Right) / 2, code.Rect.Bottom - 3});
    EXPECT_EQ(asked, (std::vector<int>{3}));
    EXPECT_EQ(grid->MarkedShapCell(), 3);
    EXPECT_NE(code.Flags & zcf_Marked, 0);

    // The right button makes the row under it current before any menu opens.
    Mouse(WM_MOUSEMOVE, At(6, 1));
    Mouse(WM_RBUTTONDOWN, At(6, 1), MK_RBUTTON);
    EXPECT_EQ(grid->CurLine(), 6);
    Mouse(WM_RBUTTONUP, At(6, 1));
}

TEST_F(ZTableInputTest, ThePopupMenuOpensOnTheRowUnderTheMouse) {
    std::vector<int> linesAtPopup;
    GivePopup(linesAtPopup);
    // The menu's own loop runs until the timer closes it.
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, CloseMenu);
    RealPressAt(grid->Handle(), At(5, 2).x, At(5, 2).y, 3);
    RealReleaseAt(grid->Handle(), At(5, 2).x, At(5, 2).y, 3);
    KillTimer(nullptr, timer);
    EXPECT_EQ(linesAtPopup, (std::vector<int>{5}));
    EXPECT_EQ(grid->CurColumn(), 2);
    grid->PopupMenu = nullptr;
}

// A message box taking the focus neither leaves nor enters the grid; the focus moving to another
// control of the form leaves it.
TEST_F(ZTableInputTest, AMessageBoxOverTheFormDoesNotLeaveTheGrid) {
    int enters = 0, exits = 0;
    grid->TabOnEnter = [&enters](TObject*) {
        ++enters;
        return false;
    };
    grid->TabOnExit = [&exits](TObject*) {
        ++exits;
        return false;
    };
    ASSERT_TRUE(GridFocused());
    bool focusTaken = false;
    int exitsWhileShown = -1;
    Later([&] {
        ASSERT_TRUE(WaitFor([] { return FindDialog("Повідомлення") != nullptr; }));
        focusTaken = WaitFor([this] { return !GridFocused(); });
        exitsWhileShown = exits;
        PostMessageW(FindDialog("Повідомлення"), WM_COMMAND, IDOK, 0);
    });
    MessageBoxW(form->Handle(), L"Текст", L"Повідомлення", MB_OK);
    EXPECT_TRUE(WaitFor([this] { return GridFocused(); }));
    PumpUntilIdle();
    EXPECT_TRUE(focusTaken);
    EXPECT_EQ(0, exitsWhileShown);
    EXPECT_EQ(0, exits);
    EXPECT_EQ(0, enters);
    button->SetFocus();
    ASSERT_TRUE(WaitForFocus(button->Handle()));
    EXPECT_EQ(1, exits);
}

// With real input: the right button holds the mouse while it is down: released outside the grid, it
// still opens the popup menu of the row it was pressed on.
TEST_F(ZTableInputTest, ARightPressReleasedOutsideTheGridStillOpensThePopup) {
    std::vector<int> linesAtPopup;
    GivePopup(linesAtPopup);
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, CloseMenu);
    const POINT p = At(5, 2);
    RealPressAt(grid->Handle(), p.x, p.y, 3);
    EXPECT_EQ(grid->Handle(), GetCapture()) << "held after the press";
    RealReleaseAt(button->Handle(), button->Width() / 2, button->Height() / 2, 3);
    KillTimer(nullptr, timer);
    EXPECT_EQ(linesAtPopup, (std::vector<int>{5}));
    EXPECT_EQ(nullptr, GetCapture());
    grid->PopupMenu = nullptr;
}

// With real input: a left press holds the mouse until its release, and a click is a release on the
// grid after a press on it. A press on a row released beside the grid clicks nothing, and neither
// does a release over a row of a press made beside the grid.
TEST_F(ZTableInputTest, ALeftPressHoldsTheMouseAndOnlyAReleaseAfterItsOwnPressClicks) {
    std::vector<std::pair<int, int>> clicks;
    grid->TabOnClick = [&](TObject*, int line, int col) { clicks.emplace_back(line, col); };
    const int lineBefore = grid->CurLine();
    // The form's own area right of the button, below the grid.
    const POINT beside{400, 280};
    RealPressAt(grid->Handle(), At(3, 1).x, At(3, 1).y);
    EXPECT_EQ(grid->Handle(), GetCapture()) << "held after the press";
    RealReleaseAt(form->Handle(), beside.x, beside.y);
    EXPECT_EQ(nullptr, GetCapture()) << "let go by the release";
    EXPECT_TRUE(clicks.empty()) << "released beside the grid";
    RealPressAt(form->Handle(), beside.x, beside.y);
    RealReleaseAt(grid->Handle(), At(5, 1).x, At(5, 1).y);
    EXPECT_TRUE(clicks.empty()) << "pressed beside the grid";
    EXPECT_EQ(lineBefore, grid->CurLine());
    RealClickAt(grid->Handle(), At(4, 2).x, At(4, 2).y);
    EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{4, 2}}));
}

// With real input: a question asked from a right press on a row takes the mouse from the grid
// (ShowModal cancels the grid's hold first), so the release belongs to the question and opens no
// popup menu over it.
TEST_F(ZTableInputTest, AQuestionAskedFromARightPressTakesTheMouseFromTheGrid) {
    std::vector<int> linesAtPopup;
    GivePopup(linesAtPopup);
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, CloseMenu);
    TForm question(nullptr);
    question.SetCaption("Питання");
    question.SetBounds(300, 350, 240, 120);
    HWND heldWhileAsked = grid->Handle();
    size_t popupsWhileAsked = 0;
    bool asked = false;
    grid->TabOnClick = [&](TObject*, int, int) {
        if (asked) return;
        asked = true;
        Later([&] {
            ASSERT_TRUE(WaitFor([&] { return ShownWithFocus(question.Handle()); }));
            heldWhileAsked = GetCapture();
            RealReleaseAt(question.Handle(), 60, 40, 3);
            popupsWhileAsked = linesAtPopup.size();
            question.ModalResult = mrOk;
        });
        question.ShowModal();
    };
    RealPressAt(grid->Handle(), At(5, 2).x, At(5, 2).y, 3);
    KillTimer(nullptr, timer);
    EXPECT_TRUE(asked);
    EXPECT_EQ(nullptr, heldWhileAsked);
    EXPECT_EQ(0u, popupsWhileAsked);
    EXPECT_TRUE(linesAtPopup.empty());
    EXPECT_EQ(nullptr, GetCapture());
    grid->PopupMenu = nullptr;
}

TEST_F(ZTableInputTest, TheWheelMovesALineANotchWhileTheGridHasTheFocus) {
    for (int delta : {-120, -120, -360}) Wheel(delta);
    EXPECT_EQ(grid->CurLine(), 3);
    Wheel(120);
    EXPECT_EQ(grid->CurLine(), 2);
    button->SetFocus();
    ASSERT_TRUE(WaitForFocus(button->Handle()));
    Wheel(-120);
    EXPECT_EQ(grid->CurLine(), 2) << "without the focus the wheel does nothing";
}

TEST_F(ZTableInputTest, TheSliderMovesTheCursor) {
    button->SetFocus();
    ASSERT_TRUE(WaitForFocus(button->Handle()));
    Scroll(SB_LINEDOWN);
    EXPECT_TRUE(GridFocused()) << "the slider gives the grid the focus";
    EXPECT_EQ(grid->CurLine(), 1);
    const int pageEnd = grid->LastRowWhole() ? grid->PageRowCount() - 1 : grid->PageRowCount() - 2;
    Scroll(SB_PAGEDOWN);
    EXPECT_EQ(grid->CurLine(), pageEnd);
    EXPECT_EQ(grid->Slider->Position(), pageEnd);
    Scroll(SB_THUMBTRACK, 20);
    EXPECT_EQ(grid->CurLine(), pageEnd) << "dragging does not move the page";
    Scroll(SB_THUMBPOSITION, 20);
    EXPECT_EQ(grid->CurLine(), 20);
    EXPECT_EQ(grid->PageLines()[static_cast<size_t>(grid->PageRowCount() - 1)], 20) << "the bottom row";
    EXPECT_EQ(grid->Slider->Position(), 20);
    Scroll(SB_LINEUP);
    EXPECT_EQ(grid->CurLine(), 19);
    Scroll(SB_PAGEUP);
    EXPECT_EQ(grid->CurLine(), grid->PageLines()[0]);
    EXPECT_EQ(grid->Slider->Position(), grid->CurLine());
}

// The slider's arrows clicked as the mouse clicks them: the thumb stands on the current line also
// when the step did not move the cursor by one line.
TEST_F(ZTableInputTest, TheSliderArrowsKeepTheThumbOnTheCurrentLine) {
    ASSERT_NE(grid->Slider, nullptr);
    const HWND bar = grid->Slider->Handle();
    const int x = grid->Slider->Width() / 2;
    const int up = 4;
    const int down = grid->Slider->Height() - 4;
    ::ClickAt(bar, x, down);
    EXPECT_EQ(grid->CurLine(), 1);
    EXPECT_EQ(grid->Slider->Position(), 1);
    grid->CanEmpty = true;
    Key(VK_NEXT, {VK_CONTROL});
    Key(VK_DOWN);
    ASSERT_TRUE(grid->NewRecordLine());
    ::ClickAt(bar, x, up);
    EXPECT_FALSE(grid->NewRecordLine());
    EXPECT_EQ(grid->CurLine(), kLines - 1);
    EXPECT_EQ(grid->Slider->Position(), kLines - 1) << "up from the new-record line stays on the last line";
    Key(VK_PRIOR, {VK_CONTROL});
    grid->SetBusy(true);
    ::ClickAt(bar, x, down);
    grid->SetBusy(false);
    EXPECT_EQ(grid->CurLine(), 0);
    EXPECT_EQ(grid->Slider->Position(), 0) << "a busy grid's thumb does not move";
}

// Five lines filling the page whole: the new-record band below them brings a slider, and the slider's
// up arrow, clicked until the whole table is on the page again, removes it from inside its own scroll
// handling. The bar's window outlives that handling, hidden, and comes back when it is needed again.
TEST_F(ZTableInputTest, TheSliderRemovedByItsOwnArrowOutlivesItsScroll) {
    grid->TabClose();
    next = kLines - 5;
    grid->TabOpen(nullptr, 0, true);
    const int rowHeight = grid->GetTabIndex(0, false)->RowHeight + (grid->HorLine ? 1 : 0);
    grid->SetBounds(0, 0, 560, grid->Height() + 5 * rowHeight - grid->DataHeight());
    grid->TabCommand(2055);
    ASSERT_EQ(grid->Slider, nullptr) << "the five lines fit the page";
    grid->CanEmpty = true;
    grid->SetFocus();
    ASSERT_TRUE(WaitForFocus(grid->Handle()));
    for (int i = 0; i < 5; ++i) Key(VK_DOWN);
    ASSERT_NE(grid->Slider, nullptr) << "the band below the last line pushed the first one off the page";
    const HWND bar = grid->Slider->Handle();
    bool barLived = true;
    auto scroll = grid->Slider->OnScroll;
    grid->Slider->OnScroll = [scroll, bar, &barLived](TObject* Sender, TScrollCode Code, int& Pos) {
        // The handler may go with the bar: what it needs after the call is taken first.
        const auto inner = scroll;
        bool& lived = barLived;
        const HWND window = bar;
        inner(Sender, Code, Pos);
        lived = lived && IsWindow(window);
    };
    for (int i = 0; i < 8 && grid->Slider != nullptr; ++i) ::ClickAt(bar, 4, 4);
    EXPECT_EQ(grid->Slider, nullptr);
    EXPECT_EQ(grid->CurLine(), 0);
    EXPECT_TRUE(barLived) << "the bar was destroyed while its scroll message was being handled";
    EXPECT_FALSE(IsWindowVisible(bar));
    Key(VK_NEXT, {VK_CONTROL});
    Key(VK_DOWN);
    ASSERT_NE(grid->Slider, nullptr);
    EXPECT_TRUE(IsWindowVisible(grid->Slider->Handle()));
    EXPECT_EQ(grid->Slider->Position(), 4);
}

// A table of 70000 lines: the thumb dragged to the bottom of the slider, as the mouse drags it, reaches
// the last line, beyond what the scroll message's 16 bits of position hold.
TEST_F(ZTableInputTest, TheThumbDraggedToTheEndOfALongTableReachesTheLastLine) {
    constexpr int kLong = 70000;
    grid->TabClose();
    int n = 0;
    grid->TabRead = [&n](TObject*, TypeRead type, TZTabIndex* item, WRec* rec) {
        if (type == rCreateIndex) {
            if (n == kLong) return false;
            item->RecPos = n++;
        }
        rec->type = 0;
        rec->len = 0;
        return true;
    };
    grid->TabOpen(nullptr, 0, true);
    grid->TabCommand(2055);
    ASSERT_NE(grid->Slider, nullptr);
    ASSERT_EQ(grid->Slider->Max(), kLong - 1);
    const HWND bar = grid->Slider->Handle();
    const int x = grid->Slider->Width() / 2;
    // The thumb stands just below the up arrow; the bar holds the mouse from the press on.
    const LPARAM thumb = MAKELPARAM(x, GetSystemMetrics(SM_CYVSCROLL) + 3);
    const LPARAM end = MAKELPARAM(x, grid->Slider->Height() - 2);
    PostMessageW(bar, WM_MOUSEMOVE, 0, thumb);
    PostMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, thumb);
    PostMessageW(bar, WM_MOUSEMOVE, MK_LBUTTON, end);
    PostMessageW(bar, WM_LBUTTONUP, 0, end);
    PumpUntilIdle();
    EXPECT_EQ(grid->CurLine(), kLong - 1);
    EXPECT_EQ(grid->Slider->Position(), kLong - 1);
}

TEST_F(ZTableInputTest, TheMouseBringsTheFocusAndTheHint) {
    grid->TabOnHint = [](TObject*, int index, std::string& text, int col) {
        text = "Рядок " + std::to_string(index) + ", колонка " + std::to_string(col);
    };
    grid->SetShowHint(true);
    button->SetFocus();
    ASSERT_TRUE(WaitForFocus(button->Handle()));
    Mouse(WM_MOUSELEAVE, {0, 0});
    Mouse(WM_MOUSEMOVE, At(2, 1));
    EXPECT_TRUE(GridFocused()) << "the focus follows the mouse into the grid";
    EXPECT_EQ(grid->Hint, "Рядок 2, колонка 1");
    grid->SetTabType(true);
    Mouse(WM_MOUSEMOVE, At(4, 2));
    EXPECT_EQ(grid->Hint, "Рядок " + std::to_string(grid->PageLines()[4]) + ", колонка -1");
    Mouse(WM_MOUSEMOVE, {At(0, 0).x, grid->DataRect().Top - 4});
    EXPECT_EQ(grid->Hint, "");
}

} // namespace
