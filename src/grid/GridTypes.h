#pragma once

#include <cstdint>

#include "controls/core/RefreshModes.h"

// The value types the grid and its owner exchange through its events.

// What a TabRead handler is asked to read.
enum TypeRead : int32_t { rCreateIndex, rCreateDIndex, rOutScreen, rEdit, rCurrent, rNewFile, rUser };

// Which change of the index PostIndex reports.
enum etpPostIndex : int32_t {
    etpiCreateIndex,
    etpiAddRecord,
    etpiCopyRecord,
    etpiDeleteRecord,
    etpiReplaceIndexRecord,
    etpiMoveRecord,
    etpiCreateDIndex,
    etpiTabClose,
    etpiEnd
};

// The two questions of a copy or move: may it run at all, may this line go.
enum TypeCM : int32_t { rDiag, rWork };

// The marking protocol's steps.
enum etpslSelect : int32_t { etpslStart, etpslEnd, etpslSet, etpslEsc, etpslReset };

// How a cell's text is laid out.
enum TypeOut : int32_t {
    OneLine,
    MultiLineLen,
    MultiLineWord,
    Numeric,
    OneLineWord,
    sMultiLineLen,
    OneLine2Lang,
    MultiLineLen2Lang,
    MultiLineWord2Lang
};

// The kind of value a cell shows.
enum TypeField : int32_t {
    Empty,
    ASTRING,
    ACDWORD,
    ACDOUBLE,
    ACBYTE,
    ABYTE,
    AWORD,
    ADWORD,
    AInt,
    ADOUBLE,
    ADATE,
    APoint,
    AFLOAT,
    ANpp,
    NEmpty
};

// The picture word of a cell.
struct u_dwPic {
    uint16_t Pic;
    uint8_t Flags;
    uint8_t Indent;
};

// Bits of TZTabIndex::Flags.
constexpr uint16_t tif_Marked = 0x8000;
constexpr uint16_t tif_Hidden = 0x4000;
constexpr uint16_t tif_Written = 0x2000;
constexpr uint16_t tif_Expanded = 0x0800;
constexpr uint16_t tif_HasChildren = 0x0400;
constexpr uint16_t tif_BlockInner = 0x0200;
constexpr uint16_t tif_BlockLast = 0x0100;
constexpr uint16_t tif_BlockFirst = 0x0080;
// The one bit of TZTabIndex::ExtFlags the grid reads: the line cannot be marked.
constexpr uint16_t tix_NoMark = 0x0200;

// The index item of one line. Its fields lie packed in this order: handlers receive it.
// What a handler hangs on an item it allocates with std::malloc, and the grid frees with std::free:
// UsePar when the item goes (unless TabOnDelUsePar takes it over), a Key at once, once it is copied
// into the grid's key store.
#pragma pack(push, 1)
struct TZTabIndex {
    uint16_t Flags;
    uint16_t ExtFlags;
    void* UsePar;
    uint16_t RowHeight;
    uint16_t LineHeight;
    uint8_t Level;
    int32_t VisNo;
    int32_t RecPos;
    char* Key;
};

// The secondary-index item: its key and the main item of the same line.
struct TZTabDIndex {
    char* Key;
    TZTabIndex* pIndx;
};
#pragma pack(pop)
