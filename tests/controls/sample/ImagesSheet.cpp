// Draws every image of the shared lists, numbered, and the wizard's logo into one picture and saves
// it as a PNG file (the path in the first argument, else images-sheet.png in the output folder), for
// the picture in docs/.
#include <windows.h>

#include <string>

#include "Png.h"
#include "controls/DataModule.h"
#include "ui/Bitmap.h"

namespace {

constexpr int Columns = 12;
constexpr int CellWidth = 46;
constexpr int NumberWidth = 20;
constexpr int GlyphRow = 26;
constexpr int PictureRow = 30;
constexpr int Margin = 8;
constexpr int Zoom = 2;

void DrawList(TCanvas& canvas, const TImageList& list, int top, int rowHeight) {
    for (int i = 0; i < list.Count(); ++i) {
        int x = Margin + (i % Columns) * CellWidth;
        int y = top + (i / Columns) * rowHeight;
        std::string number = std::to_string(i);
        canvas.TextOut(x + NumberWidth - canvas.TextWidth(number), y + (list.Height() - 13) / 2, number);
        list.Draw(canvas, x + NumberWidth + 3, y, i);
    }
}

// The picture enlarged Zoom times, each pixel a square, as the PNG writer takes it.
driver::Image Enlarged(const TBitmap& sheet) {
    driver::Image image;
    image.Width = sheet.Width() * Zoom;
    image.Height = sheet.Height() * Zoom;
    image.Rgb.resize(static_cast<size_t>(image.Width) * image.Height * 3);
    for (int y = 0; y < image.Height; ++y) {
        const uint8_t* row = sheet.ScanLine(y / Zoom);
        for (int x = 0; x < image.Width; ++x) {
            const uint8_t* bgr = row + (x / Zoom) * 3;
            uint8_t* rgb = &image.Rgb[(static_cast<size_t>(y) * image.Width + x) * 3];
            rgb[0] = bgr[2];
            rgb[1] = bgr[1];
            rgb[2] = bgr[0];
        }
    }
    return image;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    CreateDM_Misc();
    const TImageList& glyphs = DM_Misc->_ImgLs16x16;
    const TImageList& pictures = DM_Misc->_IM_Pos;
    TBitmap logo;
    logo.LoadFromResourceName(GetModuleHandleW(nullptr), "ALOGO");

    int glyphRows = (glyphs.Count() + Columns - 1) / Columns;
    int pictureTop = Margin + glyphRows * GlyphRow + Margin;
    int logoTop = pictureTop + (pictures.Count() + Columns - 1) / Columns * PictureRow + Margin;
    TBitmap sheet;
    sheet.SetSize(logo.Width() + 2 * Margin, logoTop + logo.Height() + Margin);
    TCanvas& canvas = sheet.Canvas();
    canvas.Brush().SetColor(clBtnFace);
    canvas.FillRect(RECT{0, 0, sheet.Width(), sheet.Height()});
    canvas.Font().SetName("Tahoma");
    canvas.Font().SetHeight(-11);
    canvas.Font().SetColor(clGray);
    DrawList(canvas, glyphs, Margin, GlyphRow);
    DrawList(canvas, pictures, pictureTop, PictureRow);
    canvas.Draw(Margin, logoTop, logo);

    std::string path = driver::OutFolder() + "\\images-sheet.png";
    if (argc > 1) {
        std::wstring wide(argv[1]);
        path.assign(wide.begin(), wide.end());
    }
    driver::SavePng(Enlarged(sheet), path);
    FreeDM_Misc();
    return 0;
}
