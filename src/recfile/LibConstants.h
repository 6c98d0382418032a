#pragma once

#include <string>

#include "recfile/RecordFormat.h"
#include "util/NumberText.h"

// The library's shared string and numeric constants: markers of the formatted texts of grids and
// messages, control characters, and the common header's values. All cp1251.

// Markers: "№", the line-style letters of the text layout, the language-part byte 0x04 and the
// end byte 0x03 alone and around bracketed parts.
extern const std::string MarkNumber;    // "№"
extern const std::string MarkLeft;      // "Л"
extern const std::string MarkRight;     // "П"
extern const std::string MarkCentre;    // "Ц"
extern const std::string MarkItalic;    // "К"
extern const std::string MarkBold;      // "Ж"
extern const std::string MarkUnderline; // "Ч"
extern const std::string MarkStrikeOut; // "Z"
extern const std::string MarkCarry;     // "F"
extern const std::string MarkColour;    // "Д"
extern const std::string MarkSize;      // "S"
extern const std::string MarkPart;      // 0x04
extern const std::string MarkPartOpen;  // 0x04 "["
extern const std::string MarkPartClose; // "]" 0x04
extern const std::string MarkEnd;       // 0x03
extern const std::string MarkEndOpen;   // 0x03 "["
extern const std::string MarkEndClose;  // "]" 0x03

// The control strings, in the header's order: 0x01 0x02 0x03 0x04 0x05 "+" 0x01 0x02 0x03 0x07 0x0A
// 0x04 0x05 0x06 "\" ":" CR LF "/" ":". The ones read by name follow.
extern const std::string ControlStrings[19];
// The language parts of bilingual texts: Russian after 0x04, Ukrainian after 0x05.
extern const std::string& CtlRusPart;
extern const std::string& CtlUkrPart;
// The mark of a line-style prefix and the separator after a number in it.
extern const std::string& CtlLinePrefix;
extern const std::string& CtlPrefixSep;
// The end byte of the number and edit-input code.
extern const std::string& CtlNumberEnd;

// The common header's numbers. The zero threshold is kZeroThreshold (1e-10) and the size of an
// empty logical file EndRecordSize (8), where the number and record code keep them.
constexpr int EmptyLogFileSize = EndRecordSize;
// The longest line the edit-input code joins texts into.
constexpr int JoinedLineMax = 78;
// Further values of the header, in its order; nothing here reads them.
constexpr double HeaderReals[] = {0.005, 10, 12, 30, 80};
constexpr int HeaderInts[] = {-4, -5, -9, -9, 4, -9, -9, -9, -5, 5, 130, 110, 655, 420};

// The shared header's strings: aliased names of the normative bases and the configuration
// files, the maker's web address, blanks where the header keeps empty slots.
extern const std::string HeaderStrings[18];
extern const std::string LabourCaptions[2];
// The Ukrainian month names, each followed by a blank.
extern const std::string MonthNamesUkr[12];
