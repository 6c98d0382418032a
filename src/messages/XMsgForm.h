#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "ui/Form.h"

// The buttons a message box can carry, in their order from left to right.
enum TMsgDlgBtn {
    mbYes,
    mbNo,
    mbOK,
    mbCancel,
    mbAbort,
    mbRetry,
    mbIgnore,
    mbAll,
    mbNoToAll,
    mbYesToAll,
    mbHelp
};

// A set of buttons: bit n is button n; bits past mbHelp make "UnKnown" buttons.
class TMsgDlgButtons {
public:
    constexpr TMsgDlgButtons() = default;
    constexpr explicit TMsgDlgButtons(uint16_t bits) : bits_(bits) {}
    constexpr TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> buttons) {
        for (TMsgDlgBtn b : buttons) bits_ |= static_cast<uint16_t>(1u << b);
    }
    constexpr bool Contains(int button) const {
        return button >= 0 && button < 16 && (bits_ >> button & 1) != 0;
    }
    constexpr uint16_t Bits() const { return bits_; }

private:
    uint16_t bits_ = 0;
};

// Box types: the title and icon they give.
enum : int { mtXWarning = 0, mtXError = 1, mtXInformation = 2, mtXConfirmation = 3, mtXCustom = 4 };

// The library's message box: icon, word-wrapped message and a centred row of buttons, titles and
// captions in the language of TextLangIndex. Built in code, owned by the application.
class TXMsgForm : public TCustomForm {
public:
    explicit TXMsgForm(TComponent* AOwner);
};

// The caption and modal result of a button for TextLangIndex.
std::string MsgButtonCaption(int Button);
TModalResult MsgButtonResult(int Button);
// The title of a box type for TextLangIndex; empty for an unknown type.
std::string MsgBoxTitle(int DlgType);
// The title of a critical error for TextLangIndex.
std::string CriticalErrorTitle();

// Builds the box unshown; the caller shows it modally. Extra has no effect.
std::unique_ptr<TXMsgForm> CreateXMsgDialog(const std::string& Msg, int DlgType, TMsgDlgButtons Buttons,
                                            int Extra);
