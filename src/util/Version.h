#pragma once

#include <cstdint>
#include <string>

// The package version: the running version, whose numbers name the distribution package and the
// default shortcut, and SZOLVER, which parses version texts such as "3.11.0" or "5Д-3.11.0" and
// compares them.

struct VersionNumbers {
    uint8_t generation = 0;
    uint8_t edition = 0;
    uint8_t a = 0;
    uint8_t b = 0;
    uint8_t c = 0;
    uint8_t d = 0;
};

// Editions.
constexpr uint8_t kEditionNone = 0;
constexpr uint8_t kEditionLetter = 1; // a prefix letter other than "У"
constexpr uint8_t kEditionU = 2;      // the prefix letter "У"

// Flags of SZOLVER::CheckRunning and CheckAgainst ("reference" is the running version or the
// reference text, "tested" the parsed one).
constexpr int kVerChecked = 1;         // always
constexpr int kVerOlderMain = 2;       // reference generation, a or b greater
constexpr int kVerOlderC = 4;          // reference c greater
constexpr int kVerOlderD = 8;          // reference d greater
constexpr int kVerEditionDiffers = 16; // the editions differ
constexpr int kVerNewer = 32;          // reference generation, a, b or c smaller
constexpr int kVerNewerD = 64;         // reference d smaller
constexpr int kVerBelow2 = 512;        // tested a < 2
constexpr int kVerCheckedToo = 1024;   // always

// Generation 5, edition 0, numbers 3, 11, 0, 0 unless SetRunningVersion changed it.
const VersionNumbers& RunningVersion();
// a.b.c, and .d when d is not 0: "3.11.0".
const std::string& RunningVersionText();
// The generation, "-" and the running version, as the protocol viewer's caption shows it.
extern const char* const VersionTitleText;
// a, b and c run together ("3110"), the part of the package and shortcut names.
std::string RunningVersionDigits();
// "zol5_" + RunningVersionDigits() + ".ins".
std::string RunningPackageName();

struct SZOLVER {
    uint8_t generation = 0; // 3 when the text has no prefix
    uint8_t edition = 0;
    uint8_t a = 0;
    uint8_t b = 0;
    uint8_t c = 0;
    uint8_t d = 0;
    // Another version in the order edition, generation, a, b, c, d (two-text operations).
    uint8_t saved[6] = {0, 0, 0, 0, 0, 0};
    std::string text; // the last text parsed

    // [generation [letter] "-"] a "." b ["." c ["." d]]; numbers modulo 256. A text without prefix
    // keeps the edition; an empty text keeps the edition, a and b.
    void Parse(const char* text);
    // 1 when text1 is the later version, -1 when text2 is, 0 when equal; editions not compared.
    int Compare(const char* text1, const char* text2);
    int CheckRunning() const;
    int CheckRunningText(const char* text);
    int CheckAgainst(const char* text, const char* reference);
    // Generation, a and b equal, and c too when withC.
    bool SameVersion(const char* text, const std::string& reference, bool withC);

    VersionNumbers Numbers() const { return {generation, edition, a, b, c, d}; }

private:
    void Save();
    VersionNumbers Saved() const { return {saved[1], saved[0], saved[2], saved[3], saved[4], saved[5]}; }
};

// An optional '-' and decimal digits (at most 29 characters) as atoi reads them, the cursor moving
// past them; 0 and no move when the cursor stands on no number.
int ReadVersionNumber(const char** cursor);

void SetRunningVersion(const char* text);
// a.b.c of the parsed text.
std::string VersionTextOf(const char* text);
// ["Програмний комплекс "] "ZOL - 5 (" running version ")  ".
std::string ProductTitle(bool withPrefix);
