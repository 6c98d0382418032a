// The grid's construction, palette and destruction.
#include "grid/TableCore.h"

#include "rtl/UserPrompt.h"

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

TZTableCore::TZTableCore(ITableHost& host) : Host(host), lineRec_(std::make_unique<WRec>()) {
    std::copy(std::begin(GridPalette), std::end(GridPalette), std::begin(colorTab_));
    curLineBack_ = colorTab_[12];
    curCellBack_ = colorTab_[13];
    gridColor_ = Rgb(192, 192, 192);
}

TZTableCore::~TZTableCore() {
    CloseReporting();
}

namespace {

// Shows the exception being handled through the user-prompt channel; nothing leaves it.
void ShowCaught() noexcept {
    try {
        try {
            throw;
        } catch (const Exception& e) {
            CurrentUserPrompt().ShowExceptionMessage(e);
        } catch (const std::exception& e) {
            CurrentUserPrompt().ShowExceptionMessage(Exception(e.what()));
        }
    } catch (...) {
    }
}

} // namespace

void TZTableCore::CloseReporting() noexcept {
    // A close that fails keeps the grid open with its lines; a second one goes without the hand-over
    // and without telling the owner of the close again.
    for (int attempt = 0; attempt < 2 && opened_; ++attempt) {
        try {
            TabClose();
        } catch (...) {
            ShowCaught();
            modified_ = false;
            PostIndex = nullptr;
        }
    }
}
