// The formatted-text control on real windows with the real fonts: its height by alignment and
// border, its two languages, the one-line display with an ellipsis, colours and fractions.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "LangTestHelpers.h"
#include "Png.h"
#include "Screenshot.h"
#include "controls/FntClrData.h"
#include "controls/FontMetrics.h"
#include "controls/NZText.h"
#include "controls/TxFontMetrics.h"

namespace {

// The byte that starts a command in formatted text. It is a string of its own because a hex escape
// takes in every hex digit after it: "\xA6" followed directly by B, b, a, c or f would be read as
// one longer number.
const std::string Esc = "\xA6";

// A font without bearings, as a raster font is.
BOOL WINAPI NoBearings(HDC, UINT, UINT, LPABC) {
    // Handed to MeasureGlyphs in place of the Windows call; the failure makes it fall back on
    // plain advances.
    return FALSE;
}

// The cell height of a default font (0 Arial, 1 Arial, ...) at the relative size h0.
int LineHeightOf(int font) {
    // A separate font object is measured, so the shared fonts keep their size and style.
    TFont f;
    f.SetName(FntClrData->Fonts[static_cast<size_t>(font)]->Name());
    f.SetSize(FntClrData->Sizes[font][0]);
    return GetFontHeight(f);
}

// The advance of one character in the default font 0.
int AdvanceOf(char c) {
    TFont f;
    f.SetName(FntClrData->Fonts[0]->Name());
    f.SetSize(FntClrData->Sizes[0][0]);
    return GetTextWidth(f, std::string(1, c));
}

class NZTextTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        // The font data is shared by the whole program, and one test enlarges font 0. Setting the
        // defaults before and after each test keeps that from reaching the others.
        FntClrData->SetDefaultFonts();
    }
    void TearDown() override {
        // The form goes first, so no control is left when the fonts change back.
        FormTest::TearDown();
        FntClrData->SetDefaultFonts();
    }
    TNZText* Text(int l, int t, int w, int h) { return Place<TNZText>(form.get(), l, t, w, h); }
    // The pixels of the control's window as the screen shows them.
    driver::Image Shot(TNZText* t) { return Picture(t->Handle()); }
    // As a member it sets the language before SetUp runs and puts it back after TearDown.
    LangScope lang{elg_Ukr};
};

} // namespace

TEST_F(NZTextTest, HeightFollowsTheTextWhenAlignedToTopOrBottom) {
    ShowForm();
    const int h = LineHeightOf(0);
    // Empty text still takes 5 pixels, a border adds 3, and each # starts another line: three
    // lines with a border are 3 * h + 3.
    const struct {
        TAlign Align;
        bool Border;
        std::string Text;
        int Height;
    } cases[] = {
        {alTop, false, "", 5},
        {alTop, true, "", 8},
        {alBottom, false, "", 5},
        {alBottom, true, "", 8},
        {alTop, false, "Рядок", h},
        {alTop, true, "Рядок", h + 3},
        {alBottom, false, "Перший#другий", 2 * h},
        {alBottom, true, "Перший#другий#третій", 3 * h + 3},
        // Other alignments keep the height they were given.
        {alNone, false, "Перший#другий", 50},
        {alNone, true, "", 50},
    };
    for (const auto& c : cases) {
        auto* t = Text(10, 10, 200, 50);
        t->SetAlign(c.Align);
        t->SetBorder(c.Border);
        t->SetTexts(nzt_Text1U, c.Text);
        Application.ProcessMessages();
        EXPECT_EQ(t->Height(), c.Height) << c.Text << " border " << c.Border << " align " << c.Align;
        // Removed before the next case, so that an aligned control does not share the form with
        // the one after it.
        delete t;
    }
    // Client-aligned: the parent's client area, whatever the text.
    auto* t = Text(10, 10, 200, 50);
    // Three lines of text would ask for another height, which client alignment has to ignore.
    t->SetTexts(nzt_Text1U, "Перший#другий#третій");
    t->SetAlign(alClient);
    Application.ProcessMessages();
    EXPECT_EQ(t->Height(), form->ClientHeight());
}

TEST_F(NZTextTest, PiecesStackAndWrapInTheirWidth) {
    // A narrow form, because top alignment stretches the control to the form's width and the text
    // has to wrap in it.
    form->SetClientSize(120, 300);
    ShowForm();
    auto* t = Text(10, 10, 120, 50);
    t->SetAlign(alTop);
    t->SetTexts(nzt_Text1U, "Кошторисна вартість будівництва за ресурсними нормами");
    // The F1 command switches to font 1, so this piece is as high as one line of that font.
    t->SetTexts(nzt_Text3U, Esc + "F1Великий");
    const TxLayout& first = t->Layouts(0);
    EXPECT_GT(first.Count, 2);
    for (const TxLine& line : first.Lines) {
        const TxItem& last = line.Items.back();
        EXPECT_LE(last.X, t->ClientWidth()) << "every line starts inside the width";
    }
    EXPECT_EQ(t->Layouts(1).Count, 0) << "an empty piece has no line";
    EXPECT_EQ(t->Layouts(2).TotalHeight, LineHeightOf(1));
    // The pieces stand one below the other; the empty second one adds nothing to the height.
    EXPECT_EQ(t->Height(), first.TotalHeight + t->Layouts(2).TotalHeight);
}

TEST_F(NZTextTest, LanguageChoosesTheTextsShown) {
    ShowForm();
    auto* t = Text(10, 10, 200, 50);
    EXPECT_EQ(t->Lang(), elg_Ukr) << "the interface language when created";
    // Each piece holds a Russian and a Ukrainian text at the same time. Only the one of the
    // current language is laid out and reported as the window's text.
    t->SetTexts(nzt_Text2R, "Подождите");
    t->SetTexts(nzt_Text2U, "Зачекайте#ще");
    EXPECT_EQ(WindowText(t->Handle()), "Зачекайте#ще");
    EXPECT_EQ(t->Texts(1), "Зачекайте#ще");
    EXPECT_EQ(t->Layouts(1).Count, 2);
    // A value that is neither language, such as elg_End or 7, falls back to Russian.
    const struct {
        ELang Set;
        ELang Shown;
        const char* Text;
        int Lines;
    } cases[] = {
        {elg_Rus, elg_Rus, "Подождите", 1},
        {elg_Ukr, elg_Ukr, "Зачекайте#ще", 2},
        {elg_End, elg_Rus, "Подождите", 1},
        {static_cast<ELang>(7), elg_Rus, "Подождите", 1},
    };
    for (const auto& c : cases) {
        t->SetLang(c.Set);
        EXPECT_EQ(t->Lang(), c.Shown) << c.Set;
        EXPECT_EQ(WindowText(t->Handle()), c.Text) << c.Set;
        EXPECT_EQ(t->Texts(1), c.Text) << c.Set;
        EXPECT_EQ(t->Layouts(1).Count, c.Lines) << c.Set;
    }
    // An index below 5 writes the current language's text.
    t->SetLang(elg_Rus);
    // With Russian current, index 1 means the second piece's Russian text; its Ukrainian text must
    // stay as it was.
    t->SetTexts(1, "Иначе");
    EXPECT_EQ(t->Texts(nzt_Text2R), "Иначе");
    EXPECT_EQ(t->Texts(nzt_Text2U), "Зачекайте#ще");
}

TEST_F(NZTextTest, OneLineEndsInAnEllipsisAndAClickWrapsIt) {
    ShowForm();
    auto* t = Text(10, 10, 150, 60);
    t->SetColor(clWhite);
    t->SetMultyLine(false);
    t->ClickChgMultyLine = true;
    t->SetTexts(nzt_Text1U, "Кошторисна вартість будівництва за ресурсними нормами");
    const TxLayout& l = t->Layouts(0);
    ASSERT_EQ(l.Count, 1);
    const TxItem& mark = l.Lines[0].Items.back();
    // A start of -1 marks an item that does not come from the text; for the ellipsis the count is
    // the number of dots.
    EXPECT_EQ(mark.Start, -1);
    EXPECT_EQ(mark.Count, 3);
    // The dots end exactly at the right edge, so they start three advances before 150.
    EXPECT_EQ(mark.X, 150 - 3 * AdvanceOf('.'));
    // The dots are drawn on the control's colour over the text below them: ink at the dots' baseline
    // and white between them.
    const driver::Image shot = Shot(t);
    // Height less descent is the first row below the baseline; one less is the last row above it,
    // where the dots have their ink.
    const int baseline = l.Lines[0].Height - l.Lines[0].Descent - 1;
    int inked = 0;
    for (int x = mark.X; x < 150; ++x) inked += shot.Pixel(x, baseline) != 0xFFFFFF ? 1 : 0;
    // At least one dark pixel for each dot, yet not a solid run, which would mean that text shows
    // through between them.
    EXPECT_GE(inked, 3);
    EXPECT_LT(inked, 150 - mark.X);
    // Five rows higher only letters could leave ink, so white here proves that the text under the
    // dots was covered.
    for (int x = mark.X; x < 150; ++x)
        EXPECT_EQ(shot.Pixel(x, baseline - 5), 0xFFFFFFu) << "nothing of the text above the dots at " << x;
    int clicks = 0;
    t->OnClick = [&clicks](TObject*) { ++clicks; };
    // SendMessage returns after the window has handled the message, so the result can be checked
    // at once without pumping.
    SendMessageW(t->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 10));
    SendMessageW(t->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(20, 10));
    // The click handler is called in addition to the switch to several lines.
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(t->MultyLine());
    EXPECT_GT(t->Layouts(0).Count, 1);
    // Once the text wraps, no ellipsis item may be left in it.
    for (const TxLine& line : t->Layouts(0).Lines)
        for (const TxItem& i : line.Items) EXPECT_NE(i.Start, -1);
}

TEST_F(NZTextTest, FormatChangesLayOutTheirPieceOnly) {
    ShowForm();
    auto* t = Text(10, 10, 200, 50);
    t->SetTexts(nzt_Text1U, "Перший");
    t->SetTexts(nzt_Text2U, "Другий");
    const int small = t->Layouts(0).TotalHeight;
    // Bigger fonts, seen only by the pieces laid out again.
    FntClrData->SetFont(0, "Arial", 30, 28, 26, 24);
    t->Fmt2().SetDFM_Data(efs_Bold);
    EXPECT_EQ(t->Layouts(1).TotalHeight, small) << "the stored word lays nothing out";
    // Setting a property lays the piece out, and it replaces the bold stored before: the word is
    // italic alone.
    t->Fmt2().SetStyle(efs_Italic);
    EXPECT_EQ(t->Fmt2().DFM_Data(), efs_Italic);
    EXPECT_GT(t->Layouts(1).TotalHeight, small);
    EXPECT_EQ(t->Layouts(0).TotalHeight, small);
    // A format given from outside is taken into the piece's own.
    TxFmtParm given(0, nullptr);
    // Bits 8-9 hold the font, so this word selects font 1.
    given.SetDFM_Data(1 << 8);
    given.SetHor(eha_Right);
    // Takes over the word and the alignment and lays out the first piece, which grows because font
    // 1 is larger by default than the font 0 it was measured with.
    t->SetFmt(0, given);
    EXPECT_EQ(t->Fmt1().DFM_Data(), 1 << 8);
    EXPECT_EQ(t->Fmt1().Hor(), eha_Right);
    EXPECT_EQ(t->Layouts(0).Lines[0].Align(), eha_Right);
    EXPECT_GT(t->Layouts(0).TotalHeight, small);
    // Each property is its own field of the word.
    TxFmtParm& f = t->Fmt3();
    f.SetStyle(efs_BoldItalic);
    f.SetUnderline(ebit_On);
    f.SetStrikeout(ebit_On);
    f.SetScript(efsc_Downscript);
    f.SetRSize(erfs_h2);
    f.SetFontN(efn_Font3);
    f.SetColor(xclt_Navy);
    // Each term is one field moved to its place: 3 + 4 + 8 + 32 + 128 + 768, and the colour from
    // bit 10 up.
    EXPECT_EQ(f.DFM_Data(), 3 | 4 | 8 | 2 << 4 | 2 << 6 | 3 << 8 | xclt_Navy << 10);
    // Going from font 3 to 1 shows that the old bits are cleared first; OR-ing the new value in
    // would leave 3.
    f.SetFontN(efn_Font1);
    EXPECT_EQ(f.FontN(), efn_Font1);
    EXPECT_EQ(f.Color(), xclt_Navy);
    EXPECT_EQ(f.Style(), efs_BoldItalic);
}

TEST_F(NZTextTest, AnInvalidCommandShowsWhatCameBefore) {
    ShowForm();
    auto* t = Text(10, 10, 200, 50);
    // K is no command, so the layout ends there and keeps only the seven letters before it.
    t->SetTexts(nzt_Text1U, "Початок" + Esc + "Kкінець");
    const TxLayout& l = t->Layouts(0);
    ASSERT_EQ(l.Count, 1);
    ASSERT_EQ(l.Lines[0].ItemCount(), 1);
    EXPECT_EQ(l.Lines[0].Items[0].Count, 7);
}

TEST_F(NZTextTest, ColoursAndFractionsAreDrawn) {
    form->SetClientSize(330, 190);
    ShowForm();
    auto* t = Text(0, 0, 330, 190);
    t->SetColor(clWhite);
    t->SetBorder(true);
    t->Fmt1().SetHor(eha_Center);
    t->Fmt1().SetFontN(efn_Font1);
    // B and b switch bold on and off, the a and c commands set a colour, and cD returns to the
    // default one.
    t->SetTexts(nzt_Text1U, Esc + "BКошторис" + Esc + "b " + Esc + "aRDчервоний" + Esc + "cD, " + Esc +
                                "cBlueсиній" + Esc + "cD і " + Esc + "cGreenзелений");
    // The fraction command takes its two parts up to a # each: 1,25 above the bar and 3 below it.
    t->SetTexts(nzt_Text2U, Esc + "RВитрати:" + Esc + "f1,25#3#");
    t->SetTexts(nzt_Text3U, Esc + "aNV" + Esc + "f12,5#100#");
    t->SetTexts(nzt_Text4U, "Площа м" + Esc + "^2" + Esc + "= та H" + Esc + "_2" + Esc + "=O");
    const driver::Image shot = Shot(t);
    int red = 0, blue = 0, green = 0;
    for (int y = 0; y < shot.Height; ++y)
        for (int x = 0; x < shot.Width; ++x) {
            const uint32_t p = shot.Pixel(x, y);
            const int r = p >> 16, g = p >> 8 & 0xFF, b = p & 0xFF;
            // Smoothed letter edges blend into the white ground, so only clearly coloured pixels
            // are counted, with loose limits.
            red += r > 160 && g < 90 && b < 90;
            blue += b > 160 && r < 90 && g < 90;
            green += g > 80 && r < 60 && b < 60;
        }
    EXPECT_GT(red, 20);
    EXPECT_GT(blue, 20);
    EXPECT_GT(green, 20);
    // The fraction's bar: a horizontal run of ink on the bar line's y, ending at the right border.
    const TxLayout& f = t->Layouts(1);
    ASSERT_EQ(f.Count, 4);
    int y = 1 + t->Layouts(0).TotalHeight;
    for (int n = 0; n < 3; ++n) y += f.Lines[static_cast<size_t>(n)].Height;
    const TxLine& bar = f.Lines[2];
    const int barY = y - bar.Descent;
    const TxItem& barItem = bar.Items[0];
    EXPECT_EQ(barItem.Start, -1);
    // For a bar the item's count is its length in pixels. The items' positions are shifted by 2
    // inside the window.
    for (int x = 2 + barItem.X; x < 2 + barItem.X + barItem.Count; ++x)
        EXPECT_NE(shot.Pixel(x, barY), 0xFFFFFFu) << x;
    // Two pixels to the left of the bar the ground must be plain, so the ink really starts at the
    // bar.
    EXPECT_EQ(shot.Pixel(2 + barItem.X - 2, barY), 0xFFFFFFu);
    driver::SavePng(driver::CaptureWindow(driver::Window(t->Handle())),
                    driver::OutFolder() + "\\formatted-text.png");
}

// A coloured run is drawn as wide as it was measured, so the item after it follows without a gap:
// fewer blank columns lie between the run's ink and the next character's ink than a blank is wide.
TEST_F(NZTextTest, TheItemAfterAColouredWordFollowsItWithoutAGap) {
    struct Case {
        eFontNum Font;
        std::string Word, Next;
    };
    // Several words in two fonts, since a difference between drawn and measured width adds up with
    // the number of letters.
    const Case cases[] = {{efn_Font0, "червоний", ","},
                          {efn_Font1, "червоний", ","},
                          {efn_Font1, "синій", ","},
                          {efn_Font1, "ннннннннннннннн", "н"}};
    ShowForm();
    auto* t = Text(0, 0, 300, 30);
    t->SetColor(clWhite);
    for (const Case& c : cases) {
        t->Fmt1().SetFontN(c.Font);
        t->SetTexts(nzt_Text1U, Esc + "aRD" + c.Word + Esc + "cD" + c.Next);
        const TxLine& line = t->Layouts(0).Lines[0];
        ASSERT_EQ(line.ItemCount(), 2) << c.Word;
        const TFont& font = FntClrData->FontOf(line.Items[0].Format);
        // The second item must start exactly one measured word width after the first, in the font
        // the first is drawn with.
        EXPECT_EQ(line.Items[1].X - line.Items[0].X, GetTextWidth(font, c.Word)) << c.Word;
        const int blank = GetTextWidth(font, " ");
        const driver::Image shot = Shot(t);
        int redEnd = -1, nextStart = -1;
        // Going column by column leaves redEnd at the last red column, while nextStart keeps the
        // first dark column found after red has begun.
        for (int x = 0; x < shot.Width; ++x)
            for (int y = 0; y < shot.Height; ++y) {
                const uint32_t p = shot.Pixel(x, y);
                const int r = p >> 16, g = p >> 8 & 0xFF, b = p & 0xFF;
                if (r > 160 && g < 90 && b < 90) redEnd = x;
                if (r < 100 && g < 100 && b < 100 && redEnd >= 0 && nextStart < 0) nextStart = x;
            }
        ASSERT_GE(redEnd, 0) << c.Word;
        ASSERT_GT(nextStart, redEnd) << c.Word;
        // Counts the columns strictly between the two: red ending at 60 and dark starting at 62
        // leave one.
        EXPECT_LT(nextStart - redEnd - 1, blank) << static_cast<int>(c.Font) << ' ' << c.Word << c.Next;
    }
}

TEST(TxWindowMetrics, BearingsOrAdvancesOfARealFont) {
    // Made with fixed sizes, so the point size expected below does not depend on the interface
    // scale.
    TxS_FntClrData data(false);
    TxWindowMetrics metrics(nullptr, data);
    TxFontMetrics m;
    metrics.Measure(0, 10, 0, m);
    EXPECT_GT(m.tmHeight, 10);
    EXPECT_GT(m.tmDescent, 0);
    // The loop variable is unsigned because the Cyrillic letters are bytes above 127 and index the
    // tables directly.
    for (unsigned char c : std::string("Wj.Щю")) {
        // By the Windows definition the advance is the left bearing, the ink and the right bearing
        // together; A and C may be negative.
        EXPECT_EQ(m.CharABC[c].A + m.CharABC[c].B + m.CharABC[c].C, m.CharWidth[c]) << c;
        EXPECT_GT(m.CharWidth[c], 0) << c;
    }
    EXPECT_LT(m.CharABC['j'].A, 1) << "'j' reaches left of its cell in Arial";
    TxFontMetrics bold;
    metrics.Measure(0, 10, efs_Bold, bold);
    // Allows bold to be just as wide as regular, but not narrower.
    EXPECT_GT(bold.CharWidth['W'], m.CharWidth['W'] - 1);
    EXPECT_EQ(metrics.PointSize(1, 3), 18);
    EXPECT_TRUE(metrics.SameFace(2, 3));
    EXPECT_FALSE(metrics.SameFace(0, 2));
    EXPECT_EQ(metrics.ColourIndex(0x0000FF), xclt_Red);
    // Without bearings every glyph is its advance.
    metrics.Measure(0, 10, 0, m);
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, data.Fonts[0]->Handle());
    TxFontMetrics plain;
    MeasureGlyphs(dc, plain, NoBearings);
    // The previous font goes back into the device context before it is released, so font 0 does
    // not stay selected there.
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    for (unsigned char c : std::string("Wj.Щю")) {
        EXPECT_EQ(plain.CharABC[c].A, 0) << c;
        EXPECT_EQ(plain.CharABC[c].C, 0) << c;
        // With no bearings known, the ink part takes the whole advance and both bearings are 0.
        EXPECT_EQ(plain.CharABC[c].B, m.CharWidth[c]) << c;
        EXPECT_EQ(plain.CharWidth[c], m.CharWidth[c]) << c;
    }
}
