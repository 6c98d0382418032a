/*
 * Turns key presses into single command codes and filters typed characters, using only the
 * arguments and the DecimalSeparator setting.
 */
#include "controls/core/Keys.h"

#include <cstring>

#include "rtl/Convert.h"
#include "rtl/IsDigit.h"

namespace {

constexpr uint16_t vkShift = 16, vkControl = 17, vkMenu = 18, vkApps = 93;
constexpr char Backspace = 8;

} // namespace

int32_t KeyWithShift(uint16_t Key, TShiftState Shift) {
    if (Key == vkShift || Key == vkControl || Key == vkMenu || Key == vkApps) return 0;
    int32_t code = Key;
    // The added values lie above the 0-255 key codes, so sums stay distinct: key 65 with Ctrl and
    // Shift gives 1601.
    if (Shift & ssAlt) code += 256;
    if (Shift & ssCtrl) code += 512;
    if (Shift & ssShift) code += 1024;
    return code;
}

char FilterTypedChar(char Key, int8_t Mode, const char* Excluded) {
    if (Key == Backspace || (Mode != 0 && IsDigit(Key))) return Key;
    if (Mode == 1) return 0;
    if (Mode == 2 && Key != DecimalSeparator) return 0;
    // strchr also finds the terminating zero, hence the test for Key 0.
    if (Excluded && Key != 0 && std::strchr(Excluded, Key)) return 0;
    return Key;
}

char FilterNumberKeyAt(char Key, const std::string& Text, int SelStart) {
    if (Key == Backspace || IsDigit(Key)) return Key;
    // A minus typed at position 0 of "12" passes, but not before "-12".
    if (Key == '-') return Text.empty() || (Text[0] != '-' && SelStart == 0) ? Key : 0;
    if (Key == DecimalSeparator) return Text.find(DecimalSeparator) == std::string::npos ? Key : 0;
    return 0;
}
