#pragma once

#include <cstdint>
#include <functional>

#include "draw/ShiftState.h"

// The small value types and event signatures shared by the form library.

class TObject {
public:
    virtual ~TObject() = default;
};

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

using TAnchors = unsigned;
constexpr TAnchors akLeft = 1, akTop = 2, akRight = 4, akBottom = 8;

using TModalResult = int;
constexpr TModalResult mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6,
                       mrNo = 7;
constexpr TModalResult mrAll = 8, mrNoToAll = 9, mrYesToAll = 10, mrContinue = 14;

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
// The border of a control: bsNone or bsSingle.
using TBorderStyle = TFormBorderStyle;
// A bevel drawn in a control's frame: tile edges, soft edges or a flat line.
enum TBevelKind { bkNone, bkTile, bkSoft, bkFlat };

enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TCloseAction { caNone, caHide, caFree, caMinimize };

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TKeyEvent = std::function<void(TObject* Sender, unsigned short& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

// A window message as the message maps see it.
struct TMessage {
    unsigned Msg = 0;
    uintptr_t WParam = 0;
    intptr_t LParam = 0;
    intptr_t Result = 0;
};

// Library messages: notifications reflected from a parent to the child that sent them (CN_ plus the
// original number) and component messages between controls (CM_).
constexpr unsigned CN_BASE = 0xBC00;
constexpr unsigned CM_BASE = 0xB000;
constexpr unsigned CM_ENABLEDCHANGED = CM_BASE + 1;
constexpr unsigned CM_MOUSEENTER = CM_BASE + 2;
constexpr unsigned CM_MOUSELEAVE = CM_BASE + 3;
constexpr unsigned CM_TEXTCHANGED = CM_BASE + 4;
constexpr unsigned CM_FONTCHANGED = CM_BASE + 5;
constexpr unsigned CM_RELEASE = CM_BASE + 6;
