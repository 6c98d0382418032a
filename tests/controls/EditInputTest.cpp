/*
 * Tests clipboard text, the key filters of edits, the wrapping of memo text and the list of
 * shortcut names, on the real clipboard and real windows. Text reaches the clipboard either
 * through PutClipboardText or through plain Windows calls, so each direction of the conversion
 * between CP1251 and Unicode is seen by itself. The clipboard is shared by the whole session, so
 * each clipboard test puts its own text there before reading.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "LangTestHelpers.h"
#include "Png.h"
#include "Screenshot.h"
#include "controls/Clipboard.h"
#include "controls/EditInput.h"
#include "controls/MemoWrap.h"
#include "controls/ShortcutNameList.h"
#include "os/Cp1251.h"
#include "rtl/AnsiCompare.h"
#include "ui/Bitmap.h"
#include "ui/Edit.h"

namespace {

// Puts Unicode text on the clipboard as another program would.
void PutUnicode(const std::u16string& text) {
    // A failed ASSERT returns from this helper only; the calling test goes on and fails at its own
    // comparison.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // One more character for the closing zero, which marks the end of CF_UNICODETEXT data.
    // SetClipboardData wants a movable block.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(char16_t));
    auto* p = static_cast<char16_t*>(GlobalLock(block));
    std::copy(text.begin(), text.end(), p);
    p[text.size()] = 0;
    GlobalUnlock(block);
    // From here on the system owns the block, so it is not freed here.
    SetClipboardData(CF_UNICODETEXT, block);
    CloseClipboard();
}

// An empty result stands both for a clipboard that could not be opened and for one without Unicode
// text.
std::u16string ClipboardUnicode() {
    std::u16string r;
    if (!OpenClipboard(nullptr)) return r;
    if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
        // The text is copied while the clipboard is open, because the handle belongs to the
        // clipboard and must not be used after closing.
        r = static_cast<const char16_t*>(GlobalLock(h));
        GlobalUnlock(h);
    }
    CloseClipboard();
    return r;
}

} // namespace

TEST(Clipboard, RoundTripsCp1251AndUnicodeText) {
    const std::string text = "Кошторис: ґ є і ї № 12,5";
    ASSERT_TRUE(PutClipboardText(text));
    EXPECT_EQ(GetClipboardText(true), text);
    // Other programs read it as Unicode through the Russian locale's code page.
    EXPECT_EQ(ClipboardUnicode(), Cp1251ToUtf16(text));

    PutUnicode(u"Ціна \u0457\u0491 \u2116 7");
    EXPECT_EQ(GetClipboardText(true), "Ціна їґ № 7");
}

TEST(Clipboard, CleanedTextDropsControlsAndBlanks) {
    ASSERT_TRUE(PutClipboardText("  перше\r\nдруге\t "));
    // With false the line break, the tab and the blanks all go, so the two words run together;
    // with true the text comes back unchanged.
    EXPECT_EQ(GetClipboardText(false), "першедруге");
    EXPECT_EQ(GetClipboardText(true), "  перше\r\nдруге\t ");
    // Empty text is refused before the clipboard is touched, so the earlier text can still be
    // read.
    EXPECT_FALSE(PutClipboardText(""));
    EXPECT_EQ(GetClipboardText(true), "  перше\r\nдруге\t ");
}

TEST(Clipboard, PasteFilterLooksAtTheClipboardText) {
    ASSERT_TRUE(PutClipboardText("12,5"));
    // The last argument selects what may be pasted: 2 lets "12,5" through, 1 turns the same key
    // into 0. Shift+Ins counts as pasting just like Ctrl+V, while Ctrl+C passes whatever the text.
    EXPECT_EQ(PasteFilter('V', ssCtrl, 2), 'V');
    EXPECT_EQ(PasteFilter('V', ssCtrl, 1), 0);
    EXPECT_EQ(PasteFilter(VK_INSERT, ssShift, 1), 0);
    EXPECT_EQ(PasteFilter('C', ssCtrl, 1), 'C');
    ASSERT_TRUE(PutClipboardText("a\tb"));
    EXPECT_EQ(PasteFilter('V', ssCtrl, 0), 0);
    // With Alt held as well the key is no paste, so it passes although the same text was just
    // refused.
    EXPECT_EQ(PasteFilter('V', ssCtrl | ssAlt, 0), 'V');
}

class EditInputTest : public FormTest {};

TEST_F(EditInputTest, NumberKeysFollowTheEditsTextAndCaret) {
    auto* edit = Place<TEdit>(form.get(), 10, 10, 100, 22);
    ShowForm();
    edit->SetText("12");
    // A minus is accepted with the caret before the first digit and refused once the caret stands
    // behind the text.
    edit->SetSelStart(0);
    EXPECT_EQ(FilterNumberKey('-', edit), '-');
    EXPECT_EQ(FilterSignedNumKey('-', edit), '-');
    edit->SetSelStart(2);
    EXPECT_EQ(FilterNumberKey('-', edit), 0);
    EXPECT_EQ(FilterSignedNumKey('-', edit), 0);
    EXPECT_EQ(FilterNumberKey(',', edit), ',');
    InsertAtCaret(edit, ",5");
    EXPECT_EQ(edit->Text(), "12,5");
    // The text already has a comma, so a second separator is refused, whether typed as a comma or
    // as a point.
    EXPECT_EQ(FilterNumberKey(',', edit), 0);
    EXPECT_EQ(FilterSignedNumKey('.', edit), 0);
    // The selection covers "2," of "12,5"; putting "0" in its place gives "105" with the caret
    // behind the new character, at 2.
    edit->SetSelStart(1);
    edit->SetSelLength(2);
    InsertAtCaret(edit, "0");
    EXPECT_EQ(edit->Text(), "105");
    EXPECT_EQ(edit->SelStart(), 2);
}

TEST_F(EditInputTest, MemoFilledWithWrappedText) {
    auto* memo = Place<TMemo>(form.get(), 10, 10, 220, 140);
    memo->Font().SetName("Arial");
    memo->Font().SetHeight(-13);
    ShowForm();
    TBitmap probe;
    probe.SetSize(1, 1);
    TCanvas& canvas = probe.Canvas();
    // A height other than the memo's, so that the check after the call shows whether the canvas
    // got its own font back.
    canvas.Font().SetHeight(-20);
    const std::string text =
        "Кошторисна документація складається з локальних кошторисів, об'єктних кошторисів і зведеного "
        "кошторисного розрахунку вартості будівництва.#Ресурсні норми#враховують витрати праці.";
    const int height = FillMemoWrapped(text, &canvas, memo, 3);
    const int lines = memo->Lines().Count();
    ASSERT_GE(lines, 5);
    EXPECT_EQ(canvas.Font().Height(), -20);
    // Every line fits the memo, no line keeps a trailing blank, and the words come back in order.
    canvas.Font().Assign(memo->Font());
    std::string joined;
    for (int i = 0; i < lines; ++i) {
        const std::string line = memo->Lines()[i];
        EXPECT_LE(canvas.TextWidth(line), memo->Width() - 5) << line;
        EXPECT_NE(line.back(), ' ') << line;
        joined += line;
    }
    // The canvas now has the memo's font, so this is the number of lines times the height of one
    // line in that font.
    EXPECT_EQ(height, lines * canvas.TextHeight("ЙQЩ"));
    const auto letters = [](std::string s) {
        // Blanks are lost where a line wraps and # is a line break in the source text, so both are
        // left out of the comparison.
        std::erase_if(s, [](char c) { return c == ' ' || c == '#'; });
        return s;
    };
    EXPECT_EQ(letters(joined), letters(text));
    // The memo is 140 high, so the scroll bar is expected once the text is higher than 135.
    EXPECT_EQ(memo->ScrollBars(), height > memo->Height() - 5 ? ssVertical : ssNone);
    SaveShot(form->Handle(), "memo-wrapped.png");

    std::string line;
    MemoTextToLine(memo, &line);
    EXPECT_EQ(line.find("\r"), std::string::npos);
    // Ten letters and a blank make 11 bytes, as CP1251 has one byte per letter.
    EXPECT_EQ(line.substr(0, 11), "Кошторисна ");

    // Mode 4: the memo wraps the text itself, and the height counts the lines it shows, not the
    // text's own lines.
    canvas.Font().SetHeight(-20);
    const std::string paragraphs =
        "Кошторисна документація складається з локальних кошторисів і зведеного розрахунку.\r\nНорми";
    const int wrappedHeight = FillMemoWrapped(paragraphs, &canvas, memo, 4);
    const int shownLines = static_cast<int>(SendMessageW(memo->Handle(), EM_GETLINECOUNT, 0, 0));
    EXPECT_TRUE(memo->WordWrap());
    EXPECT_EQ(memo->Lines().Count(), 2);
    EXPECT_GT(shownLines, 3) << "the first line wraps";
    // The canvas is used as the call left it; unlike in the mode 3 check, the memo's font is not
    // assigned to it here.
    EXPECT_EQ(wrappedHeight, shownLines * canvas.TextHeight("ЙQЩ"));
    // Empty text must also remove the lines of the previous fill.
    EXPECT_EQ(FillMemoWrapped("", &canvas, memo, 3), 0);
    EXPECT_EQ(memo->Lines().Count(), 0);

    memo->SetText("a\r\nb ");
    MemoTextToLine(memo, &line);
    // The line break becomes one blank and the blank at the end is dropped.
    EXPECT_EQ(line, "a b");
}

TEST(ShortcutNameList, PlatformTextsSorted) {
    const auto list = ShortcutNameList();
    ASSERT_EQ(list->Count(), 98);
    EXPECT_TRUE(list->Sorted());
    int at = 0;
    EXPECT_TRUE(list->Find("Ctrl+Alt+F2", at));
    EXPECT_TRUE(list->Find("Ctrl+Alt+Esc", at));
    EXPECT_TRUE(list->Find("Shift+Ctrl+X", at));
    // A combination is found only with its modifiers in the order the list uses, here Ctrl before
    // Alt.
    EXPECT_FALSE(list->Find("Alt+Ctrl+F2", at));
    for (int i = 1; i < list->Count(); ++i) EXPECT_LE(AnsiCompareText((*list)[i - 1], (*list)[i]), 0);
}
