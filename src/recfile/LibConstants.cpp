/*
 * Defines the shared marker, control and caption strings as constants built at program start. The
 * named control strings are references into ControlStrings, so they hold no text of their own and
 * follow any change to their element. Static objects of other source files must not read these
 * strings while they are being initialized, as the order between source files is not fixed.
 */
#include "recfile/LibConstants.h"

// Written as bytes: cp1251 whatever the compiler makes of literals.
const std::string MarkNumber = "\xB9";
// One cp1251 byte each for the Cyrillic marks; the Latin Z, F and S below are plain ASCII.
const std::string MarkLeft = "\xCB";
const std::string MarkRight = "\xCF";
const std::string MarkCentre = "\xD6";
const std::string MarkItalic = "\xCA";
const std::string MarkBold = "\xC6";
const std::string MarkUnderline = "\xD7";
const std::string MarkStrikeOut = "Z";
const std::string MarkCarry = "F";
const std::string MarkColour = "\xC4";
const std::string MarkSize = "S";
const std::string MarkPart = "\x04";
// The bracket ends the hexadecimal escape, as it is no hexadecimal digit; a digit or a letter A to
// F there would be taken into it.
const std::string MarkPartOpen = "\x04[";
const std::string MarkPartClose = "]\x04";
const std::string MarkEnd = "\x03";
const std::string MarkEndOpen = "\x03[";
const std::string MarkEndClose = "]\x03";

// Position matters, so repeated values stay separate elements: 0x04 stands at 3 and again at 11.
const std::string ControlStrings[19] = {"\x01", "\x02", "\x03", "\x04", "\x05", "+",    "\x01",
                                        "\x02", "\x03", "\x07", "\x0A", "\x04", "\x05", "\x06",
                                        "\\",   ":",    "\r\n", "/",    ":"};
const std::string& CtlRusPart = ControlStrings[3];
const std::string& CtlUkrPart = ControlStrings[4];
const std::string& CtlLinePrefix = ControlStrings[6];
const std::string& CtlPrefixSep = ControlStrings[7];
const std::string& CtlNumberEnd = ControlStrings[8];

// Position matters: the Cfg# names are elements 12 to 15, and removing a slot before them would
// shift them.
const std::string HeaderStrings[18] = {"Base#Std1",
                                       "Base#Std2",
                                       "Base#Std3",
                                       "Base#Std4",
                                       "Base#Std5",
                                       "Base#Std6",
                                       "Base#Std7",
                                       "Base#Std8",
                                       "",
                                       "",
                                       "https://zol5.example/",
                                       "",
                                       "Cfg#KlsStd.zol",
                                       "Cfg#KlsUse.zol",
                                       "Cfg#HdrUse.zol",
                                       "Cfg#lstkvr.zol",
                                       "",
                                       ""};

// The header spells the Ukrainian dotted i with the Latin letter i (0x69) inside Cyrillic words.
const std::string LabourCaptions[2] = {
    // Витрати труда робiтникiв-будiвельникiв
    "\xC2\xE8\xF2\xF0\xE0\xF2\xE8 \xF2\xF0\xF3\xE4\xE0 \xF0\xEE\xE1i\xF2\xED\xE8\xEAi\xE2-\xE1\xF3\xE4i\xE2"
    "\xE5\xEB\xFC\xED\xE8\xEAi\xE2",
    // Витрати труда робiтникiв-монтажникiв
    "\xC2\xE8\xF2\xF0\xE0\xF2\xE8 \xF2\xF0\xF3\xE4\xE0 \xF0\xEE\xE1i\xF2\xED\xE8\xEAi\xE2-\xEC\xEE\xED\xF2"
    "\xE0\xE6\xED\xE8\xEAi\xE2"};

// Starts at 0 for January, so a month number from 1 to 12 needs 1 taken off: March is element 2.
const std::string MonthNamesUkr[12] = {
    "\xF1i\xF7\xE5\xED\xFC ",            // сiчень
    "\xEB\xFE\xF2\xE8\xE9 ",             // лютий
    "\xE1\xE5\xF0\xE5\xE7\xE5\xED\xFC ", // березень
    "\xEA\xE2i\xF2\xE5\xED\xFC ",        // квiтень
    "\xF2\xF0\xE0\xE2\xE5\xED\xFC ",     // травень
    "\xF7\xE5\xF0\xE2\xE5\xED\xFC ",     // червень
    "\xEB\xE8\xEF\xE5\xED\xFC ",         // липень
    "\xF1\xE5\xF0\xEF\xE5\xED\xFC ",     // серпень
    "\xE2\xE5\xF0\xE5\xF1\xE5\xED\xFC ", // вересень
    "\xE6\xEE\xE2\xF2\xE5\xED\xFC ",     // жовтень
    "\xEB\xE8\xF1\xF2\xEE\xEF\xE0\xE4 ", // листопад
    "\xE3\xF0\xF3\xE4\xE5\xED\xFC ",     // грудень
};
