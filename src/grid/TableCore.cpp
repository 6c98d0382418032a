// The grid's construction and palette.
#include "grid/TableCore.h"

namespace {

constexpr TColor Rgb(int r, int g, int b) {
    return static_cast<TColor>(r | (g << 8) | (b << 16));
}

} // namespace

const TColor GridPalette[kGridColors] = {
    Rgb(0, 0, 0),       Rgb(0, 0, 0),       Rgb(0, 0, 0),       Rgb(0, 0, 0),       Rgb(0, 0, 0),
    Rgb(0, 0, 0),       Rgb(0, 0, 0),       clBtnFace,          clBtnFace,          Rgb(114, 138, 222),
    Rgb(217, 188, 179), Rgb(140, 97, 81),   Rgb(165, 165, 165), Rgb(133, 133, 133), Rgb(255, 0, 0),
    Rgb(0, 0, 255),     Rgb(128, 128, 0),   Rgb(0, 128, 0),     cl3DLight,          Rgb(255, 255, 234),
    Rgb(232, 255, 232), Rgb(213, 234, 255), Rgb(255, 236, 255)};

TZTableCore::TZTableCore(ITableHost& host)
    : LineRec(std::make_unique<WRec>()), WorkRec(std::make_unique<WRec>()), Host(host) {
    std::copy(std::begin(GridPalette), std::end(GridPalette), std::begin(ColorTab));
    CurLineBack = ColorTab[12];
    CurCellBack = ColorTab[13];
    GridColor = Rgb(192, 192, 192);
}

TZTableCore::~TZTableCore() {
    // Closing fires the owner's events; whatever they raise cannot leave a destructor.
    try {
        TabClose();
    } catch (...) {
    }
}
