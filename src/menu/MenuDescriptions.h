#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "recfile/WRec.h"

// The logical file of the work file that holds the menu descriptions (structure 899).
constexpr int kMenuLogFile = 6;
constexpr int kMenuStruct = 899;
// Caption and help-context variants of a description.
constexpr int kMenuVariants = 4;

// One menu description as the menus use it.
struct TMenuDescription {
    int32_t StateMask = 0;
    uint8_t Level = 0;
    std::string ItemName;
    std::string CaptionsRus[kMenuVariants];
    std::string CaptionsUkr[kMenuVariants];
    std::string ShortCut2;
    std::string ShortCut;
    std::string HelpContexts[kMenuVariants];
};

// The descriptions of the menu Name, in the order of logical file 6 of WorkFile, read from ReadPos
// on through Buffer and unpacked by the global structure dictionary. A work file or dictionary that
// is not there raises.
std::vector<TMenuDescription> ReadMenuDescriptions(const std::string& Name, WRec& Buffer, int& ReadPos);
