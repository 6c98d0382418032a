#pragma once

#include <string>

// What the showing functions add to a number before its text is looked up (0 stays 0): the catalogue
// holds an error under N, its warning under 1000 + N, its question under 2000 + N and its
// information under 3000 + N.
constexpr int kWarningOffset = 1000;
constexpr int kQuestionOffset = 2000;
constexpr int kInfoOffset = 3000;

// MsgNo plus the offset, 0 staying 0.
int OffsetMessageNumber(int MsgNo, int Offset);

// When set, the texts of catalogue numbers come from the program's string resources instead of the
// catalogue. Never set by the system.
extern bool UseStringResources;

// The text of message MsgNo with its "$" slots filled, left to right, from the "|"-separated lines
// of Params; a slot left over becomes a blank. 0: Params itself. 1 to 98: the built-in text in the
// language of CfgData's MsgLang. 99 (and 1099, 2099, 3099): the first parameter line whole. Other
// numbers: the catalogue's text whole. A number without a text gives a message saying so, followed
// by the parameters.
void BuildMessageText(const std::string& Params, int MsgNo, std::string& Out);
