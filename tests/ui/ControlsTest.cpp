/*
 * Places controls on a form, drives them through their own methods and through window messages,
 * and checks that the object and its system window agree. Each fixture test gets a hidden form. It
 * usually places and configures its controls first, then calls ShowForm, so values set early must
 * reach the windows; a few tests need no shown window at all. The Components tests use no fixture
 * and cover ownership instead: the order of destruction, notices between components of different
 * owners, and the numbering of control IDs. Event handlers capture the test's locals by reference,
 * mostly to count calls.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "Place.h"
#include "UiHelpers.h"
#include "os/Cp1251.h"
#include "ui/Bitmap.h"
#include "ui/Button.h"
#include "ui/ComCtrls.h"
#include "ui/Edit.h"
#include "ui/Form.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/ListControls.h"
#include "ui/MaskEdit.h"
#include "ui/Menus.h"
#include "ui/Panel.h"
#include "ui/Timer.h"

namespace {

// A shown form to place controls on; hidden and deleted at the end.
class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The form is made after this reset and destroyed before the one in TearDown, so it never
        // spans two tests.
        ResetApplication();
        form = std::make_unique<TForm>(nullptr);
        form->SetCaption("Елементи");
        form->SetClientSize(400, 300);
    }
    void TearDown() override {
        form.reset();
        ResetApplication();
    }
    // Called once the controls are set up. Pumping the queue lets messages posted by showing the
    // form be handled before a test checks anything.
    void ShowForm() {
        form->Show();
        PumpUntilIdle();
    }
    // The form's client area painted into a bitmap the way the window paints it.
    void Capture(TBitmap& bmp) {
        // The bitmap gets its size before its device context is taken. The background must be
        // erased first, because the paint that follows draws over it. Both messages carry the
        // context in wParam, which sends the output to the bitmap instead of the screen.
        bmp.SetSize(form->ClientWidth(), form->ClientHeight());
        HDC dc = bmp.Canvas().Handle();
        form->Perform(WM_ERASEBKGND, reinterpret_cast<uintptr_t>(dc), 0);
        form->Perform(WM_PAINT, reinterpret_cast<uintptr_t>(dc), 0);
    }
    std::unique_ptr<TForm> form;
};

TEST_F(ControlsTest, SettingCheckedFiresOnClickAndAClickToggles) {
    auto* box = Place<TCheckBox>(form.get(), 10, 10, 150, 17);
    box->SetCaption("&Не задавати більше");
    int clicks = 0;
    box->OnClick = [&](TObject*) { ++clicks; };
    // The first call changes the state and counts as a click. The second finds the box already
    // checked and must stay silent, so the counter stops at 1.
    box->SetChecked(true);
    box->SetChecked(true);
    EXPECT_EQ(clicks, 1);
    ShowForm();
    EXPECT_EQ(SendMessageW(box->Handle(), BM_GETCHECK, 0, 0), BST_CHECKED);
    // BM_CLICK acts like a press and release by the user: the checked box becomes unchecked, and
    // the counter goes from 1 to 2.
    SendMessageW(box->Handle(), BM_CLICK, 0, 0);
    EXPECT_FALSE(box->Checked());
    EXPECT_EQ(SendMessageW(box->Handle(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ControlsTest, RadioButtonsOfOneParentFormAGroup) {
    auto* group = Place<TGroupBox>(form.get(), 10, 10, 200, 120);
    group->SetCaption("Мова");
    std::vector<TRadioButton*> radios;
    std::vector<int> clicks(3);
    for (int i = 0; i < 3; ++i) {
        radios.push_back(Place<TRadioButton>(group, 10, 20 + 25 * i, 150, 17));
        // The index is captured by value because the loop variable is gone when the handler runs,
        // while the counters are shared by reference.
        radios.back()->OnClick = [&, i](TObject*) { ++clicks[i]; };
    }
    // This button sits on the form, not in the group box, so it belongs to another group. It must
    // keep its check while the three in the box change theirs.
    auto* other = Place<TRadioButton>(form.get(), 220, 10, 100, 17);
    other->SetChecked(true);
    radios[0]->SetChecked(true);
    ShowForm();
    // Checking the third button has to uncheck the first, both in the object and in its window.
    SendMessageW(radios[2]->Handle(), BM_CLICK, 0, 0);
    EXPECT_FALSE(radios[0]->Checked());
    EXPECT_TRUE(radios[2]->Checked());
    EXPECT_TRUE(other->Checked());
    EXPECT_EQ(SendMessageW(radios[0]->Handle(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    // Button 0 counted its click when SetChecked turned it on, and button 2 when BM_CLICK did.
    // Losing the check is not a click, so button 0 stays at 1.
    EXPECT_EQ(clicks, (std::vector<int>{1, 0, 1}));
    // Only the checked radio button of a group is a tab stop; arrows move within the group.
    radios[2]->SetFocus();
    // The Up arrow moves from index 2 to index 1 and checks the button it lands on. The tab stop
    // must move with the check.
    SendMessageW(radios[2]->Handle(), WM_KEYDOWN, VK_UP, 0);
    EXPECT_TRUE(radios[1]->Checked());
    EXPECT_TRUE(radios[1]->TabStop);
    EXPECT_FALSE(radios[2]->TabStop);
}

// A whole double click (down, up, the double-click message, up) on the system's buttons clicks as they
// do: a push button and a check box take the second press as a press, so they click twice (the box
// toggles back); a radio button reports the second press as a double click.
TEST_F(ControlsTest, ADoubleClickOnButtonsClicksAsTheSystemsButtonsDo) {
    struct Case {
        TWinControl* control;
        int clicks;
        int doubleClicks;
    };
    // Each row holds a control with the clicks and double clicks expected from one whole double
    // click. The rows' order matters, since later lines pick controls by index.
    std::vector<Case> cases{{Place<TButton>(form.get(), 10, 10, 100, 25), 2, 0},
                            {Place<TCheckBox>(form.get(), 10, 50, 150, 17), 2, 0},
                            {Place<TRadioButton>(form.get(), 10, 90, 150, 17), 1, 1},
                            {Place<TButton>(form.get(), 10, 130, 100, 25), 2, 0}};
    // A button the program paints clicks as the system's push button does.
    dynamic_cast<TButton*>(cases[3].control)->SetOwnerDraw(true);
    ShowForm();
    for (const Case& c : cases) {
        // The distance from the first row is the case's index, which names the failing row in the
        // output.
        SCOPED_TRACE(&c - cases.data());
        int clicks = 0, doubleClicks = 0;
        c.control->OnClick = [&clicks](TObject*) { ++clicks; };
        c.control->OnDblClick = [&doubleClicks](TObject*) { ++doubleClicks; };
        // The point (5, 8) lies inside even the lowest controls here, which are 17 high.
        DoubleClickAt(c.control->Handle(), 5, 8);
        EXPECT_EQ(c.clicks, clicks);
        EXPECT_EQ(c.doubleClicks, doubleClicks);
    }
    // Two clicks toggle the box on and off again, so it ends unchecked. A radio button that is
    // clicked stays checked.
    EXPECT_FALSE(dynamic_cast<TCheckBox*>(cases[1].control)->Checked());
    EXPECT_TRUE(dynamic_cast<TRadioButton*>(cases[2].control)->Checked());
}

// Traces one layout through three states: 400 by 300 as shown, 500 by 350 after growing, and 750
// by 525 after scaling by 3/2. Aligned panels take their place from the space left by the others,
// while anchored controls keep their distance to the edges they name.
TEST_F(ControlsTest, AlignmentAnchorsAndScaleByOfNestedPanels) {
    auto* top = Place<TPanel>(form.get(), 0, 0, 10, 50);
    top->SetAlign(alTop);
    auto* bottom = Place<TPanel>(form.get(), 0, 0, 10, 40);
    bottom->SetAlign(alBottom);
    auto* left = Place<TPanel>(form.get(), 0, 0, 100, 10);
    left->SetAlign(alLeft);
    auto* client = Place<TPanel>(form.get(), 0, 0, 10, 10);
    client->SetAlign(alClient);
    client->SetBevelOuter(bvLowered);
    client->SetBevelInner(bvRaised);
    auto* inner = Place<TPanel>(client, 0, 0, 10, 20);
    inner->SetAlign(alTop);
    // The button spans 300 to 375 in a panel 400 wide, so its right margin is 25. Being anchored
    // right but not left, it must move and keep its width.
    auto* ok = Place<TButton>(bottom, 300, 8, 75, 25);
    ok->Anchors = akRight | akBottom;
    auto* wide = Place<TEdit>(client, 10, 30, 270, 21);
    // Anchored on both sides, the edit stretches instead of moving: 100 more pixels of parent turn
    // its width of 270 into 370.
    wide->Anchors = akLeft | akTop | akRight;
    auto* corner = Place<TLabel>(form.get(), 350, 200, 20, 10);
    // AutoSize is turned off so that the label keeps the 20 by 10 it was placed with.
    corner->SetAutoSize(false);
    corner->Anchors = akRight | akBottom;
    ShowForm();
    EXPECT_EQ(top->BoundsRect().right, 400);
    // The bottom panel is 40 high, so it starts at 300 - 40 = 260. The left panel fills what
    // remains between top and bottom: 300 - 50 - 40 = 210.
    EXPECT_EQ(bottom->Top(), 260);
    EXPECT_EQ(left->Top(), 50);
    EXPECT_EQ(left->Height(), 210);
    EXPECT_EQ(client->Left(), 100);
    EXPECT_EQ(client->Width(), 300);
    EXPECT_EQ(client->Height(), 210);
    EXPECT_EQ(inner->Left(), 2); // inside both bevels
    // Two bevels of one pixel on each side take 4 from the client panel's width of 300.
    EXPECT_EQ(inner->Width(), 296);
    // Growing by 100 by 50 goes to the client panel, which becomes 400 by 260, while the edge
    // panels keep their thickness.
    form->SetClientSize(500, 350);
    EXPECT_EQ(client->Width(), 400);
    EXPECT_EQ(client->Height(), 260);
    EXPECT_EQ(inner->Width(), 396);
    EXPECT_EQ(ok->Left(), 400);
    EXPECT_EQ(wide->Width(), 370);
    RECT r;
    // Asks the system for the size, to prove that the window followed the object. The rectangle is
    // in screen coordinates, so only differences are compared.
    GetWindowRect(client->Handle(), &r);
    EXPECT_EQ(r.right - r.left, 400);
    // The arguments are a multiplier and a divisor: 500 * 3 / 2 = 750 and 350 * 3 / 2 = 525.
    form->ScaleBy(3, 2);
    EXPECT_EQ(form->ClientWidth(), 750);
    EXPECT_EQ(form->ClientHeight(), 525);
    EXPECT_EQ(top->Height(), 75);
    EXPECT_EQ(bottom->Height(), 60);
    EXPECT_EQ(bottom->Top(), 465);
    EXPECT_EQ(left->Width(), 150);
    EXPECT_EQ(client->Width(), 600);
    EXPECT_EQ(inner->Height(), 30);
    // 75 * 3 / 2 is 112.5, which must round up.
    EXPECT_EQ(ok->Width(), 113);
    // Scaling moves anchored controls once, with their parent's scale, not again by the growth.
    EXPECT_EQ(ok->Left(), 600);
    EXPECT_EQ(wide->Width(), 555);
    // The label went from (350, 200) to (450, 250) when the form grew, and that position times 1.5
    // gives (675, 375). Adding the growth of the scaled form as well would push it too far.
    EXPECT_EQ(corner->Left(), 675);
    EXPECT_EQ(corner->Top(), 375);
}

TEST_F(ControlsTest, MinimumSizeConstraintsHold) {
    auto* p = Place<TPanel>(form.get(), 0, 0, 100, 43);
    p->Constraints.MinHeight = 43;
    p->Constraints.MinWidth = 60;
    // Asks for less than both minimums; each side is raised to its own limit, giving 60 by 43.
    p->SetBounds(0, 0, 10, 10);
    EXPECT_EQ(p->Width(), 60);
    EXPECT_EQ(p->Height(), 43);
}

TEST_F(ControlsTest, ASizeGivenByAResizeHandlerReachesTheWindow) {
    // A control that keeps its own size answers a resize by giving that size back; the window, placed
    // with the size asked for, must end with the size the control kept.
    ShowForm();
    // The form is shown in both rounds despite the variable's name. The second round hides the
    // panel itself, since a hidden window must end with the right size too.
    for (bool onShownForm : {true, false}) {
        auto* p = Place<TPanel>(form.get(), 10, 10, 150, 60);
        p->OnResize = [p](TObject*) {
            // The size check keeps the handler from answering its own correction: once the panel
            // is 150 by 60 again, nothing more is asked.
            if (p->Width() != 150 || p->Height() != 60) p->SetBounds(p->Left(), p->Top(), 150, 60);
        };
        if (!onShownForm) p->SetVisible(false);
        // The request for 100 by 100 triggers the handler, which calls SetBounds again from within
        // this call. The inner size has to win over the outer one in the window as well as in the
        // object.
        p->SetBounds(20, 30, 100, 100);
        RECT r;
        GetWindowRect(p->Handle(), &r);
        EXPECT_EQ(150, p->Width()) << onShownForm;
        EXPECT_EQ(150, r.right - r.left) << onShownForm;
        EXPECT_EQ(60, r.bottom - r.top) << onShownForm;
        // Removes the panel before the next round puts another in the same place.
        delete p;
    }
}

TEST_F(ControlsTest, ATransparentLabelShowsTheImageBelowIt) {
    auto* image = Place<TImage>(form.get(), 10, 10, 120, 60);
    image->Picture().SetSize(120, 60);
    image->Picture().Canvas().Brush().SetColor(clRed);
    image->Picture().Canvas().FillRect(RECT{0, 0, 120, 60});
    auto* clear = Place<TLabel>(form.get(), 20, 20, 10, 10);
    clear->SetCaption("Над");
    clear->Font().SetColor(clBlue);
    clear->SetTransparent(true);
    auto* opaque = Place<TLabel>(form.get(), 20, 45, 10, 10);
    opaque->SetCaption("Над");
    opaque->Font().SetColor(clBlue);
    // The caption alone must have widened the label beyond the 10 it was placed with, before the
    // form is shown.
    EXPECT_GT(clear->Width(), 10); // AutoSize
    ShowForm();
    TBitmap shot;
    Capture(shot);
    // Counts the pixels of one colour inside a label's bounds. The label's position can index the
    // bitmap directly, because both are measured from the form's client origin.
    auto count = [&](TLabel* l, TColor c) {
        int n = 0;
        for (int y = l->Top(); y < l->Top() + l->Height(); ++y)
            for (int x = l->Left(); x < l->Left() + l->Width(); ++x) n += shot.Canvas().Pixels(x, y) == c;
        return n;
    };
    int area = clear->Width() * clear->Height();
    EXPECT_GT(count(clear, clBlue), 5);
    // Over the transparent label the image must show between the letters, so red fills more than
    // half its area. The opaque one covers the image with its own background and leaves no red.
    EXPECT_GT(count(clear, clRed), area / 2);
    EXPECT_EQ(count(opaque, clRed), 0);
    EXPECT_GT(count(opaque, clBlue), 5);
    // The image starts at (10, 10), so this pixel is bare form. The system colour is resolved to
    // plain RGB first, which is what a pixel holds.
    EXPECT_EQ(shot.Canvas().Pixels(5, 5), static_cast<TColor>(ColorToRGB(clBtnFace)));
    // The label's text is readable by its ID, like a windowed control's.
    wchar_t text[32] = {};
    GetDlgItemTextW(form->Handle(), clear->ControlID(), text, 32);
    // Captions are held in an 8-bit code page, so the wide text is converted before it is
    // compared.
    EXPECT_EQ(Utf16ToCp1251(reinterpret_cast<const char16_t*>(text)), "Над");
}

TEST_F(ControlsTest, ImageCentresStretchesAndKeepsProportions) {
    auto* image = Place<TImage>(form.get(), 0, 0, 100, 50);
    image->Picture().SetSize(20, 20);
    EXPECT_EQ(image->DestRect().right, 20);
    image->SetCenter(true);
    // Centring halves the spare room: (100 - 20) / 2 = 40 across and (50 - 20) / 2 = 15 down.
    EXPECT_EQ(image->DestRect().left, 40);
    EXPECT_EQ(image->DestRect().top, 15);
    image->SetStretch(true);
    // The height limits the scale: 50 / 20 = 2.5 is less than 100 / 20 = 5, so the picture becomes
    // 50 by 50. Centring is still on, which puts its left at (100 - 50) / 2 = 25.
    image->SetProportional(true);
    RECT r = image->DestRect();
    EXPECT_EQ(r.right - r.left, 50);
    EXPECT_EQ(r.bottom - r.top, 50);
    EXPECT_EQ(r.left, 25);
    // Without the proportions to keep, stretching fills the whole width.
    image->SetProportional(false);
    EXPECT_EQ(image->DestRect().right, 100);
}

TEST_F(ControlsTest, OwnerDrawnButtonsPaintThemselves) {
    auto* b = Place<TButton>(form.get(), 10, 10, 100, 30);
    b->SetOwnerDraw(true);
    b->SetCaption("Далі");
    int paints = 0;
    RECT seen{};
    b->OnDrawItem = [&](TButton*, TCanvas& canvas, const RECT& r, unsigned) {
        ++paints;
        seen = r;
        canvas.Brush().SetColor(clLime);
        canvas.FillRect(r);
    };
    ShowForm();
    // Forces any paint still pending to happen now. The system decides how often it asks for one,
    // so the test wants at least one paint, not an exact number.
    UpdateWindow(b->Handle());
    EXPECT_GE(paints, 1);
    EXPECT_EQ(seen.right, 100);
    EXPECT_EQ(seen.bottom, 30);
    // The button type is a value in the low style bits, not a single flag, so the mask comes
    // before the comparison.
    EXPECT_EQ(GetWindowLongW(b->Handle(), GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
    int clicks = 0;
    b->OnClick = [&](TObject*) { ++clicks; };
    SendMessageW(b->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, OwnerDrawnListBoxesMeasureAndPaintTheirItems) {
    // The tags serve only as addresses to recognise. They show that an item's object is still tied
    // to its index when the item is drawn.
    TObject tag1, tag2;
    auto* fixed = Place<TListBox>(form.get(), 10, 10, 150, 120);
    fixed->SetStyle(lbOwnerDrawFixed);
    fixed->SetItemHeight(20);
    fixed->Items().AddObject("C:\\", &tag1);
    fixed->Items().AddObject("D:\\", &tag2);
    auto* variable = Place<TListBox>(form.get(), 200, 10, 150, 120);
    variable->SetStyle(lbOwnerDrawVariable);
    // Gives heights of 15, 25 and 35 to the first three items, so the item rectangles below can
    // tell a measured height from a default one.
    variable->OnMeasureItem = [](TWinControl*, int index, int& h) { h = 15 + 10 * index; };
    for (const char* s : {"перший", "другий", "третій"}) variable->Items().Add(s);
    std::vector<std::pair<int, TObject*>> drawn;
    fixed->OnDrawItem = [&](TWinControl*, int index, const RECT& r, TOwnerDrawState) {
        drawn.push_back({index, fixed->Items().Objects(index)});
        EXPECT_EQ(r.bottom - r.top, 20);
        fixed->Canvas().TextOut(r.left, r.top, fixed->Items()[index]);
    };
    ShowForm();
    UpdateWindow(fixed->Handle());
    UpdateWindow(variable->Handle());
    // Looks for the pair anywhere in the record, because the order and number of draws are up to
    // the system.
    auto wasDrawn = [&](int i, TObject* o) {
        return std::find(drawn.begin(), drawn.end(), std::make_pair(i, o)) != drawn.end();
    };
    EXPECT_TRUE(wasDrawn(0, &tag1));
    EXPECT_TRUE(wasDrawn(1, &tag2));
    EXPECT_EQ(variable->ItemRect(0).bottom - variable->ItemRect(0).top, 15);
    EXPECT_EQ(variable->ItemRect(2).bottom - variable->ItemRect(2).top, 35);
    int clicks = 0;
    fixed->OnClick = [&](TObject*) { ++clicks; };
    // Items are 20 high, so the second begins at 20 and the click lands at 23. The press and
    // release together must select it and count as one click.
    RECT second = fixed->ItemRect(1);
    SendMessageW(fixed->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, second.top + 3));
    SendMessageW(fixed->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, second.top + 3));
    EXPECT_EQ(fixed->ItemIndex(), 1);
    EXPECT_EQ(clicks, 1);
    // Three items give the list nothing to scroll to at index 5; twenty more make that a valid top
    // item.
    for (int i = 0; i < 20; ++i) variable->Items().Add("ще");
    variable->SetTopIndex(5);
    EXPECT_EQ(variable->TopIndex(), 5);
}

// A list box has the system's sunken edge unless its border style is none; the style survives the
// window being made anew.
TEST_F(ControlsTest, AListBoxWithoutBorderHasNoEdge) {
    auto* edged = Place<TListBox>(form.get(), 10, 10, 150, 120);
    auto* plain = Place<TListBox>(form.get(), 200, 10, 150, 120);
    plain->SetBorderStyle(bsNone);
    ShowForm();
    // Measures the frame's width as the gap between the window's left side and its client area,
    // both in screen coordinates.
    auto edge = [](TListBox* list) {
        RECT outer;
        GetWindowRect(list->Handle(), &outer);
        POINT origin{0, 0};
        ClientToScreen(list->Handle(), &origin);
        return origin.x - outer.left;
    };
    EXPECT_GT(edge(edged), 0);
    EXPECT_EQ(edge(plain), 0);
    EXPECT_EQ(GetWindowLongW(plain->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
    // Changing the style must not bring the edge back while the border style is still none.
    plain->SetStyle(lbOwnerDrawFixed);
    EXPECT_EQ(edge(plain), 0);
    plain->SetBorderStyle(bsSingle);
    EXPECT_GT(edge(plain), 0);
}

// Shortcuts are looked up in the focused control's menu first and then in its parents' menus. A
// key that matches an item is used up there and does not reach the edit's own handler.
TEST_F(ControlsTest, PopupMenuShortcutsRunFromTheFocusedControlAndItsParents) {
    auto* panel = Place<TPanel>(form.get(), 0, 0, 300, 100);
    auto* edit = Place<TEdit>(panel, 10, 10, 100, 21);
    auto* editMenu = new TPopupMenu(form.get());
    auto* save = new TMenuItem(form.get());
    save->Caption = "Зберегти";
    save->ShortCut = TextToShortCut("Ctrl+S");
    auto* off = new TMenuItem(form.get());
    off->Caption = "Вимкнено";
    off->ShortCut = ShortCut('D', ssCtrl);
    off->Enabled = false;
    editMenu->Items()->Add(save);
    editMenu->Items()->Add(off);
    edit->PopupMenu = editMenu;
    auto* panelMenu = new TPopupMenu(form.get());
    auto* refresh = new TMenuItem(form.get());
    refresh->Caption = "Оновити";
    // A shortcut without modifiers is just the virtual key code.
    refresh->ShortCut = VK_F5;
    panelMenu->Items()->Add(refresh);
    panel->PopupMenu = panelMenu;
    int saves = 0, offs = 0, refreshes = 0, keysSeen = 0;
    save->OnClick = [&](TObject*) { ++saves; };
    off->OnClick = [&](TObject*) { ++offs; };
    refresh->OnClick = [&](TObject*) { ++refreshes; };
    edit->OnKeyDown = [&](TObject*, unsigned short&, TShiftState) { ++keysSeen; };
    EXPECT_EQ(save->DisplayText(), "Зберегти\tCtrl+S");
    ShowForm();
    {
        // WM_KEYDOWN does not say whether Ctrl is down, so the key is held for both messages. The
        // braces end it before F5 and 'A' are sent.
        const KeyHeld ctrl(VK_CONTROL);
        SendMessageW(edit->Handle(), WM_KEYDOWN, 'S', 0);
        // The matching item is disabled, so its handler must not run, yet the key still counts as
        // taken: the edit sees one key in total, not two.
        SendMessageW(edit->Handle(), WM_KEYDOWN, 'D', 0);
    }
    SendMessageW(edit->Handle(), WM_KEYDOWN, VK_F5, 0);
    SendMessageW(edit->Handle(), WM_KEYDOWN, 'A', 0);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(offs, 0);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(keysSeen, 1); // only 'A' reached the edit
    // Deleting a menu that a control still points to must clear the pointer, or the control would
    // keep a dangling one.
    delete editMenu;
    EXPECT_EQ(edit->PopupMenu, nullptr);
}

TEST_F(ControlsTest, EditComboMemoAndProgressFollowTheirWindows) {
    auto* edit = Place<TEdit>(form.get(), 10, 10, 100, 21);
    std::vector<std::string> changes;
    edit->OnChange = [&](TObject*) { changes.push_back(edit->Text()); };
    auto* combo = Place<TComboBox>(form.get(), 10, 40, 150, 21);
    combo->SetStyle(csDropDownList);
    TObject drive;
    combo->Items().Add("A:");
    combo->Items().AddObject("C: [Система]", &drive);
    int selects = 0;
    combo->OnChange = [&](TObject*) { ++selects; };
    auto* memo = Place<TMemo>(form.get(), 10, 70, 200, 80);
    memo->Lines().Add("рядок 1");
    memo->Lines().Add("рядок 2");
    auto* bar = Place<TProgressBar>(form.get(), 10, 160, 200, 16);
    bar->SetPosition(40);
    ShowForm();
    // The text is set behind the object's back, so OnChange has to come from the window's own
    // notification. SetText below must raise it as well.
    SendMessageW(edit->Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Тека"));
    EXPECT_EQ(changes, std::vector<std::string>{"Тека"});
    edit->SetText("інша");
    EXPECT_EQ(changes.back(), "інша");
    // CB_SETCURSEL selects without notifying the parent, so the test sends CBN_SELCHANGE itself,
    // as the system does when a user picks an item.
    SendMessageW(combo->Handle(), CB_SETCURSEL, 1, 0);
    SendMessageW(form->Handle(), WM_COMMAND, MAKEWPARAM(combo->ControlID(), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo->Handle()));
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(combo->Items().Objects(combo->ItemIndex()), &drive);
    EXPECT_EQ(selects, 1);
    EXPECT_LT(combo->Height(), 40); // the closed box, not the list
    EXPECT_EQ(memo->Lines().Count(), 2);
    EXPECT_EQ(memo->Lines()[1], "рядок 2");
    EXPECT_EQ(memo->Lines().Text(), "рядок 1\r\nрядок 2\r\n");
    // Either kind of line break is accepted and becomes CR LF. The break at the end closes the
    // third line and does not start a fourth.
    memo->Lines().SetText("a\nb\r\nc\n");
    EXPECT_EQ(memo->Text(), "a\r\nb\r\nc");
    EXPECT_EQ(memo->Lines().Count(), 3);
    EXPECT_EQ(SendMessageW(bar->Handle(), PBM_GETPOS, 0, 0), 40);
    // One step adds 10 to the position of 40.
    bar->StepIt();
    EXPECT_EQ(SendMessageW(bar->Handle(), PBM_GETPOS, 0, 0), 50);
    EXPECT_EQ(GetDlgItem(form->Handle(), edit->ControlID()), edit->Handle());
}

// A one-line edit scrolls its text under the caret as the platform's does: a text typed longer than
// the box is kept whole. A memo still wraps its lines at its width.
TEST_F(ControlsTest, TextTypedLongerThanAOneLineEditIsKeptWhole) {
    auto* edit = Place<TEdit>(form.get(), 10, 10, 60, 21);
    auto* masked = Place<TMaskEdit>(form.get(), 10, 40, 60, 21);
    auto* memo = Place<TMemo>(form.get(), 10, 70, 60, 120);
    ShowForm();
    const std::string typed = "D:\\Кошторис\\Відділ_кошторисів_Київ_2024";
    for (TCustomEdit* box : {static_cast<TCustomEdit*>(edit), static_cast<TCustomEdit*>(masked)}) {
        ClickAt(box->Handle(), 5, 5);
        // Typed text goes to whichever window has the focus, so without it the rest would prove
        // nothing.
        ASSERT_EQ(box->Handle(), GetFocus());
        TypeToFocus(typed);
        EXPECT_EQ(typed, box->Text());
    }
    ClickAt(memo->Handle(), 5, 5);
    ASSERT_EQ(memo->Handle(), GetFocus());
    TypeToFocus("один два три чотири");
    EXPECT_EQ("один два три чотири", memo->Text());
    EXPECT_GT(SendMessageW(memo->Handle(), EM_GETLINECOUNT, 0, 0), 1) << "the memo's words wrap";
}

// The third tick is what ends the modal loop. If the loop did not deliver timer messages,
// ShowModal would not return.
TEST_F(ControlsTest, TimersFireInsideAModalLoop) {
    auto* timer = new TTimer(form.get());
    timer->SetInterval(5);
    int ticks = 0;
    timer->OnTimer = [&](TObject*) {
        if (++ticks == 3) form->ModalResult = mrOk;
    };
    EXPECT_EQ(form->ShowModal(), mrOk);
    timer->SetEnabled(false);
    EXPECT_EQ(ticks, 3);
}

TEST_F(ControlsTest, UpDownStepsItsAssociatedEdit) {
    auto* edit = Place<TEdit>(form.get(), 10, 10, 60, 21);
    auto* ud = Place<TUpDown>(form.get(), 70, 10, 17, 21);
    ud->SetRange(1, 10);
    ud->SetPosition(3);
    // The position is set before the edit is attached, so the edit must pick up the 3 from the
    // control.
    ud->SetAssociate(edit);
    ShowForm();
    EXPECT_EQ(edit->Text(), "3");
    // 12 lies above the range of 1 to 10 and is cut to 10.
    ud->SetPosition(12);
    EXPECT_EQ(ud->Position(), 10);
}

TEST_F(ControlsTest, DateTimePickerKeepsItsValue) {
    auto* dt = Place<TDateTimePicker>(form.get(), 10, 10, 100, 21);
    dt->SetKind(dtkTime);
    // The whole part counts days and the fraction is the time, so .5 is noon. The control shows
    // only the time, but the date must survive as well.
    dt->SetDateTime(45000.5); // 15.03.2023 12:00
    ShowForm();
    SYSTEMTIME st{};
    SendMessageW(dt->Handle(), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st));
    EXPECT_EQ(st.wYear, 2023);
    EXPECT_EQ(st.wMonth, 3);
    EXPECT_EQ(st.wDay, 15);
    EXPECT_EQ(st.wHour, 12);
    EXPECT_DOUBLE_EQ(dt->DateTime(), 45000.5);
}

TEST(Components, OwnedComponentsDieWithTheOwnerNewestFirst) {
    std::vector<std::string> order;
    struct Probe : TComponent {
        Probe(TComponent* owner, std::string n, std::vector<std::string>& log)
            : TComponent(owner), log_(log) {
            Name = std::move(n);
        }
        // The log is written in the derived destructor, which runs before the base class frees the
        // owned components. An owner is therefore logged ahead of what it owns. The log is a
        // reference, as it has to outlive the probes.
        ~Probe() override { log_.push_back(Name); }
        std::vector<std::string>& log_;
    };
    {
        TComponent root(nullptr);
        new Probe(&root, "a", order);
        auto* b = new Probe(&root, "b", order);
        new Probe(b, "b1", order);
        new Probe(&root, "c", order);
        // The count covers direct children only: "b1" belongs to "b", so there are 3 and not 4.
        EXPECT_EQ(root.ComponentCount(), 3);
    }
    // Each destructor logs before its own owned components go.
    EXPECT_EQ(order, (std::vector<std::string>{"c", "b", "b1", "a"}));
}

// Remembers another component, of any owner, until that one goes.
class Watcher : public TComponent {
public:
    using TComponent::TComponent;
    // Moves the watch to another component. The old link is dropped first, so a component no
    // longer watched does not report here; null just ends the watch.
    void Watch(TComponent* c) {
        if (watched) RemoveFreeNotification(watched);
        watched = c;
        if (c) c->FreeNotification(this);
    }
    TComponent* watched = nullptr;
    int told = 0;

protected:
    // Counts any notice but clears the pointer only when the watched component itself is going, so
    // that it cannot dangle.
    void Notification(TComponent* c) override {
        TComponent::Notification(c);
        ++told;
        if (c == watched) watched = nullptr;
    }
};

TEST(Components, AFreeNotificationCrossesOwnersBothWaysUntilRemoved) {
    TComponent first(nullptr), second(nullptr);
    auto* watcher = new Watcher(&first);
    auto* other = new Watcher(&second);
    // Linked by the one asking: each hears of the other going, whoever asked.
    watcher->Watch(other);
    delete other;
    EXPECT_EQ(nullptr, watcher->watched);
    EXPECT_EQ(1, watcher->told);
    other = new Watcher(&second);
    // Now both ask for each other, so deleting either one has to clean up a link made from both
    // sides.
    other->Watch(watcher);
    watcher->Watch(other);
    delete watcher;
    EXPECT_EQ(nullptr, other->watched);
    // A link removed tells nothing.
    auto* quiet = new Watcher(&first);
    quiet->Watch(other);
    quiet->Watch(nullptr);
    delete other;
    EXPECT_EQ(0, quiet->told);
}

TEST(Components, ControlIdsAreStableInCreationOrder) {
    // The second round shows that numbering starts again for a new form. The edit is owned by the
    // panel, not by the form, yet it takes the form's next number.
    for (int run = 0; run < 2; ++run) {
        TForm f(nullptr);
        auto* a = new TButton(&f);
        auto* p = new TPanel(&f);
        auto* b = new TEdit(p);
        EXPECT_EQ(a->ControlID(), 1001);
        EXPECT_EQ(p->ControlID(), 1002);
        EXPECT_EQ(b->ControlID(), 1003);
    }
}

} // namespace

// While a combo box's list is dropped, Enter and Esc typed into its edit close the list, as the
// system's combo box does; the form's default and cancel buttons get them only once it is closed.
TEST_F(ControlsTest, EnterAndEscCloseADroppedComboListBeforeTheFormsButtons) {
    int oks = 0, cancels = 0;
    auto* ok = Place<TButton>(form.get(), 10, 80, 75, 25);
    ok->Default = true;
    ok->OnClick = [&](TObject*) { ++oks; };
    auto* cancel = Place<TButton>(form.get(), 100, 80, 75, 25);
    cancel->Cancel = true;
    cancel->OnClick = [&](TObject*) { ++cancels; };
    auto* combo = Place<TComboBox>(form.get(), 10, 10, 150, 21);
    for (const char* item : {"перший", "другий", "третій"}) combo->Items().Add(item);
    ShowForm();
    // The click lands near the left, in the text part and away from the drop arrow. The focus then
    // goes to the combo's inner edit, which is a child window of the combo.
    ClickAt(combo->Handle(), 20, 10);
    ASSERT_TRUE(IsChild(combo->Handle(), GetFocus())) << "the keyboard types into the combo's edit";
    for (WORD key : {WORD(VK_RETURN), WORD(VK_ESCAPE)}) {
        SCOPED_TRACE(key);
        combo->SetDroppedDown(true);
        // Enter or Esc would reach the form's buttons if the list were still closed, so the list
        // must be open first.
        ASSERT_TRUE(WaitFor([&] { return combo->DroppedDown(); }));
        KeyToFocus(key);
        EXPECT_FALSE(combo->DroppedDown());
        EXPECT_EQ(0, oks);
        EXPECT_EQ(0, cancels);
    }
    // With the list closed the same keys now reach the default and cancel buttons. Neither button
    // has a modal result, so the handlers just count.
    KeyToFocus(VK_RETURN);
    KeyToFocus(VK_ESCAPE);
    EXPECT_EQ(1, oks);
    EXPECT_EQ(1, cancels);
}
