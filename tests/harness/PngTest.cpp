/*
 * Checks the encoder by taking its output apart again: the chunks are split and their checksums
 * recomputed, then the pixel data is inflated and compared byte for byte with the rows that went
 * in. A second test feeds pictures whose size and pixel bytes disagree and expects an exception.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include "Png.h"
#include "rtl/Exception.h"

namespace {

// Each char goes through uint8_t first, since a signed char such as 0x89 would otherwise spread
// its sign over the higher bits.
uint32_t BigEndian32(const std::string& bytes, size_t at) {
    return uint32_t(uint8_t(bytes[at])) << 24 | uint32_t(uint8_t(bytes[at + 1])) << 16 |
           uint32_t(uint8_t(bytes[at + 2])) << 8 | uint8_t(bytes[at + 3]);
}

struct Chunk {
    std::string Type;
    std::string Data;
};

// Splits a PNG into its chunks, checking each chunk's CRC on the way.
std::vector<Chunk> Chunks(const std::string& png) {
    std::vector<Chunk> chunks;
    // The first chunk follows the 8-byte signature.
    size_t at = 8;
    // Length, type and checksum take 12 bytes, the size of a chunk without data.
    while (at + 12 <= png.size()) {
        uint32_t size = BigEndian32(png, at);
        std::string body = png.substr(at + 4, size + 4);
        uint32_t crc = static_cast<uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())));
        EXPECT_EQ(BigEndian32(png, at + 8 + size), crc) << "CRC of " << body.substr(0, 4);
        chunks.push_back({body.substr(0, 4), body.substr(4)});
        at += 12 + size;
    }
    // Bytes left over after the last chunk show up here.
    EXPECT_EQ(at, png.size());
    return chunks;
}

} // namespace

TEST(Png, EncodesRgbRowsWithHeaderAndChecksums) {
    driver::Image image;
    image.Width = 3;
    image.Height = 2;
    // The values run from 0 to 221, all distinct, so swapped channels or rows would be noticed.
    for (int i = 0; i < 18; ++i) image.Rgb.push_back(static_cast<uint8_t>(i * 13));

    std::string png = driver::EncodePng(image);
    ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    std::vector<Chunk> chunks = Chunks(png);
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0].Type, "IHDR");
    EXPECT_EQ(chunks[0].Data, std::string("\0\0\0\x03\0\0\0\x02\x08\x02\0\0\0", 13));
    EXPECT_EQ(chunks[1].Type, "IDAT");
    EXPECT_EQ(chunks[2].Type, "IEND");
    EXPECT_EQ(chunks[2].Data, "");

    // Two rows of a filter byte and nine pixel bytes; the 0xFF fill differs from the expected zero
    // filter bytes.
    std::string raw(2 * (1 + 9), '\xFF');
    uLongf rawSize = static_cast<uLongf>(raw.size());
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(raw.data()), &rawSize,
                         reinterpret_cast<const Bytef*>(chunks[1].Data.data()),
                         static_cast<uLong>(chunks[1].Data.size())),
              Z_OK);
    ASSERT_EQ(rawSize, raw.size());
    std::string expected;
    for (int y = 0; y < 2; ++y) {
        expected += '\0';
        expected.append(reinterpret_cast<const char*>(&image.Rgb[y * 9]), 9);
    }
    EXPECT_EQ(raw, expected);
}

TEST(Png, RefusesAPictureWhosePixelsDoNotMatchItsSize) {
    // Zero bytes do match 0x0 pixels, so this is refused for its dimensions alone.
    driver::Image empty;
    EXPECT_THROW(driver::EncodePng(empty), Exception);
    driver::Image shortOfBytes;
    shortOfBytes.Width = 2;
    shortOfBytes.Height = 2;
    // One byte short of the 12 that 2x2 pixels need.
    shortOfBytes.Rgb.resize(11);
    EXPECT_THROW(driver::EncodePng(shortOfBytes), Exception);
}
