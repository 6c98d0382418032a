/*
 * Fills a memo with text wrapped to its width and returns the height the lines need. Mode 4 leaves
 * wrapping to the control; other modes lay the lines out here and add them one by one.
 */
#include "controls/MemoWrap.h"

#include <windows.h>

#include <algorithm>

#include "controls/WinCanvas.h"
#include "controls/core/CanvasFontGuard.h"
#include "controls/core/TextLayout.h"
#include "recfile/EditHelpers.h"
#include "ui/Edit.h"

namespace {

const std::string HeightProbe = "\xC9Q\xD9";

// Drops control characters as well as spaces. The unsigned cast keeps letters above 0x7F from
// counting as negative and being cut.
std::string TrimRight(std::string s) {
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.pop_back();
    return s;
}

} // namespace

int FillMemoWrapped(const std::string& Text, TCanvas* Canvas, TMemo* Memo, uint8_t Mode) {
    Memo->Lines().Clear();
    if (Text.empty()) return 0;
    if (Mode == 4) {
        Memo->SetWordWrap(true);
        Memo->SetText(Text);
        // The lines the control shows once it has wrapped the text, not the text's own lines.
        const auto shown = SendMessageW(Memo->Handle(), EM_GETLINECOUNT, 0, 0);
        return Canvas->TextHeight(HeightProbe) * static_cast<int>(shown);
    }
    TWinCanvas canvas(*Canvas);
    const TCanvasFontGuard restore(canvas);
    Canvas->Font().Assign(Memo->Font());
    const int probe = canvas.TextHeight(HeightProbe);
    // Modes 1 and 3 break at words, others at characters; 0 and 1 pass keep as true.
    const bool byWords = Mode == 1 || Mode == 3;
    const bool keep = Mode == 0 || Mode == 1;
    WrapLineTable lines{};
    int count = 0, maxHeight = 0, total = 0, room = 0;
    for (;;) {
        // With a memo 200 wide and a probe of 16, the first pass wraps at 195 and the second at
        // 179.
        const int width = Memo->Width() - 5 - room;
        count = byWords ? WrapTextByWords(Text, width, canvas, maxHeight, total, keep, lines)
                        : WrapTextByChars(Text, width, canvas, maxHeight, total, keep, lines);
        // Room for the vertical scroll bar, once.
        if (total <= Memo->Height() - 5 || room != 0) break;
        room = probe;
    }
    Memo->SetScrollBars(room != 0 ? ssVertical : ssNone);
    const int length = static_cast<int>(Text.size());
    for (int n = 0; n < count; ++n) {
        // A text too narrow to lay out leaves its one line unwritten: it stays empty.
        const int start = std::clamp(lines.LineStart[n], 1, length + 1);
        const int len = std::clamp(lines.LineLen[n], 0, length + 1 - start);
        Memo->Lines().Add(TrimRight(Text.substr(start - 1, len)));
    }
    Memo->SetSelStart(0);
    return count * probe;
}

void MemoTextToLine(TControl* Memo, std::string* Result) {
    *Result = MemoTextAsLine(Memo->Text());
}
