#pragma once

#include <cstdint>
#include <string>

#include "util/RndTwist.h"

// A byte substitution that hides a text from a casual look. It is an obfuscation, not protection:
// no key is involved, and whoever has this code (or the text) can undo or forge a sealed form.
//
// The sealed form is a 12-byte header (the text's check value and a salt, each as four substituted
// bytes, then the text's length, little-endian) followed by the substituted text. The substitution
// table (the values 0 to 254; the byte 255 passes as it is) is shuffled from the generator when it is
// seeded and again after every byte it substitutes: seeded with the check value for the salt's bytes,
// then with the salt for the check value's bytes and the text.
class TSimpleChipher001 {
public:
    static constexpr int HeaderSize = 12;

    // h = (b + h) - rotl32(b + h, 13) over the bytes, from 0.
    static uint32_t CheckValue(const std::string& Text);

    // Seals Text with a salt drawn from a generator seeded by the current time.
    std::string Seal(const std::string& Text);
    // Seals Text with the given salt.
    std::string SealWithSalt(const std::string& Text, uint32_t Salt);
    // Whether Sealed is Text sealed: the salt is recovered, the text enciphered again, and it passes
    // when the check values agree or the enciphered bytes sum to the stored ones.
    bool Check(const std::string& Sealed, const std::string& Text);

private:
    static constexpr int TableSize = 255;

    void Seed(uint32_t Value);
    void Shuffle();
    uint8_t Substitute(uint8_t b);
    uint8_t Recover(uint8_t b);
    std::string SubstituteAll(const std::string& Bytes);

    TRndTwist rnd_;
    uint8_t table_[TableSize] = {};
    uint8_t inverse_[TableSize] = {};
};
