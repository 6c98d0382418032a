/*
 * Brings codes into canonical form, checks them and converts them to and from fixed-width keys. A
 * check first runs UpperCaseUkrBuf, because the prefix table and the alphabet hold no small
 * letters, then tests the prefix of the type and last the groups. The checks return true for a bad
 * code. PackCode and UnpackCode check nothing, so a code should have passed the checks before it
 * is packed. kCodeGroupWidth joins the two sides: it limits a group in the check and sets its
 * field in the key.
 */
#include "util/NormCode.h"

#include "rtl/IsDigit.h"
#include "rtl/UserPrompt.h"
#include "util/NumberText.h"
#include "util/UkrCase.h"

#include <cstring>

// Letters are written as their cp1251 bytes, so that the alphabets are the same in every build.
namespace {

// The digits, 'Ё', 'А'..'Я' without 'Ъ' 'Ы' 'Ь', and the byte 7.
constexpr char CodeAlphabet[] = "0123456789"
                                "\xA8"
                                "\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF"
                                "\xD0\xD1\xD2\xD3\xD4\xD5\xD6\xD7\xD8\xD9\xDD\xDE\xDF"
                                "\x07";
// The digits and 'А'..'Я' without 'З' 'Й' 'Ч' 'Ъ' 'Ы' 'Ь'.
constexpr char ShortAlphabet[] = "0123456789"
                                 "\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC8\xCA\xCB\xCC\xCD\xCE\xCF"
                                 "\xD0\xD1\xD2\xD3\xD4\xD5\xD6\xD8\xD9\xDD\xDE\xDF";
// One is taken off for the NUL. The positions returned by IndexInShortAlphabet rest on this order
// and count.
static_assert(sizeof CodeAlphabet - 1 == 41 && sizeof ShortAlphabet - 1 == 36);

constexpr char NumberSign = '\xB9'; // '№'
constexpr char CyrEs = '\xD1';      // 'С'
constexpr char CyrKa = '\xCA';      // 'К'
constexpr char CyrBe = '\xC1';      // 'Б'
constexpr char CyrEm = '\xCC';      // 'М'
constexpr char CyrU = '\xD3';       // 'У'
constexpr char CyrEn = '\xCD';      // 'Н'
constexpr char CyrEf = '\xD4';      // 'Ф'
constexpr char CyrTse = '\xD6';     // 'Ц'

// Raised by both constructors and lowered by the destructor; assignment leaves it alone, since it
// neither creates nor ends an object.
int LiveAlphabets = 0;

struct PrefixRule {
    int type;
    const char* prefix;
    bool digitAfter; // the prefix is followed by a digit
    int minLength;
};
// A type without an entry has no prefix rule. The letter and the digit are separate literals
// because a hex escape would otherwise take the digit as part of itself. The empty prefix of 249
// matches everything, so there the rule is only that the code begins with a digit.
const PrefixRule PrefixRules[] = {
    {243,
     "\xD1"
     "1",
     false, 2},
    {244,
     "\xCA\xC1\xCC"
     "2",
     false, 4},
    {247,
     "\xD1"
     "4",
     false, 2},
    {248, "\xCA", true, 2},
    {249, "", true, 1},
    {251, "\xD6", true, 2},
    {252, "\xD3\xCA\xCD", false, 3},
    {253, "\xD4", false, 2},
};

int CodeLength(const char* code, int len) {
    int n = 0;
    while (n < len && code[n]) ++n;
    return n;
}

bool StartsWith(const char* code, int len, const char* prefix) {
    const int n = static_cast<int>(std::strlen(prefix));
    return n <= len && std::memcmp(code, prefix, n) == 0;
}

// True when the code of len characters lacks the prefix that its type demands.
bool BreaksPrefixRule(const char* code, int len, int type) {
    for (const PrefixRule& rule : PrefixRules) {
        if (rule.type != type) continue;
        if (len < rule.minLength || !StartsWith(code, len, rule.prefix)) return true;
        const int n = static_cast<int>(std::strlen(rule.prefix));
        // For type 248, "К5" passes, while "КБ" has the prefix but no digit after it and breaks
        // the rule.
        return rule.digitAfter && !(n < len && IsDigit(code[n]));
    }
    return false;
}

// Small 'b' and 't' stay as they are in both modes; smallHM decides only about 'h' and 'm'.
char LookAlike(char c, bool smallHM) {
    switch (c) {
    case 'A':
    case 'a':
        return '\xC0';
    case 'B':
        return '\xC2';
    case 'C':
    case 'c':
        return CyrEs;
    case 'E':
    case 'e':
        return '\xC5';
    case 'H':
        return CyrEn;
    case 'h':
        return smallHM ? CyrEn : c;
    case 'K':
    case 'k':
        return CyrKa;
    case 'M':
        return CyrEm;
    case 'm':
        return smallHM ? CyrEm : c;
    case 'O':
    case 'o':
        return '\xCE';
    case 'P':
    case 'p':
        return '\xD0';
    case 'T':
        return '\xD2';
    case 'X':
    case 'x':
        return '\xD5';
    default:
        return c;
    }
}

bool EndsGroup(char c) {
    return c == '-' || c == '\0' || c == NumberSign;
}

} // namespace

// The widths add up to kCodeKeyLen: 7 + 6 + 4 + 3 + 2 + 2 + 2 = 26. Changing one shifts the later
// fields and makes keys already stored unreadable.
const int kCodeGroupWidth[kCodeGroups] = {7, 6, 4, 3, 2, 2, 2};

NormCodeAlphabet::NormCodeAlphabet() : alphabet_(CodeAlphabet), length_(sizeof CodeAlphabet - 1) {
    ++LiveAlphabets;
}

NormCodeAlphabet::NormCodeAlphabet(const NormCodeAlphabet& other)
    : alphabet_(other.alphabet_), length_(other.length_) {
    ++LiveAlphabets;
}

NormCodeAlphabet::~NormCodeAlphabet() {
    --LiveAlphabets;
}

bool NormCodeAlphabet::Contains(char c) const {
    return c != '\0' && std::memchr(alphabet_, c, length_);
}

int NormCodeAlphabet::LiveCount() {
    return LiveAlphabets;
}

bool CheckCodeGroups(const char* code, int len) {
    if (!code) return true;
    const NormCodeAlphabet alphabet;
    int pos = 0;
    for (int group = 0;; ++group) {
        // Only a '-' behind the seventh group leads here, so an eighth group has begun.
        if (group == kCodeGroups) return true;
        const int start = pos;
        bool significant = false;
        while (pos < len && code[pos] != '-' && code[pos] != '\0') {
            if (!alphabet.Contains(code[pos])) return true;
            if (code[pos] != '0') significant = true;
            ++pos;
        }
        // An empty group has no significant character either. A group of zeros could not survive
        // the key: "1-0-2" would come back from UnpackCode as "1-2".
        if (!significant || pos - start > kCodeGroupWidth[group]) return true;
        if (pos >= len || code[pos] != '-') return false;
        ++pos;
        if (pos >= len || code[pos] == '\0') return true;
    }
}

bool CheckNormCode(char* code, int len, int type, bool showError) {
    bool bad = !code || len <= 0;
    if (!bad) {
        UpperCaseUkrBuf(code, len, true);
        // A NUL may end the code before len, and the prefix rule has to see the true length.
        len = CodeLength(code, len);
        // With a type, a leading Latin 'S' replaces the prefix rule and only the rest is checked
        // as groups. With type 0 it falls to the group check, which refuses it because the
        // alphabet lacks it.
        if (type != 0 && len > 0 && code[0] == 'S')
            bad = CheckCodeGroups(code + 1, len - 1);
        else
            bad = (type != 0 && BreaksPrefixRule(code, len, type)) || CheckCodeGroups(code, len);
    }
    if (bad && showError) CurrentUserPrompt().ShowErrorByNumber("", kMsgBadCode);
    return bad;
}

bool CheckAndNormalizeCode(std::string* code, int type, bool showError) {
    std::string copy = *code;
    const bool bad = CheckNormCode(copy.data(), static_cast<int>(copy.size()), type, showError);
    *code = copy;
    return bad;
}

bool IsNotPlainCode(const std::string& text) {
    if (text.empty() || static_cast<int>(text.size()) >= kMaxCodeText) return true;
    std::string code = text;
    UpperCaseUkrBuf(code.data(), static_cast<int>(code.size()), true);
    const char first = code[0];
    const char second = code.size() > 1 ? code[1] : '\0';
    // Both arrays end in a NUL because compare reads them as C strings. A code shorter than three
    // letters simply compares unequal.
    const char typed[] = {CyrKa, CyrBe, CyrEm, '\0'};
    const char unit[] = {CyrU, CyrKa, CyrEn, '\0'};
    if (code.compare(0, 3, typed) == 0 || code.compare(0, 3, unit) == 0) return true;
    if (first == CyrEs && (second == '1' || second == '4')) return true;
    // A first digit of 1 to 9 counts as a type prefix, but a leading '0' goes on to the group
    // check.
    if (first == CyrEf || first == CyrTse || first == 'S' || (first >= '1' && first <= '9')) return true;
    return CheckCodeGroups(code.data(), static_cast<int>(code.size()));
}

void PackCode(const std::string& code, char* key) {
    PackCode(code.data(), static_cast<int>(code.size()), key);
}

void PackCode(const char* code, int len, char* key) {
    if (!code) len = 0;
    int pos = 0;
    // Cleared when the code ends, so that the remaining fields are filled with '0' and nothing
    // behind a NUL or '№' is read.
    bool reading = true;
    char* field = key;
    for (int group = 0; group < kCodeGroups; ++group) {
        const int width = kCodeGroupWidth[group];
        int n = 0;
        if (reading) {
            const int start = pos;
            while (n < width && pos < len && !EndsGroup(code[pos])) ++n, ++pos;
            // The group goes to the right end of its field and the '0's then fill what is left.
            // "С1-25" gives "00000С1", "000025" and zeros for the other five.
            std::memcpy(field + width - n, code + start, n);
            if (pos >= len || code[pos] == '\0' || code[pos] == NumberSign)
                reading = false;
            else
                ++pos;
        }
        std::memset(field, '0', width - n);
        field += width;
    }
    *field = '\0';
}

std::string UnpackCode(const char* key) {
    // At most 26 characters and six '-' are written, 32 in all, which leaves one byte for a NUL.
    char out[kCodeKeyLen + kCodeGroups];
    return std::string(out, UnpackCode(key, out, false));
}

int UnpackCode(const char* key, char* out, bool terminate) {
    int n = 0;
    for (int group = 0; group < kCodeGroups; ++group) {
        const int width = kCodeGroupWidth[group];
        int skip = 0;
        while (skip < width && key[skip] == '0') ++skip;
        if (skip < width) {
            // The '-' depends on what has been written and not on the group number, so a key whose
            // first field is all zeros does not begin with one.
            if (n > 0) out[n++] = '-';
            std::memcpy(out + n, key + skip, width - skip);
            n += width - skip;
        }
        key += width;
    }
    if (terminate) out[n] = '\0';
    return n;
}

void LatinToCyrillicCode(std::string* text) {
    for (char& c : *text) c = LookAlike(c, false);
}

void LatinToCyrillicCodeBuf(char* text, int len) {
    for (int i = 0; text && i < len; ++i) text[i] = LookAlike(text[i], true);
}

int IndexInShortAlphabet(char c) {
    // strchr would find the terminator and return position 36.
    if (c == '\0') return -1;
    const char* p = std::strchr(ShortAlphabet, c);
    return p ? static_cast<int>(p - ShortAlphabet) : -1;
}

void NumberToKey(int number, char* key) {
    std::string digits;
    IntToStrPad(number, 5, '0', &digits, 10);
    // The extra byte copies the NUL. The amount follows the string that came back, not a fixed
    // five.
    std::memcpy(key, digits.c_str(), digits.size() + 1);
}

void PrefixedNumberToKey(char prefix, int number, char* key) {
    key[0] = prefix;
    NumberToKey(number, key + 1);
}

int KeyToNumber(const char* key) {
    return StrToIntSimple(key);
}

int PrefixedKeyToNumber(const char* key) {
    // Skips one character unchecked, so a key without a prefix would lose its first digit: "12345"
    // would read as 2345.
    return StrToIntSimple(key + 1);
}
