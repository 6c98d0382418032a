#pragma once

#include <cstdint>
#include <string>

// A 32-bit value seen as two 16-bit halves or four bytes, kept little-endian so that its address
// can be handed to code that reads the bytes.
class S_DW32 {
public:
    S_DW32() = default;
    explicit S_DW32(uint32_t value) { SetValue(value); }

    uint32_t Value() const;
    void SetValue(uint32_t value);

    uint16_t GetLo() const { return static_cast<uint16_t>(Value()); }
    void SetLo(uint16_t v) { SetValue((Value() & 0xFFFF0000u) | v); }
    uint16_t GetHi() const { return static_cast<uint16_t>(Value() >> 16); }
    void SetHi(uint16_t v) { SetValue((Value() & 0xFFFFu) | (uint32_t{v} << 16)); }

    // An index outside 0..3 reads 0 and writes nothing.
    uint8_t GetByte(int i) const { return i >= 0 && i < 4 ? bytes_[i] : 0; }
    void SetByte(int i, uint8_t v) {
        if (i >= 0 && i < 4) bytes_[i] = v;
    }
    uint8_t GetB0() const { return bytes_[0]; }
    uint8_t GetB1() const { return bytes_[1]; }
    uint8_t GetB2() const { return bytes_[2]; }
    uint8_t GetB3() const { return bytes_[3]; }
    void SetB0(uint8_t v) { bytes_[0] = v; }
    void SetB1(uint8_t v) { bytes_[1] = v; }
    void SetB2(uint8_t v) { bytes_[2] = v; }
    void SetB3(uint8_t v) { bytes_[3] = v; }

    uint8_t* Address() { return bytes_; }
    uint8_t* HiAddress() { return bytes_ + 2; }

private:
    uint8_t bytes_[4] = {0, 0, 0, 0};
};

// A string with a 16-bit length in front, held as the bytes it has in record data: the length
// (little-endian) and then the text, no terminator.
class S_Str {
public:
    S_Str() : record_(2, '\0') {}

    // Stores length bytes of src (none for a null src) and returns the length stored.
    uint16_t Set(const char* src, uint16_t length);
    // Copies the text to dst (no terminator) and returns its length; 0 for a null dst.
    uint16_t Get(char* dst) const;

    uint16_t Length() const;
    // Keeps the text up to the new length; bytes added are 0.
    void SetLength(uint16_t length);
    const char* Text() const { return record_.data() + 2; }
    char* Text() { return record_.data() + 2; }
    const char* Record() const { return record_.data(); }
    int Size() const { return static_cast<int>(record_.size()); }

private:
    std::string record_;
};
