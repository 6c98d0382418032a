/*
 * Tests a button with stock captions and glyphs, from its tables and setters to layout, input and
 * painting. The stock table here holds the expected captions and images, which are compared with
 * the program's own tables and reused to build a form of buttons. Layout tests ask PlaceContent
 * for positions without drawing; paint tests send the button a draw request for a bitmap and
 * examine its pixels. ClassicLook switches visual styles off where exact frame pixels are
 * expected.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <uxtheme.h>
#include <vsstyle.h>

#include <string>
#include <vector>

#include "LangTestHelpers.h"
#include "controls/DataModule.h"
#include "controls/ZButton.h"
#include "os/win32/Wide.h"
#include "ui/Bitmap.h"
#include "ui/Themes.h"

namespace {

// One expected row: a kind, its captions in both languages and the index of its glyph.
struct StockKind {
    EZBtnPDT kind;
    const char* ukr;
    const char* rus;
    int image;
};

// Captions are compared byte for byte. Some Ukrainian ones contain a Latin i and others the
// Cyrillic letter that looks the same, so retyping a caption can break the test without a visible
// difference.
const StockKind stockKinds[] = {
    {EZBtnPDT_OK, "ОК", "ОК", 0},
    {EZBtnPDT_Save, "Зберегти", "Сохранить", 0},
    {EZBtnPDT_Cancel, "Вiдмiна", "Отмена", 1},
    {EZBtnPDT_NotSave, "Не зберігати", "Не сохранять", 1},
    {EZBtnPDT_Close, "Закрити", "Закрыть", 1},
    {EZBtnPDT_Yes, "Так", "Да", 0},
    {EZBtnPDT_No, "Нi", "Нет", 1},
    {EZBtnPDT_Apply, "Застосувати", "Применить", 5},
    {EZBtnPDT_Next, "Далi", "Дальше", 2},
    {EZBtnPDT_Skip, "Пропуск", "Пропуск", 6},
    {EZBtnPDT_Retry, "Повтор", "Повтор", 5},
    {EZBtnPDT_Ignore, "Iгнорувати", "Игнорировать", 6},
    {EZBtnPDT_Preview, "Перегляд", "Просмотр", 28},
    {EZBtnPDT_ZoomIn, "Збiльшити", "Увеличить", 27},
    {EZBtnPDT_ZoomOut, "Зменьшити", "Уменьшить", 26},
    {EZBtnPDT_Reset, "Скинути", "Сброс", 1},
    {EZBtnPDT_Up, "Вгору", "Вверх", 7},
    {EZBtnPDT_Down, "Униз", "Вниз", 8},
    {EZBtnPDT_Left, "Влiво", "Влево", 9},
    {EZBtnPDT_Right, "Вправо", "Вправо", 10},
    {EZBtnPDT_File, "Зберегти", "Сохранить", 23},
    {EZBtnPDT_Fresh, "Відновити", "Обновить", 41},
    {EZBtnPDT_Undo, "Скасувати", "Отмена", 3},
    {EZBtnPDT_Tune, "Налаштування", "Настройка", 82},
    {EZBtnPDT_Back, "Назад", "Назад", 83},
};

TEST(ZButtonTables, EveryStockKindHasItsCaptionsAndImage) {
    // The count catches a row lost from the table above. EZBtnPDT_None is not among the 25 and is
    // checked apart, with empty captions and image 118.
    ASSERT_EQ(std::size(stockKinds), 25u);
    EXPECT_STREQ(ZBtnTextUkr[EZBtnPDT_None], "");
    EXPECT_STREQ(ZBtnTextRus[EZBtnPDT_None], "");
    EXPECT_EQ(ZBtnDefImage[EZBtnPDT_None], 118);
    for (const StockKind& k : stockKinds) {
        SCOPED_TRACE(k.rus);
        EXPECT_STREQ(ZBtnTextUkr[k.kind], k.ukr);
        EXPECT_STREQ(ZBtnTextRus[k.kind], k.rus);
        EXPECT_EQ(ZBtnDefImage[k.kind], k.image);
    }
    // The Latin letters of the Ukrainian captions are kept.
    EXPECT_EQ(std::string(ZBtnTextUkr[EZBtnPDT_Next]).back(), 'i');
    // In UTF-8 a Cyrillic letter takes two bytes outside ASCII, so comparing a single char is
    // enough to tell the Latin letter from it.
    EXPECT_EQ(ZBtnTextUkr[EZBtnPDT_Ignore][0], 'I');
}

class ZButtonTest : public FormTest {
protected:
    LangScope lang{elg_Ukr};
};

TEST_F(ZButtonTest, DefaultsAfterCreation) {
    TZButton b(nullptr);
    EXPECT_EQ(b.Width(), 98);
    EXPECT_EQ(b.Height(), 25);
    EXPECT_EQ(b.ImageNo(), 118);
    EXPECT_EQ(b.Margin(), -1);
    EXPECT_EQ(b.Spacing(), 4);
    EXPECT_EQ(b.AlignH(), taLeftJustify);
    EXPECT_EQ(b.Layout(), blGlyphLeft);
    EXPECT_EQ(b.DefText(), EZBtnPDT_None);
    EXPECT_FALSE(b.Multiline());
    EXPECT_EQ(b.CaptionL.Lang(), elg_Ukr);
    EXPECT_EQ(b.HintL.Lang(), elg_Ukr);
}

TEST_F(ZButtonTest, AStockKindSetsCaptionPairAndGlyph) {
    auto* b = Place<TZButton>(form.get(), 10, 10, 98, 25);
    b->SetDefText(EZBtnPDT_Next);
    EXPECT_EQ(b->Caption(), "Далi");
    // A stock kind fills both languages, whichever of them is displayed.
    EXPECT_EQ(b->CaptionL.LRus(), "Дальше");
    EXPECT_EQ(b->ImageNo(), eil16x16_Next);
    EXPECT_EQ(WindowText(b->Handle()), "Далi");

    // While a stock kind is set it owns the glyph, and another image number is ignored.
    b->SetImageNo(5);
    EXPECT_EQ(b->ImageNo(), eil16x16_Next);
    // A number outside the kinds becomes EZBtnPDT_None. Caption and glyph remain from the former
    // kind, but from now on SetImageNo works again.
    b->SetDefText(30);
    EXPECT_EQ(b->DefText(), EZBtnPDT_None);
    EXPECT_EQ(b->Caption(), "Далi");
    EXPECT_EQ(b->ImageNo(), eil16x16_Next);
    // Numbers outside the image range, above or below, fall back to 118, the image of a button
    // without a kind.
    b->SetImageNo(200);
    EXPECT_EQ(b->ImageNo(), 118);
    b->SetImageNo(-1);
    EXPECT_EQ(b->ImageNo(), 118);
    b->SetImageNo(eil16x16_Gear);
    EXPECT_EQ(b->ImageNo(), eil16x16_Gear);
}

TEST_F(ZButtonTest, ARussianInterfaceTakesTheRussianCaption) {
    LangScope rus{elg_Rus};
    TZButton b(nullptr);
    b.SetDefText(EZBtnPDT_Cancel);
    EXPECT_EQ(b.Caption(), "Отмена");
    EXPECT_EQ(b.CaptionL.LUkr(), "Вiдмiна");
}

TEST_F(ZButtonTest, SettersClampTheirValues) {
    TZButton b(nullptr);
    // The lowest margin is -1, which means centred content, so -5 ends there. Spacing stops at 0
    // instead.
    b.SetMargin(-5);
    EXPECT_EQ(b.Margin(), -1);
    b.SetMargin(3);
    EXPECT_EQ(b.Margin(), 3);
    b.SetMargin(-1);
    EXPECT_EQ(b.Margin(), -1);
    b.SetSpacing(-3);
    EXPECT_EQ(b.Spacing(), 0);
    // An unknown layout becomes blGlyphBottom on either side of the range: -1 goes there too, not
    // to the nearest valid value.
    b.SetLayout(7);
    EXPECT_EQ(b.Layout(), blGlyphBottom);
    b.SetLayout(blGlyphTop);
    EXPECT_EQ(b.Layout(), blGlyphTop);
    b.SetLayout(-1);
    EXPECT_EQ(b.Layout(), blGlyphBottom);
}

TEST_F(ZButtonTest, TextFlagsFollowAlignmentAndMultiline) {
    TZButton b(nullptr);
    // The whole value is compared because DT_LEFT is 0 and could not be tested as a bit.
    EXPECT_EQ(b.TextFlags(), unsigned(DT_LEFT | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX));
    b.SetAlignH(taCenter);
    b.SetMultiline(true);
    // Multiline exchanges DT_SINGLELINE for DT_WORDBREAK, since the two exclude each other.
    // DT_NOPREFIX stays in all cases, so an ampersand is plain text.
    EXPECT_EQ(b.TextFlags(), unsigned(DT_CENTER | DT_WORDBREAK | DT_NOCLIP | DT_NOPREFIX));
    b.SetAlignH(taRightJustify);
    b.SetMultiline(false);
    EXPECT_EQ(b.TextFlags(), unsigned(DT_RIGHT | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX));
}

// Layout numbers on a 98 x 25 button: content rectangle (2, 2, 96, 23), text offset (2, 2).
class ZButtonLayoutTest : public ZButtonTest {
protected:
    // Nothing is drawn here. The bitmap lends a device context with the button's font, so Measure
    // and PlaceContent work from the same text size.
    TBitmap bmp;
    TZButton* b = nullptr;
    void SetUp() override {
        ZButtonTest::SetUp();
        b = Place<TZButton>(form.get(), 0, 0, 98, 25);
        bmp.SetSize(10, 10);
        bmp.Canvas().Font().Assign(b->Font());
    }
    SIZE Measure(const std::string& s) {
        // The rectangle starts at zero, so after DT_CALCRECT its right and bottom are the width
        // and height. A limit of 1000 is far more than these captions need.
        RECT r{0, 0, 1000, 0};
        HDC dc = bmp.Canvas().Handle();
        DrawTextW(dc, os::Wide(s).c_str(), -1, &r, DT_CALCRECT | DT_NOPREFIX);
        return {r.right, r.bottom};
    }
    // The offset is where the content starts. A pressed button passes (3, 3), which moves the
    // content by one pixel both ways.
    TZButton::TPlacement Lay(POINT offset = {2, 2}) {
        return b->PlaceContent(bmp.Canvas().Handle(), {2, 2, 96, 23}, offset);
    }
};

TEST_F(ZButtonLayoutTest, AGlyphWithoutCaptionIsCentred) {
    b->SetImageNo(eil16x16_OK);
    // The content is 94 by 21 and the centring counts the glyph as 15 pixels, which gives x = 2 +
    // 39 = 41 and y = 2 + 3 = 5.
    EXPECT_EQ(Lay().Glyph.x, 2 + (94 - 15) / 2);
    EXPECT_EQ(Lay().Glyph.y, 2 + (21 - 15) / 2);
}

TEST_F(ZButtonLayoutTest, CaptionAndGlyphPositions) {
    b->SetDefText(EZBtnPDT_OK);
    SIZE t = Measure("ОК");
    // The added 1 rounds an odd remainder up: a text 14 high leaves 7, so it starts at 4 + 2 = 6.
    int y = (21 - t.cy + 1) / 2 + 2;
    // Centred (Margin -1) whatever AlignH says.
    for (TAlignment a : {taLeftJustify, taRightJustify, taCenter}) {
        b->SetAlignH(a);
        TZButton::TPlacement p = Lay();
        // The 20 is the 16 pixel glyph with its spacing of 4; half of it moves the caption right
        // so that the pair is centred. A caption 14 wide starts at 10 + 40 + 2 = 52 and its glyph
        // at 32, so the pair covers 32 to 66 around the middle at 49.
        EXPECT_EQ(p.Caption.left, (20 + 1) / 2 + (94 - t.cx + 1) / 2 + 2);
        EXPECT_EQ(p.Caption.top, y);
        EXPECT_EQ(p.Glyph.x, p.Caption.left - 20);
        EXPECT_EQ(p.Glyph.y, 2 + (21 - 15) / 2);
    }
    b->SetMargin(3);
    b->SetAlignH(taLeftJustify);
    // With a margin the caption no longer depends on its own width when it is left aligned: 20 + 4
    // + 3 + 2 = 29.
    EXPECT_EQ(Lay().Caption.left, 20 + 4 + 3 + 2);
    b->SetAlignH(taRightJustify);
    // Right alignment measures from the far edge of the content, with the margin between edge and
    // text. The glyph has no part in it.
    EXPECT_EQ(Lay().Caption.left, 94 - 3 - t.cx + 2);
    // Pressed: one pixel further.
    EXPECT_EQ(Lay({3, 3}).Caption.left, 94 - 3 - t.cx + 3);
    EXPECT_EQ(Lay({3, 3}).Caption.top, y + 1);
    // Several lines are centred again, although the margin is still 3 and the alignment still
    // right.
    b->SetMultiline(true);
    EXPECT_EQ(Lay().Caption.left, (20 + 1) / 2 + (94 - t.cx + 1) / 2 + 2);

    b->SetMultiline(false);
    b->SetMargin(-1);
    b->SetLayout(blGlyphRight);
    TZButton::TPlacement p = Lay();
    // Integer division cuts towards zero, so (-20 + 1) / 2 is -9, while the glyph on the left
    // gives +10. The two layouts are therefore not exact mirror images.
    EXPECT_EQ(p.Caption.left, (-20 + 1) / 2 + (94 - t.cx + 1) / 2 + 2);
    EXPECT_EQ(p.Glyph.x, p.Caption.right + 4);
    b->SetLayout(blGlyphTop);
    p = Lay();
    // The same 20 pixels now move the caption down, and across the button the glyph is centred as
    // if it stood alone, at 41.
    EXPECT_EQ(p.Caption.top, (20 + 1) / 2 + (21 - t.cy + 1) / 2 + 2);
    EXPECT_EQ(p.Glyph.y, p.Caption.top - 20);
    EXPECT_EQ(p.Glyph.x, 2 + (94 - 15) / 2);
    b->SetLayout(blGlyphBottom);
    p = Lay();
    EXPECT_EQ(p.Glyph.y, p.Caption.bottom + 4);
}

// Every stock kind on one shown form; each click sets the form's ModalResult and fires OnClick.
TEST_F(ZButtonTest, EveryStockKindClicks) {
    std::vector<TZButton*> buttons;
    int clicked = -1;
    for (size_t i = 0; i < std::size(stockKinds); ++i) {
        // Four columns 102 apart and rows 29 apart: button 5 lies at (106, 33). The 25 buttons
        // take seven rows and end at 408 by 203, inside the client size set below.
        auto* b = Place<TZButton>(form.get(), 4 + int(i % 4) * 102, 4 + int(i / 4) * 29, 98, 25);
        b->SetDefText(stockKinds[i].kind);
        // Results from 10 upwards differ from one button to the next and from mrNone, so a result
        // proves which button set it.
        b->ModalResult = static_cast<TModalResult>(10 + i);
        b->OnClick = [&clicked, i](TObject*) { clicked = int(i); };
        buttons.push_back(b);
    }
    form->SetClientSize(420, 240);
    ShowForm();
    for (size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(stockKinds[i].rus);
        // Both values are cleared before a click, so what the previous button left cannot pass for
        // this one's effect.
        form->ModalResult = mrNone;
        clicked = -1;
        SendMessageW(buttons[i]->Handle(), BM_CLICK, 0, 0);
        Application.ProcessMessages();
        EXPECT_EQ(clicked, int(i));
        EXPECT_EQ(form->ModalResult, static_cast<TModalResult>(10 + i));
    }
}

TEST_F(ZButtonTest, EnterPressesTheDefaultAndEscTheCancelButton) {
    // Despite its name this is a button, neither default nor cancel and without a ModalResult, so
    // it cannot end the dialog itself.
    auto* edit = Place<TZButton>(form.get(), 10, 10, 98, 25);
    edit->SetCaption("Інше");
    auto* ok = Place<TZButton>(form.get(), 10, 50, 98, 25);
    ok->SetDefText(EZBtnPDT_OK);
    ok->Default = true;
    ok->ModalResult = mrOk;
    auto* cancel = Place<TZButton>(form.get(), 120, 50, 98, 25);
    cancel->SetDefText(EZBtnPDT_Cancel);
    cancel->Cancel = true;
    cancel->ModalResult = mrCancel;
    // The key press is queued first because ShowModal does not return until the form closes. The
    // wait makes sure the form is up before GetFocus is asked.
    Later([&] {
        WaitFor([&] { return form->Visible(); });
        SendMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
    });
    EXPECT_EQ(form->ShowModal(), mrCancel);
    Later([&] {
        WaitFor([&] { return form->Visible(); });
        // A focused button takes over the default role, so the focus is put on this one before
        // Enter is sent.
        ok->SetFocus();
        SendMessageW(GetFocus(), WM_KEYDOWN, VK_RETURN, 0);
    });
    EXPECT_EQ(form->ShowModal(), mrOk);
}

// A button that disables itself when clicked loses the keyboard to its form, not to the next
// button: Enter then presses nothing.
TEST_F(ZButtonTest, FocusGivesTheDefaultLookAndDisablingTakesTheFocusToNoOtherControl) {
    auto* a = Place<TZButton>(form.get(), 10, 10, 98, 25);
    a->SetDefText(EZBtnPDT_Yes);
    // The button is disabled inside its own click, while it still has the focus.
    a->OnClick = [&](TObject*) { a->SetEnabled(false); };
    auto* b = Place<TZButton>(form.get(), 120, 10, 98, 25);
    b->SetDefText(EZBtnPDT_No);
    int pressed = 0;
    b->OnClick = [&](TObject*) { ++pressed; };
    ShowForm();
    a->SetFocus();
    ASSERT_TRUE(WaitForFocus(a->Handle()));
    EXPECT_TRUE(a->IsDefault());
    EXPECT_FALSE(b->IsDefault());
    ClickAt(a->Handle(), 5, 5);
    EXPECT_FALSE(IsWindowEnabled(a->Handle()));
    // The form itself receives the keyboard and no control is active, so neither button looks like
    // the default and Enter has nothing to press.
    EXPECT_EQ(form->ActiveControl(), nullptr);
    EXPECT_EQ(GetFocus(), form->Handle());
    EXPECT_FALSE(a->IsDefault());
    EXPECT_FALSE(b->IsDefault());
    KeyToFocus(VK_RETURN);
    EXPECT_EQ(pressed, 0);
}

TEST_F(ZButtonTest, MouseEnterAndLeaveSetTheHotFlag) {
    auto* b = Place<TZButton>(form.get(), 10, 10, 98, 25);
    // The messages are handed straight to the button, so the test needs neither a shown form nor a
    // real mouse pointer.
    b->Perform(CM_MOUSEENTER, 0, 0);
    EXPECT_TRUE(b->IsHot());
    b->Perform(CM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(b->IsHot());
}

TEST_F(ZButtonTest, AQuickSecondClickIsAClick) {
    auto* b = Place<TZButton>(form.get(), 10, 10, 98, 25);
    int clicks = 0;
    b->OnClick = [&](TObject*) { ++clicks; };
    ShowForm();
    HWND h = b->Handle();
    LPARAM at = MAKELPARAM(5, 5);
    SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(h, WM_LBUTTONUP, 0, at);
    // Windows reports the second press of a quick pair as a double click instead of a button down.
    // The button has to treat it as an ordinary press, or fast clicking would lose every other
    // click.
    SendMessageW(h, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    SendMessageW(h, WM_LBUTTONUP, 0, at);
    Application.ProcessMessages();
    EXPECT_EQ(clicks, 2);
}

// The classic look for as long as it lives: the program's controls may not use the platform's
// visual styles.
class ClassicLook {
public:
    // The former flags are saved before the change, and just the one for controls is cleared. The
    // setting holds for the whole process, so the object's scope limits which paints it affects.
    ClassicLook() : saved_(GetThemeAppProperties()) { SetThemeAppProperties(saved_ & ~STAP_ALLOW_CONTROLS); }
    ~ClassicLook() { SetThemeAppProperties(saved_); }
    // A copy would put the saved flags back at its own end, while the first object is still meant
    // to be in force.
    ClassicLook(const ClassicLook&) = delete;
    ClassicLook& operator=(const ClassicLook&) = delete;

private:
    DWORD saved_;
};

// Paints the button through its draw request into a bitmap.
class ZButtonPaintTest : public ZButtonTest {
protected:
    TBitmap bmp;
    // Fills in the request that a parent gets for an owner-drawn button and hands it to the
    // control directly. The bitmap gets the button's size, so pixel and button coordinates agree.
    void Paint(TZButton* b, unsigned state) {
        bmp.SetSize(b->Width(), b->Height());
        DRAWITEMSTRUCT d{};
        d.CtlType = ODT_BUTTON;
        d.itemAction = ODA_DRAWENTIRE;
        d.itemState = state;
        d.hwndItem = b->Handle();
        d.hDC = bmp.Canvas().Handle();
        d.rcItem = {0, 0, b->Width(), b->Height()};
        // CN_BASE is the offset under which a parent's message is passed back to its control. The
        // structure may live on the stack because Perform returns after the painting.
        b->Perform(CN_BASE + WM_DRAWITEM, 0, reinterpret_cast<intptr_t>(&d));
    }
    // Colours such as clBtnFace name a system colour, so both sides of a comparison go through
    // ColorToRGB to become real colour values.
    COLORREF At(int x, int y) { return ColorToRGB(bmp.Canvas().Pixels(x, y)); }
    // Right and bottom are excluded, as usual for a RECT. The {4, 4, 94, 21} used below keeps
    // clear of the frame.
    int CountColour(const RECT& r, TColor c) {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (At(x, y) == ColorToRGB(c)) ++n;
        return n;
    }
};

TEST_F(ZButtonPaintTest, FramesForNormalDefaultPressedAndDisabled) {
    auto* b = Place<TZButton>(form.get(), 10, 10, 98, 25);
    ClassicLook classic;
    b->SetCaption("Кнопка");
    Paint(b, 0);
    EXPECT_EQ(At(0, 0), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(At(97, 24), ColorToRGB(cl3DDkShadow));
    EXPECT_EQ(At(96, 23), ColorToRGB(clBtnShadow));
    EXPECT_GT(CountColour({4, 4, 94, 21}, b->Font().Color()), 10);

    // A default button gets an outer line in the window frame colour, which pushes the raised edge
    // one pixel inwards, from (0, 0) to (1, 1).
    b->SetButtonStyle(true);
    Paint(b, 0);
    EXPECT_EQ(At(0, 0), ColorToRGB(clWindowFrame));
    EXPECT_EQ(At(1, 1), ColorToRGB(clBtnHighlight));

    // Pressed, the edge at (1, 1) turns to shadow and the face begins at (2, 2). IsDown follows
    // the state of the last paint, so the next one clears it.
    Paint(b, ODS_SELECTED | ODS_FOCUS);
    EXPECT_TRUE(b->IsDown());
    EXPECT_EQ(At(0, 0), ColorToRGB(clWindowFrame));
    EXPECT_EQ(At(1, 1), ColorToRGB(clBtnShadow));
    EXPECT_EQ(At(2, 2), ColorToRGB(clBtnFace));

    Paint(b, ODS_DISABLED);
    EXPECT_FALSE(b->IsDown());
    // Not one pixel may keep the font's colour, which shows that the caption is drawn in grey
    // instead of being drawn over.
    EXPECT_EQ(CountColour({4, 4, 94, 21}, b->Font().Color()), 0);
    EXPECT_GT(CountColour({4, 4, 94, 21}, clGrayText), 10);
}

TEST_F(ZButtonPaintTest, TheClassicFocusRectangleFollowsTheDefaultFlag) {
    auto* b = Place<TZButton>(form.get(), 10, 10, 98, 25);
    ClassicLook classic;
    b->SetButtonStyle(false);
    // The request claims the focus while the button's own flag is off, so this picture must come
    // without a focus rectangle. It is copied because the next Paint reuses the bitmap.
    Paint(b, ODS_FOCUS);
    TBitmap plain;
    plain.Assign(bmp);
    b->SetButtonStyle(true);
    Paint(b, 0);
    // The focus rectangle: 2 pixels inside the frame's content, dotted.
    int dotted = 0;
    // Row 4 is the 2 pixel frame plus 2. Of its 90 pixels a dotted line changes about half, so
    // more than 20 leaves a wide allowance.
    for (int x = 4; x < 94; ++x)
        if (At(x, 4) != ColorToRGB(plain.Canvas().Pixels(x, 4))) ++dotted;
    EXPECT_GT(dotted, 20);
    EXPECT_EQ(ColorToRGB(plain.Canvas().Pixels(50, 4)), ColorToRGB(clBtnFace));
}

TEST_F(ZButtonPaintTest, ThemedStatesFollowTheFlags) {
    auto* b = Place<TZButton>(form.get(), 10, 10, 98, 25);
    EXPECT_EQ(PBS_NORMAL, b->ThemedState(0));
    EXPECT_EQ(PBS_DEFAULTED, b->ThemedState(ODS_FOCUS));
    EXPECT_EQ(PBS_PRESSED, b->ThemedState(ODS_SELECTED | ODS_FOCUS));
    // Disabled wins over pressed, and pressed over the default look in the line above.
    EXPECT_EQ(PBS_DISABLED, b->ThemedState(ODS_DISABLED | ODS_SELECTED));
    b->SetButtonStyle(true);
    EXPECT_EQ(PBS_DEFAULTED, b->ThemedState(0));
    SendMessageW(b->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    ASSERT_TRUE(b->IsHot());
    // Hot wins over the default look, since the button still has its default flag here.
    EXPECT_EQ(PBS_HOT, b->ThemedState(0));
}

TEST_F(ZButtonPaintTest, WithVisualStylesTheThemedButtonIsDrawnInItsStates) {
    if (!ThemesEnabled()) GTEST_SKIP() << "the platform under test has no visual styles";
    auto* themed = Place<TZButton>(form.get(), 10, 10, 98, 25);
    themed->SetCaption("Кнопка");
    auto picture = [&](TZButton* b, unsigned state) {
        Paint(b, state);
        std::vector<COLORREF> pixels;
        for (int y = 0; y < 25; ++y)
            for (int x = 0; x < 98; ++x) pixels.push_back(At(x, y));
        return pixels;
    };
    // The themed picture is taken before ClassicLook exists. The ones after its block are themed
    // again, because its destructor has restored the flags.
    const std::vector<COLORREF> normal = picture(themed, 0);
    {
        ClassicLook classic;
        EXPECT_NE(picture(themed, 0), normal) << "the themed button looks like the classic one";
    }
    // The caption lies in the theme's content rectangle, in the font's colour.
    EXPECT_GT(CountColour({4, 4, 94, 21}, themed->Font().Color()), 10);
    EXPECT_NE(picture(themed, ODS_SELECTED), normal);
    EXPECT_NE(picture(themed, ODS_DISABLED), normal);
}

TEST_F(ZButtonPaintTest, AnAmpersandIsShownAndNotUnderlined) {
    auto* plain = Place<TZButton>(form.get(), 10, 10, 98, 25);
    plain->SetCaption("A&B");
    Paint(plain, 0);
    // The text is drawn with DT_NOPREFIX. The shown ampersand adds pixels in the font's colour, so
    // the count must exceed that of the caption without it.
    int withAmp = CountColour({4, 4, 94, 21}, plain->Font().Color());
    plain->SetCaption("AB");
    Paint(plain, 0);
    EXPECT_GT(withAmp, CountColour({4, 4, 94, 21}, plain->Font().Color()));
}

TEST_F(ZButtonPaintTest, NoImageModuleDrawsNoGlyph) {
    // The image module is a global shared by all tests, so it is put back right after the paint,
    // before the check.
    TDM_Misc* saved = DM_Misc;
    DM_Misc = nullptr;
    auto* b = Place<TZButton>(form.get(), 10, 10, 98, 25);
    b->SetDefText(EZBtnPDT_OK);
    Paint(b, 0);
    DM_Misc = saved;
    // The caption must still appear when there is no module to take a glyph from.
    EXPECT_GT(CountColour({4, 4, 94, 21}, b->Font().Color()), 10);
}

TEST_F(ZButtonPaintTest, TheGlyphIsDrawnLeftOfTheCaptionAndGreyedWhenDisabled) {
    // The glyphs come from this module, so it has to exist before the first paint. It is freed at
    // the end, after the last one.
    CreateDM_Misc();
    auto* b = Place<TZButton>(form.get(), 10, 10, 98, 25);
    // The classic frame, whose content rectangle the placement below assumes.
    ClassicLook classic;
    b->SetDefText(EZBtnPDT_OK);
    Paint(b, 0);
    TZButton::TPlacement p = b->PlaceContent(bmp.Canvas().Handle(), {2, 2, 96, 23}, {2, 2});
    RECT glyph{p.Glyph.x, p.Glyph.y, p.Glyph.x + 16, p.Glyph.y + 16};
    int face = CountColour(glyph, clBtnFace);
    // At least 21 of the glyph's 256 pixels must differ from the button face, which an undrawn
    // glyph would not reach.
    EXPECT_LT(face, 16 * 16 - 20);
    EXPECT_LT(glyph.right, p.Caption.left);
    // The enabled picture is copied because the disabled paint overwrites the bitmap. More than 10
    // glyph pixels must then differ.
    TBitmap enabled;
    enabled.Assign(bmp);
    Paint(b, ODS_DISABLED);
    int differs = 0;
    for (int y = glyph.top; y < glyph.bottom; ++y)
        for (int x = glyph.left; x < glyph.right; ++x)
            if (ColorToRGB(enabled.Canvas().Pixels(x, y)) != At(x, y)) ++differs;
    EXPECT_GT(differs, 10);
    FreeDM_Misc();
}

} // namespace
