#include "BoibBuilder.h"
#include "BoibDictionary.h"
#include "BoibTestScreens.h"
#include "ScreenFormat.h"

namespace {

constexpr int kFlagsScreen = 1443;
constexpr int kFlagsStruct = 132;

// The configuration flags: a narrow column for the state picture and a wide one for the caption,
// both drawn from what the frame's output handler gives; captions wrap at words and at "#".
ScreenDesc FlagsScreen(uint16_t captionDescOfs) {
    ScreenDesc s;
    s.Kinds = {{{kColHandlerText, 0, captionDescOfs, 0, 0}, {kColHandlerText, 0, captionDescOfs, 2, 0}}};
    s.Cells = {{0.0, 0.0, 0.6, 0.6, ""},
               {0.6, 0.0, 15.0, 0.6, "Ознаки Налаштування", 1},
               {0.0, 0.6, 0.6, 1.1, ""},
               {0.6, 0.6, 15.0, 1.1, ""}};
    return s;
}

} // namespace

void AddScreens(BoibBuilder& boib) {
    const DictBlocks dict = BuildDictBlocks(BoibStructures());
    boib.LogFile(kFlagsScreen) = ScreenRecords(FlagsScreen(FieldDescrOffset(dict, kFlagsStruct, 0)));
    AddTestScreens(boib);
}
