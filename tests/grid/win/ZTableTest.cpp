/*
 * Checks the grid's frame without any rows: visibility, header, column lines, resizing, key
 * handling and a damaged screen description. The fixture's TabRead callback refuses every request,
 * so opening succeeds with no lines and only the layout is painted. Most tests go through Open,
 * which loads a screen, opens the grid, shows the form and pumps messages before positions or
 * pixels are read. The form's client size of 520 by 260 is the basis of the expected edges.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>

#include "BoibFixture.h"
#include "BoibTestScreens.h"
#include "Png.h"
#include "Screenshot.h"
#include "UiHelpers.h"
#include "grid/win/ZTable.h"
#include "support/RecordingPrompt.h"
#include "ui/Application.h"
#include "ui/Form.h"

namespace {

// A form holding a grid over the whole client area, on the test screens of a generated "boib.zol";
// the grid's lines come from the application, and there are none.
class ZTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application.ProcessMessages();
        form = std::make_unique<TForm>(nullptr);
        form->SetCaption("Таблиця");
        form->SetClientSize(520, 260);
        grid = new TZTable(form.get());
        grid->SetParent(form.get());
        grid->SetAlign(alClient);
        grid->TabRead = [](TObject*, TypeRead, TZTabIndex*, WRec*) { return false; };
    }
    void TearDown() override {
        // Frees the grid too, as the form owns it; messages still queued are handled afterwards.
        form.reset();
        Application.ProcessMessages();
    }
    // Callbacks that should see only later events must be assigned after this returns, because
    // opening and showing can trigger them as well.
    void Open(int screen) {
        grid->SetNumFileScreen(screen);
        grid->TabOpen(nullptr, 0, true);
        form->Show();
        PumpUntilIdle();
    }
    COLORREF Pixel(int x, int y) { return WindowPixel(grid->Handle(), x, y); }
    // Whether some pixel of the rectangle is dark, as the strokes of a caption are.
    bool HasInk(const TRect& r) { return WindowHasInk(grid->Handle(), {r.Left, r.Top, r.Right, r.Bottom}); }

    BoibFixture boib;
    std::unique_ptr<TForm> form;
    TZTable* grid = nullptr;
};

TEST_F(ZTableTest, HiddenUntilOpened) {
    EXPECT_FALSE(grid->Visible());
    grid->SetNumFileScreen(kScreenTwoLevel);
    EXPECT_FALSE(grid->Visible());
    // Choosing a screen already builds its cells, although the grid stays hidden until TabOpen.
    EXPECT_EQ(grid->ShapCellCount(), 9);
    grid->TabOpen(nullptr, 0, true);
    EXPECT_TRUE(grid->Visible());
    grid->TabClose();
    EXPECT_FALSE(grid->Visible());
}

TEST_F(ZTableTest, ShowsItsHeaderOverTheWholeWidth) {
    Open(kScreenTwoLevel);
    ASSERT_EQ(grid->Width(), 520);
    const TZCell& sum = *grid->ShapCells()[2];
    // Inner.Right equals the client width itself, whereas Rect.Bottom names the last pixel row,
    // 259 for a height of 260.
    EXPECT_EQ(sum.Inner.Right, 520) << "the last column reaches the right edge";
    EXPECT_EQ(grid->ShapCells()[8]->Rect.Bottom, 260 - 1) << "the columns reach the bottom";
    // Header cells are button-face inside, with black borders, and show their captions.
    const TZCell& name = *grid->ShapCells()[1];
    EXPECT_EQ(Pixel(name.Inner.Left + 1, name.Inner.Top + 1), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(Pixel(name.Rect.Left, (name.Rect.Top + name.Rect.Bottom) / 2), RGB(0, 0, 0));
    for (int i = 0; i < grid->ShapHeadCount(); ++i) EXPECT_TRUE(HasInk(grid->ShapCells()[i]->Inner)) << i;
    // The column lines below the header are silver.
    const TZCell& code = *grid->ShapCells()[6];
    // With no rows, nothing but the column lines is drawn this far down.
    EXPECT_EQ(Pixel(code.Rect.Left, grid->DataRect().Top + 20), RGB(192, 192, 192));
}

TEST_F(ZTableTest, FollowsItsSize) {
    Open(kScreenTwoLevel);
    int stretched = 0;
    int menus = 0;
    // Set after Open, so the counters start with the resize below.
    grid->TabOnCnangeWidth = [&](TObject* sender) {
        EXPECT_EQ(sender, grid);
        ++stretched;
    };
    grid->TabOnSetEnbMnu = [&](TObject*) { ++menus; };
    form->SetClientSize(700, 300);
    PumpUntilIdle();
    // One resize may be reported more than once, so only a minimum is required.
    EXPECT_GE(stretched, 1);
    EXPECT_GE(menus, 1);
    EXPECT_EQ(grid->ShapCells()[2]->Inner.Right, 700);
    EXPECT_EQ(grid->ShapCells()[8]->Rect.Bottom, 300 - 1);
}

TEST_F(ZTableTest, WantsKeysUnlessCtrlOrTabIsHeld) {
    Open(kScreenKinds);
    EXPECT_EQ(SendMessageW(grid->Handle(), WM_GETDLGCODE, 0, 0),
              DLGC_BUTTON | DLGC_WANTCHARS | DLGC_WANTTAB | DLGC_WANTARROWS);
    BYTE keys[256];
    GetKeyboardState(keys);
    // The high bit of a key's byte marks it as held down. SendMessage to a window of the same
    // thread calls its procedure directly, so the handler sees this state.
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    EXPECT_EQ(SendMessageW(grid->Handle(), WM_GETDLGCODE, 0, 0), 0);
    // The keyboard state belongs to the thread and would otherwise carry a held Ctrl into later
    // tests.
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
}

TEST_F(ZTableTest, DamagedScreenLeavesAnEmptyGrid) {
    // Must exist before the screen is loaded, so that the error message is recorded for the checks
    // below.
    RecordingPrompt prompt;
    // Each kind of damage has its own screen, numbered by its place in the enumeration from the
    // first damaged one.
    int n = kScreenDamagedFirst + static_cast<int>(ScreenDamage::CutCell);
    grid->SetNumFileScreen(n);
    ASSERT_EQ(prompt.shown.size(), 1u);
    // rfind with position 0 matches only at the start, so details may follow the screen number.
    EXPECT_EQ(prompt.shown[0].Params.rfind(
                  "Невизначена помилка під час завантаження опису екрану " + std::to_string(n), 0),
              0u);
    EXPECT_TRUE(grid->ShapCells().empty());
    // Opening and painting must still work after the failed load.
    grid->TabOpen(nullptr, 0, true);
    form->Show();
    PumpUntilIdle();
    EXPECT_EQ(Pixel(10, 10), GetSysColor(COLOR_BTNFACE)) << "an empty grid paints nothing of its own";
}

TEST_F(ZTableTest, LoadsTheFlagsScreen) {
    Open(1443);
    EXPECT_EQ(grid->ShapHeadCount(), 2);
    EXPECT_EQ(grid->ColCount(), 2);
    EXPECT_EQ(grid->ShapCells()[1]->Caption, "Ознаки Налаштування");
    EXPECT_TRUE(HasInk(grid->ShapCells()[1]->Inner));
    // Two headers and two columns make index 3 the last column, which ends at the client width.
    EXPECT_EQ(grid->ShapCells()[3]->Inner.Right, 520);
}

// The flags screen above the two-level test screen, each grid as wide as the form.
TEST_F(ZTableTest, Screenshot) {
    form->SetClientSize(560, 300);
    auto* flags = new TZTable(form.get());
    flags->SetParent(form.get());
    flags->SetBounds(0, 0, 560, 110);
    // The upper grid keeps its 110 pixels, and the client-aligned one gets the remaining 190 of
    // 300.
    flags->SetAlign(alTop);
    // The fixture sets the callback on its own grid only, so the second grid needs a copy to have
    // no lines either.
    flags->TabRead = grid->TabRead;
    flags->SetNumFileScreen(1443);
    flags->TabOpen(nullptr, 0, true);
    Open(kScreenTwoLevel);
    PumpUntilIdle();
    EXPECT_TRUE(HasInk(grid->ShapCells()[1]->Inner));
    SaveShot(form->Handle(), "grid-header.png");
}

} // namespace
