/*
 * Pins the fixed texts of the library to exact bytes and values. Markers and control strings are
 * compared byte for byte, named references are checked to be the very array elements they stand
 * for, and the Ukrainian captions and month names are checked letter by letter where look-alike
 * letters matter.
 */
#include <gtest/gtest.h>

#include "recfile/LibConstants.h"

TEST(LibConstants, MarkersAndControlStringsAreTheirBytes) {
    const std::string markers[] = {MarkNumber,  MarkLeft,      MarkRight,     MarkCentre,    MarkItalic,
                                   MarkBold,    MarkUnderline, MarkStrikeOut, MarkCarry,     MarkColour,
                                   MarkSize,    MarkPart,      MarkPartOpen,  MarkPartClose, MarkEnd,
                                   MarkEndOpen, MarkEndClose};
    const std::string want[] = {"\xB9", "\xCB", "\xCF", "\xD6",  "\xCA",  "\xC6", "\xD7",  "Z",    "F",
                                "\xC4", "S",    "\x04", "\x04[", "]\x04", "\x03", "\x03[", "]\x03"};
    for (int i = 0; i < 17; ++i) EXPECT_EQ(markers[i], want[i]) << i;
    // Joining the strings checks content and order, but not where one string ends and the next
    // begins.
    std::string all;
    for (const std::string& s : ControlStrings) all += s;
    EXPECT_EQ(all, std::string("\x01\x02\x03\x04\x05+\x01\x02\x03\x07\x0A\x04\x05\x06\\:\r\n/:"));
    // Comparing addresses proves that the name refers to the array element itself, which an equal
    // copy would not satisfy.
    EXPECT_EQ(&CtlRusPart, &ControlStrings[3]);
    EXPECT_EQ(CtlUkrPart, "\x05");
    EXPECT_EQ(&CtlLinePrefix, &ControlStrings[6]);
    EXPECT_EQ(&CtlNumberEnd, &ControlStrings[8]);
    EXPECT_EQ(EmptyLogFileSize, 8);
    EXPECT_EQ(JoinedLineMax, 78);
}

TEST(LibConstants, SharedHeaderSpellsTheDottedIWithTheLatinLetter) {
    EXPECT_EQ(HeaderStrings[0], "Base#Std1");
    EXPECT_EQ(HeaderStrings[7], "Base#Std8");
    EXPECT_EQ(HeaderStrings[12], "Cfg#KlsStd.zol");
    EXPECT_EQ(HeaderStrings[15], "Cfg#lstkvr.zol");
    // At one byte per letter "Витрати труда " takes 14 bytes, so offset 16 below lands on the
    // third letter of the next word.
    EXPECT_EQ(LabourCaptions[0], "Витрати труда робiтникiв-будiвельникiв");
    EXPECT_EQ(LabourCaptions[1], "Витрати труда робiтникiв-монтажникiв");
    // The i in робiтникiв is the Latin 0x69, not the Ukrainian 0xB3.
    EXPECT_EQ(LabourCaptions[0].substr(16, 4), "\xE1i\xF2\xED");
    EXPECT_EQ(MonthNamesUkr[0], "сiчень ");
    EXPECT_EQ(MonthNamesUkr[0][1], 'i');
    EXPECT_EQ(MonthNamesUkr[3], "квiтень ");
    EXPECT_EQ(MonthNamesUkr[11], "грудень ");
}
