#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "recfile/WFile.h"
#include "structs/StructDict.h"

// A menu description as the tests write it. Caption variant v (1-4) of an item is its Caption, with
// " v" after it from the second on, "рос. " in front in Russian; help context v is Help * v.
struct MenuLine {
    std::string Menu;
    uint8_t Level = 0;
    std::string Item;
    std::string Caption;
    std::string ShortCut;
    std::string ShortCut2;
    int32_t Mask = 0;
    int Help = 0;
};

std::string MenuCaption(const MenuLine& line, int variant, bool russian);

// A compound work file of seven logical files whose logical file 6 holds the lines, packed as
// structure 899; returned open.
std::unique_ptr<WFile> WriteMenuWorkFile(const TStructDict& dict, const std::string& path,
                                         const std::vector<MenuLine>& lines);
