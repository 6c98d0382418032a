// Shows a dialog with every control of the form library and saves its picture as a BMP file (the
// path in the first argument), for the screenshot in docs/.
#include <windows.h>

#include <cstdio>
#include <vector>

#include "Place.h"
#include "UiShots.h"
#include "ui/Application.h"
#include "ui/Bitmap.h"
#include "ui/Button.h"
#include "ui/ComCtrls.h"
#include "ui/CustomControl.h"
#include "ui/Edit.h"
#include "ui/Form.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/ListControls.h"
#include "ui/Panel.h"

namespace {

// Builds the whole dialog in its constructor through Place, so each control is owned by the parent
// it sits on. Controls on the group box and the bottom panel give their positions relative to that
// parent, not to the form.
class TSampleForm : public TForm {
public:
    explicit TSampleForm(TComponent* owner) : TForm(owner) {
        SetCaption("Зразок: усі елементи");
        SetBorderStyle(bsDialog);
        SetBorderIcons(biSystemMenu);
        Position = poScreenCenter;
        SetClientSize(560, 400);

        auto* image = Place<TImage>(this, 10, 10, 200, 60);
        image->Picture().SetSize(200, 60);
        // One-pixel columns make the gradient, from RGB(40, 80, 200) at x = 0 to RGB(40, 179, 101)
        // at x = 199.
        for (int x = 0; x < 200; ++x) {
            image->Picture().Canvas().Brush().SetColor(static_cast<TColor>(RGB(40, 80 + x / 2, 200 - x / 2)));
            image->Picture().Canvas().FillRect(RECT{x, 0, x + 1, 60});
        }
        // Lies inside the image's area, so its transparency lets the gradient show behind the
        // letters.
        auto* over = Place<TLabel>(this, 20, 28, 10, 10);
        over->SetCaption("Прозорий напис");
        over->Font().SetColor(clWhite);
        over->Font().SetStyle({fsBold});
        over->SetTransparent(true);

        auto* group = Place<TGroupBox>(this, 220, 5, 160, 95);
        group->SetCaption("Мова інтерфейсу");
        auto* ukr = Place<TRadioButton>(group, 10, 20, 140, 17);
        ukr->SetCaption("Українська");
        ukr->SetChecked(true);
        Place<TRadioButton>(group, 10, 42, 140, 17)->SetCaption("Російська");
        auto* check = Place<TCheckBox>(group, 10, 66, 140, 17);
        check->SetCaption("Масштабувати");
        check->SetChecked(true);

        auto* label = Place<TLabel>(this, 390, 10, 160, 30);
        label->SetAutoSize(false);
        label->SetWordWrap(true);
        label->SetCaption("Напис з перенесенням слів у два рядки");

        auto* edit = Place<TEdit>(this, 10, 80, 170, 21);
        edit->SetText("C:\\ZOL5");
        auto* spinEdit = Place<TEdit>(this, 390, 50, 60, 21);
        // Starts at x = 450, exactly where the edit it is tied to ends (390 + 60).
        auto* spin = Place<TUpDown>(this, 450, 50, 17, 21);
        spin->SetRange(50, 200);
        spin->SetPosition(100);
        spin->SetAssociate(spinEdit);
        auto* time = Place<TDateTimePicker>(this, 390, 78, 160, 21);
        time->SetKind(dtkTime);
        // The fraction of the value is the time of day, so .5 stands for noon.
        time->SetDateTime(45000.5);

        auto* combo = Place<TComboBox>(this, 10, 110, 200, 21);
        combo->SetStyle(csDropDownList);
        for (const char* s : {"C: [Система]", "D: [Дані]"}) combo->Items().Add(s);
        combo->SetItemIndex(0);

        auto* list = Place<TListBox>(this, 10, 140, 200, 110);
        list->SetStyle(lbOwnerDrawFixed);
        list->SetItemHeight(18);
        for (const char* s : {"Program Files", "ZOL5", "Документи", "Temp"}) list->Items().Add(s);
        list->SetItemIndex(1);

        auto* memo = Place<TMemo>(this, 220, 110, 330, 140);
        memo->SetScrollBars(ssVertical);
        memo->SetReadOnly(true);
        memo->Lines().Add("Ліцензійна угода");
        memo->Lines().Add("\t1. Програма надається як є.");
        memo->Lines().Add("\t2. Копіювання дозволено лише з дозволу власника.");

        auto* bar = Place<TProgressBar>(this, 10, 262, 540, 18);
        bar->SetPosition(65);

        auto* paint = Place<TPaintBox>(this, 10, 288, 540, 40);
        // The pointer is captured by value; the handler is stored in the paint box itself, so it
        // does not outlive what it points to.
        paint->OnPaint = [paint](TObject*) {
            TCanvas& c = paint->Canvas();
            // Bands four pixels wide run from white at i = 0 to RGB(77, 77, 255) at i = 536, the
            // last of the 135.
            for (int i = 0; i < 540; i += 4) {
                c.Brush().SetColor(static_cast<TColor>(RGB(255 - i / 3, 255 - i / 3, 255)));
                c.FillRect(RECT{i, 0, i + 4, 40});
            }
            // The brush still has the last band's colour, and a clear style keeps it from filling
            // a box behind the text.
            c.Brush().SetStyle(bsClear);
            c.TextOut(8, 12, "Поле малювання (градієнт)");
        };

        // Bottom alignment decides the final place, so the zeros for left and top are only a
        // start; the height of 43 is what counts.
        auto* bottom = Place<TPanel>(this, 0, 0, 560, 43);
        bottom->SetAlign(alBottom);
        bottom->SetBevelInner(bvRaised);
        bottom->SetBevelOuter(bvLowered);
        auto* back = Place<TButton>(bottom, 10, 9, 110, 26);
        back->SetCaption("Назад");
        back->SetOwnerDraw(true);
        auto* next = Place<TButton>(bottom, 310, 9, 110, 26);
        next->SetCaption("Далі");
        next->Default = true;
        next->ModalResult = mrOk;
        auto* cancel = Place<TButton>(bottom, 430, 9, 110, 26);
        cancel->SetCaption("Відміна");
        cancel->Cancel = true;
        cancel->ModalResult = mrCancel;
        // The focus starts in the edit, whose caret Picture hides while it captures.
        SetActiveControl(edit);
    }
};

// Saves a picture as a 24-bit BMP file.
bool SaveBmp(const driver::Image& picture, const wchar_t* path) {
    // BMP rows are padded to a multiple of four bytes: a width of 3 needs 9 bytes and takes 12.
    // The vector starts zeroed, so the padding bytes are zero.
    const int stride = (picture.Width * 3 + 3) & ~3;
    std::vector<unsigned char> bits(static_cast<size_t>(stride) * picture.Height);
    // Bottom-up rows of blue, green, red.
    for (int y = 0; y < picture.Height; ++y)
        for (int x = 0; x < picture.Width; ++x)
            for (int c = 0; c < 3; ++c)
                bits[static_cast<size_t>(picture.Height - 1 - y) * stride + x * 3 + c] =
                    picture.Rgb[(static_cast<size_t>(y) * picture.Width + x) * 3 + 2 - c];
    // A positive height means bottom-up rows, which is the order the loop above fills; a change to
    // one needs a change to the other.
    BITMAPINFOHEADER bih{sizeof(bih), picture.Width, picture.Height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    // The type field is stored as the letters BM, and the pixels begin after both headers, at byte
    // 14 + 40 = 54.
    BITMAPFILEHEADER bfh{0x4D42, static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof(bih) + bits.size()), 0,
                         0, sizeof(BITMAPFILEHEADER) + sizeof(bih)};
    FILE* f = _wfopen(path, L"wb");
    if (!f) return false;
    // Writing stops at the first failure. A picture without pixels also counts as one, since
    // fwrite returns 0 for items of size zero.
    bool ok = fwrite(&bfh, sizeof(bfh), 1, f) == 1 && fwrite(&bih, sizeof(bih), 1, f) == 1 &&
              fwrite(bits.data(), bits.size(), 1, f) == 1;
    // fclose comes first in the condition so that the file is closed even after a failed write; it
    // also reports data that could not be flushed.
    return fclose(f) == 0 && ok;
}

} // namespace

// Without an argument the form is shown and the program ends at once with 0, as no message loop is
// run here. With a path, the pumping inside Picture gets the form painted before the capture, and
// the exit code is 1 if saving failed.
int wmain(int argc, wchar_t** argv) {
    Application.Initialize();
    Application.Title = "Зразок";
    TSampleForm* form = nullptr;
    Application.CreateForm(form);
    form->Show();
    bool ok = argc < 2 || SaveBmp(Picture(form->Handle()), argv[1]);
    return ok ? 0 : 1;
}
