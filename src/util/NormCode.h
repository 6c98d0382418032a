#pragma once

#include <string>

// Norm codes: up to seven groups of code letters and digits separated by '-', optionally led by the
// prefix of a code type. The canonical form is all capitals with Cyrillic for every Latin
// look-alike; the code key is the 26-character fixed-width form under which codes sort.

constexpr int kCodeGroups = 7;
constexpr int kCodeKeyLen = 26;
// The widest text a caller hands in as a code.
constexpr int kMaxCodeText = 35;
// Shown when a code is refused: the search pattern is given incorrectly.
constexpr int kMsgBadCode = 19;

// The width of each group's field in a key, and the longest group a code may have.
extern const int kCodeGroupWidth[kCodeGroups];

// A handle on the code alphabet: the digits, 'Ё', the Cyrillic capitals but 'Ъ' 'Ы' 'Ь', and the byte
// 7. The live objects are counted for the process.
class NormCodeAlphabet {
public:
    NormCodeAlphabet();
    NormCodeAlphabet(const NormCodeAlphabet&);
    NormCodeAlphabet& operator=(const NormCodeAlphabet&) = default;
    ~NormCodeAlphabet();

    const char* Alphabet() const { return alphabet_; }
    int Length() const { return length_; }
    bool Contains(char c) const;
    static int LiveCount();

private:
    const char* alphabet_;
    int length_;
};

// True when the code breaks the group rules: a character outside the code alphabet, a group of
// zeros only or empty, a group wider than its field, a '-' that ends the text, or an eighth group.
// The code ends at len or at a NUL.
bool CheckCodeGroups(const char* code, int len);
// Puts the code into canonical form in place, then checks the prefix rule of the code type and the
// group rules; true when the code is bad. With showError a bad code shows message 19.
bool CheckNormCode(char* code, int len, int type, bool showError);
// CheckNormCode over a copy; the text becomes the canonical form even when it is bad. An empty text
// is bad.
bool CheckAndNormalizeCode(std::string* code, int type, bool showError);
// False only for a well-formed code without a type prefix.
bool IsNotPlainCode(const std::string& text);

// key receives the 26 characters of the code key and a NUL (27 bytes). A group fills its field
// right-aligned behind '0's; after a group the separator, or the character that follows a group of
// full width, is passed over; a '№' ends the code.
void PackCode(const std::string& code, char* key);
void PackCode(const char* code, int len, char* key);
// The code of a key: groups without their leading zeros, all-zero groups left out.
std::string UnpackCode(const char* key);
// out has room for 33 bytes; a NUL follows only with terminate. Returns the characters written.
int UnpackCode(const char* key, char* out, bool terminate);

// The Latin look-alikes as Cyrillic capitals, in place; the text form leaves the small 'h' and 'm'.
void LatinToCyrillicCode(std::string* text);
void LatinToCyrillicCodeBuf(char* text, int len);

// The position of c in the short code alphabet (digits and 26 Cyrillic capitals), -1 when absent.
int IndexInShortAlphabet(char c);

// Number keys: the number as five zero-padded digits and a NUL, behind a prefix character in the
// prefixed form. The buffers are code-key sized: 27 bytes, 28 with the prefix.
void NumberToKey(int number, char* key);
void PrefixedNumberToKey(char prefix, int number, char* key);
int KeyToNumber(const char* key);
int PrefixedKeyToNumber(const char* key);
