/*
 * Table tests of three keyboard helpers: KeyWithShift folds a key and its modifiers into one
 * number, while FilterTypedChar and FilterNumberKeyAt return the typed character, or 0 to refuse
 * it.
 */
#include <gtest/gtest.h>

#include "controls/core/Keys.h"

TEST(KeyWithShift, CommandCodesByTable) {
    struct Case {
        uint16_t Key;
        TShiftState Shift;
        // The key plus 256 for Alt, 512 for Ctrl and 1024 for Shift: 46 + 512 + 256 = 814. The
        // modifier keys 16 to 18, and 93, give 0.
        int32_t Code;
    } cases[] = {
        {113, 0, 113},                         // F2
        {67, ssCtrl, 579},                     // Ctrl+C
        {45, ssShift, 1069},                   // Shift+Ins
        {46, ssCtrl | ssAlt, 814},             // Ctrl+Alt+Del
        {65, ssCtrl | ssShift, 1601},          // Ctrl+Shift+A
        {86, ssCtrl | ssLeft | ssDouble, 598}, // mouse members ignored
        {16, ssShift, 0},
        {17, ssCtrl, 0},
        {18, ssAlt, 0},
        {93, 0, 0},
        {27, ssAlt | ssCtrl | ssShift, 27 + 256 + 512 + 1024},
    };
    for (const Case& c : cases) EXPECT_EQ(KeyWithShift(c.Key, c.Shift), c.Code) << c.Key << " " << c.Shift;
}

TEST(FilterTypedChar, ByModeAndExclusions) {
    struct Case {
        char Key;
        // Mode 1 takes digits, 2 also the comma, 0 whatever is not excluded; character 8 passes
        // even when it is excluded.
        int8_t Mode;
        const char* Excluded;
        char Result;
    } cases[] = {
        {'a', 1, nullptr, 0},   {'7', 1, nullptr, '7'}, {8, 1, nullptr, 8},     {',', 1, nullptr, 0},
        {',', 2, nullptr, ','}, {'.', 2, nullptr, 0},   {'-', 2, nullptr, 0},   {'5', 2, ",", '5'},
        {',', 2, ",", 0},       {'a', 0, "xa", 0},      {'a', 0, nullptr, 'a'}, {'b', 0, "xa", 'b'},
        {'5', 0, "5", 0},       {8, 0, "\x08", 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FilterTypedChar(c.Key, c.Mode, c.Excluded), c.Result) << c.Key << " mode " << int(c.Mode);
}

TEST(FilterNumberKey, SignAndSeparatorByTable) {
    struct Case {
        char Key;
        const char* Text;
        // The minus is taken just at position 0 of a text without one, and the comma once.
        int SelStart;
        char Result;
    } cases[] = {
        {'-', "", 0, '-'},  {'-', "12", 0, '-'},  {'-', "12", 2, 0}, {'-', "-12", 0, 0}, {',', "12", 2, ','},
        {',', "1,2", 3, 0}, {'3', "1,2", 3, '3'}, {8, "1", 1, 8},    {'.', "12", 2, 0},  {'a', "", 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FilterNumberKeyAt(c.Key, c.Text, c.SelStart), c.Result) << c.Key << " in " << c.Text;
}
