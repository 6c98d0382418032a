#pragma once

#include <cstdint>
#include <string>

#include "BoibBuilder.h"

// A record of the message catalogue or of the status texts: kind, number, the text (cp1251) and a
// second text.
BoibRecord CatalogueRecord(uint8_t kind, uint16_t number, const std::string& text,
                           const std::string& text2 = "");
