/*
 * Gathers, in one struct of std::function members, the callbacks through which the grid tells its
 * owner what happened and asks for keys, hints and decisions. Calling an empty std::function
 * throws, so the callers test a member first; LoadDopKey relies on the test CreateDIndex made.
 * Click and double-click handlers run under the grid's busy guard, so keys, clicks and wheel turns
 * that arrive meanwhile are dropped. In TabOnHint a Col of -1 means NumIndex is a line; otherwise
 * NumIndex is a row of the page.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "controls/core/Canvas.h"
#include "grid/GridTypes.h"

class TObject;
struct TZCell;
struct WRec;

// The grid's events: the application's seams. Sender is always the grid. A handler answers through
// its reference parameters and its result; an empty event counts as not assigned.
using TNotifyEvent = std::function<void(TObject* Sender)>;
using TZChgShpCell = std::function<void(TObject* Sender, int NumCell, TZCell* uCell)>;
using TZShapDblClick = std::function<bool(TObject* Sender, int NumCell)>;
using TZTabOnDblClick = std::function<void(TObject* Sender, int NumIndex, int Col)>;
using TZTabStartEndSelect = std::function<bool(TObject* Sender, etpslSelect Status, int NumIndex)>;
using TZTabOnDelUsePar = std::function<void(TObject* Sender, TZTabIndex* pIndx)>;
using TZTabOnLoadKey = std::function<bool(TObject* Sender, char* Key, WRec* Rec, TZTabIndex* pIndx)>;
using TZTabOnLoadDKey = std::function<void(TObject* Sender, char* Key, WRec* Rec, TZTabDIndex* pDIndx)>;
using TZTabOnCopy = std::function<bool(TObject* Sender, TypeCM Reg, TZTabIndex* newIndex, WRec* Rec)>;
using TZTabOnMove = std::function<bool(TObject* Sender, TypeCM Reg, int NumIndexTo, int NumIndexFrom)>;
using TZCheckEvent = std::function<bool(TObject* Sender)>;
using TZTabCollapsExpand = std::function<void(TObject* Sender, bool Reg, int NumIndex, int Level, WRec* Rec)>;
using TZTabOnKorCreat = std::function<uint8_t(TObject* Sender, uint8_t Type)>;
using TZTabOnDelete =
    std::function<bool(TObject* Sender, bool Reg, TZTabIndex* pIndx, bool& reg, int NumLineIndex)>;
using TZTabOnOutRk = std::function<int(TObject* Sender, int Col, int Row, std::string& Buffer,
                                       TypeField& TypeRk, TypeOut& TypeOutRk, u_dwPic* udw, TZCell* Cl, int h,
                                       TRect tr, ICanvas* Can, int& ks, uint8_t& Hor)>;
using TZTabOnOutRkItog =
    std::function<int(TObject* Sender, int Col, std::string& Buffer, ICanvas* Can, TRect tr)>;
using TZTabOnKey = std::function<TRefreshMode(TObject* Sender, uint16_t Key)>;
using TZTabRead = std::function<bool(TObject* Sender, TypeRead Type, TZTabIndex* pIndx, WRec* Rec)>;
using TZTabWrite = std::function<void(TObject* Sender, WRec* Rec, TZTabIndex* pIndx)>;
using TZTabPostIndex = std::function<bool(TObject* Sender, etpPostIndex eReg)>;
using TZTabCreatorIndex = std::function<uint32_t(TObject* Sender)>;
using TZTabOnHint = std::function<void(TObject* Sender, int NumIndex, std::string& Text, int Col)>;

// The published events, as the grid's owner assigns them.
struct TZTableEvents {
    // The object handed to the events as their Sender.
    TObject* Sender = nullptr;
    TZChgShpCell TabChgShpCell;
    TNotifyEvent TabOnSetEnbMnu;
    // The previous header cell loses its mark before this call, and a true result marks cell
    // NumCell instead.
    TZShapDblClick TabShapDblClick;
    // Replaces the default action, which is the Enter command. Col equals ColCount() when the
    // mouse is right of the last cell.
    TZTabOnDblClick TabOnDblClick;
    // Called after the refresh with the line then current, but with the column taken before it. A
    // click that leaves no current line is not reported.
    TZTabOnDblClick TabOnClick;
    TNotifyEvent TabOnCnangeWidth;
    TZTabStartEndSelect TabOnStartEndSelect;
    TZTabOnDelUsePar TabOnDelUsePar;
    TZTabOnLoadKey TabOnOnLoadKey;
    // CreateDIndex raises an error without it. It runs once for each main line, in main order, and
    // fills Key, which has LenDopKey bytes.
    TZTabOnLoadDKey TabOnOnLoadDKey;
    TZTabOnCopy TabOnCopy;
    TZTabOnMove TabOnMove;
    TZCheckEvent TabOnEnter;
    TZCheckEvent TabOnExit;
    TZTabCollapsExpand TabCollapsExpand;
    TNotifyEvent TabOnKorCurrent;
    TZTabOnKorCreat TabOnKorCreat;
    TZTabOnDelete TabOnDelete;
    TZTabOnOutRk TabOnOutRk;
    TZTabOnOutRkItog TabOnOutRkItog;
    TZTabOnKey TabOnKey;
    TNotifyEvent TabInit;
    TZTabRead TabRead;
    TNotifyEvent TabEnd;
    TNotifyEvent TabStartCreatNewFile;
    TZTabWrite TabWrite;
    TNotifyEvent TabEndCreatNewFile;
    // CreateDIndex calls it once the secondary index is active but before the lines are
    // renumbered, and ignores the result.
    TZTabPostIndex PostIndex;
    TZTabCreatorIndex CreatorIndex;
    // Not published: the hint of the line or cell under the mouse.
    TZTabOnHint TabOnHint;
};
