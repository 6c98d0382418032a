#pragma once

#include <cstdint>
#include <string>

#include "recfile/BoibFile.h"
#include "recfile/WRec.h"

// The texts by number in logical files of BoibFile: the message catalogue (kMsgCatalogueLogFile) and
// the texts of the wait and status windows (kStatusTextsLogFile). One record per text: uint8 kind,
// uint16 number, uint16-counted text, uint16-counted second text (little-endian).

// Reads logical file LogFile of BoibFile from its first record into Rec until one carries MsgNo:
// true; false at the end, for a number no record can carry (outside 0 to 65535) and while BoibFile
// is closed (null, or closed and not yet let go). Errors of the record file pass to the caller.
bool FindCatalogueRecord(int LogFile, WRec* Rec, int MsgNo);
// Splits the record: Kind, the number (skipped), Text, Text2. Every count is bounded by the record's
// length: a field the record does not hold whole reads as 0 or as an empty text.
void ParseCatalogueRecord(const WRec* Rec, std::string& Text2, uint8_t& Kind, std::string& Text);
// The first text of the record of MsgNo in LogFile, whole (both language parts); empty when none.
void LoadCatalogueText(int MsgNo, int LogFile, std::string& Out);
