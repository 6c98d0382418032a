/*
 * Keeps the numbers of the running version, derives names and titles from them, and parses and
 * compares version texts. The text of the running numbers is built at its first use and rewritten
 * by SetRunningVersion, so the two stay in step. The two-text operations parse one text, put its
 * numbers into saved and then parse the other, which leaves the SZOLVER holding the text parsed
 * last.
 */
#include "util/Version.h"

#include "rtl/Convert.h"
#include "rtl/IsDigit.h"

namespace {

constexpr int kNumberMax = 29;
constexpr char kLetterU = '\xD3';

VersionNumbers running{5, 0, 3, 11, 0, 0};

std::string TextOf(const VersionNumbers& v, bool withD) {
    std::string t = std::to_string(v.a) + "." + std::to_string(v.b) + "." + std::to_string(v.c);
    if (withD && v.d != 0) {
        t += '.';
        t += std::to_string(v.d);
    }
    return t;
}

std::string& RunningText() {
    static std::string text = TextOf(running, true);
    return text;
}

// One character passed over, never the end of the text.
void Skip(const char*& p) {
    if (*p) ++p;
}

// Each number is compared on its own, not as part of one ordered version, so older and newer flags
// can meet. Tested 4.2.0 against reference 3.11.0, generation and edition alike, gives
// kVerOlderMain for b and kVerNewer for a: 1059 with the two constant flags.
int Flags(const VersionNumbers& tested, const VersionNumbers& ref) {
    int f = kVerChecked | kVerCheckedToo;
    if (ref.generation > tested.generation || ref.a > tested.a || ref.b > tested.b) f |= kVerOlderMain;
    if (ref.c > tested.c) f |= kVerOlderC;
    if (ref.d > tested.d) f |= kVerOlderD;
    if (ref.edition != tested.edition) f |= kVerEditionDiffers;
    if (ref.generation < tested.generation || ref.a < tested.a || ref.b < tested.b || ref.c < tested.c)
        f |= kVerNewer;
    if (ref.d < tested.d) f |= kVerNewerD;
    if (tested.a < 2) f |= kVerBelow2;
    return f;
}

} // namespace

const char* const VersionTitleText = "5-3.11.0";

const VersionNumbers& RunningVersion() {
    return running;
}

const std::string& RunningVersionText() {
    return RunningText();
}

std::string RunningVersionDigits() {
    return std::to_string(running.a) + std::to_string(running.b) + std::to_string(running.c);
}

std::string RunningPackageName() {
    std::string name = "zol5_";
    name += RunningVersionDigits();
    name += ".ins";
    return name;
}

int ReadVersionNumber(const char** cursor) {
    const char* p = *cursor;
    if (!IsDigit(*p) && !(*p == '-' && IsDigit(p[1]))) return 0;
    std::string number;
    if (*p == '-') number += *p++;
    while (IsDigit(*p) && static_cast<int>(number.size()) < kNumberMax) number += *p++;
    *cursor = p;
    return CStrToInt(number.c_str());
}

void SZOLVER::Parse(const char* source) {
    if (!source) source = "";
    text = source;
    generation = 3;
    c = d = 0;
    const char* p = source;
    if (!*p) return;
    // The letter is one byte in cp1251, so the '-' stands third with a letter and second without.
    // p[1] is tested first, so that p[2] is not read beyond the end of a one-character text.
    if (p[1] && p[2] == '-') {
        edition = p[1] == kLetterU ? kEditionU : kEditionLetter;
        generation = static_cast<uint8_t>(ReadVersionNumber(&p));
        Skip(p);
        Skip(p);
    } else if (p[1] == '-') {
        generation = static_cast<uint8_t>(ReadVersionNumber(&p));
        // Left in place, the '-' of "5-3.11.0" would be read as the sign of -3, which a uint8_t
        // stores as 253.
        Skip(p);
    }
    a = static_cast<uint8_t>(ReadVersionNumber(&p));
    // Whatever character stands here is passed over, so "3,11,0" reads like "3.11.0"; only d
    // insists on a '.'.
    Skip(p);
    if (!*p) return;
    b = static_cast<uint8_t>(ReadVersionNumber(&p));
    Skip(p);
    if (!*p) return;
    c = static_cast<uint8_t>(ReadVersionNumber(&p));
    if (*p == '.') {
        ++p;
        d = static_cast<uint8_t>(ReadVersionNumber(&p));
    }
}

void SZOLVER::Save() {
    const VersionNumbers v = Numbers();
    // The edition comes first; Saved() relies on this order.
    const uint8_t bytes[6] = {v.edition, v.generation, v.a, v.b, v.c, v.d};
    for (int i = 0; i < 6; ++i) saved[i] = bytes[i];
}

int SZOLVER::Compare(const char* text1, const char* text2) {
    Parse(text1);
    Save();
    Parse(text2);
    const VersionNumbers first = Saved();
    const uint8_t lhs[5] = {first.generation, first.a, first.b, first.c, first.d};
    const uint8_t rhs[5] = {generation, a, b, c, d};
    // The first difference decides: "3.11.0" against "3.9.5" agrees up to b, where 11 > 9 gives 1.
    for (int i = 0; i < 5; ++i)
        if (lhs[i] != rhs[i]) return lhs[i] > rhs[i] ? 1 : -1;
    return 0;
}

int SZOLVER::CheckRunning() const {
    return Flags(Numbers(), running);
}

int SZOLVER::CheckRunningText(const char* source) {
    Parse(source);
    return CheckRunning();
}

int SZOLVER::CheckAgainst(const char* source, const char* reference) {
    Parse(reference);
    Save();
    Parse(source);
    return Flags(Numbers(), Saved());
}

bool SZOLVER::SameVersion(const char* source, const std::string& reference, bool withC) {
    Parse(reference.c_str());
    Save();
    Parse(source);
    const VersionNumbers ref = Saved();
    return generation == ref.generation && a == ref.a && b == ref.b && (!withC || c == ref.c);
}

void SetRunningVersion(const char* text) {
    // A fresh object starts from zeros, since Parse leaves some numbers as they were when the text
    // ends early.
    SZOLVER v;
    v.Parse(text);
    running = v.Numbers();
    RunningText() = TextOf(running, true);
}

std::string VersionTextOf(const char* text) {
    SZOLVER v;
    v.Parse(text);
    return TextOf(v.Numbers(), false);
}

std::string ProductTitle(bool withPrefix) {
    return std::string(withPrefix ? "Програмний комплекс " : "") + "ZOL - 5 (" + RunningText() + ")  ";
}
