#pragma once

#include <cstdint>
#include <vector>

namespace driver {

// An RGB picture: rows top to bottom, three bytes a pixel.
struct Image {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Rgb;

    // 0xRRGGBB of a pixel.
    uint32_t Pixel(int x, int y) const {
        const uint8_t* p = &Rgb[(static_cast<size_t>(y) * Width + x) * 3];
        return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
};

} // namespace driver
