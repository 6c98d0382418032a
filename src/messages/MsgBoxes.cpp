/*
 * Shows plain texts in modal boxes whose type and buttons depend on the function called. The
 * variants for text pairs first pick a language and then go through the same boxes.
 */
#include "messages/MsgBoxes.h"

#include "messages/XMsgForm.h"

namespace {

TModalResult ShowBox(const std::string& Text, int DlgType, TMsgDlgButtons Buttons) {
    return CreateXMsgDialog(Text, DlgType, Buttons, 0)->ShowModal();
}

} // namespace

void ShowWarningBox(const std::string& Text) {
    ShowBox(Text, mtXWarning, {mbOK});
}

void ShowInfoBox(const std::string& Text) {
    ShowBox(Text, mtXInformation, {mbOK});
}

void ShowErrorBox(const std::string& Text) {
    ShowBox(Text, mtXError, {mbOK});
}

// Any result not listed, including a cancelled box, counts as no.
bool AskYesNoBox(const std::string& Text) {
    switch (ShowBox(Text, mtXConfirmation, {mbYes, mbNo})) {
    case mrOk:
    case mrYes:
    case mrContinue:
    case mrAll:
    case mrYesToAll:
        return true;
    default:
        return false;
    }
}

void ShowInfoText(const TextPair& Texts) {
    ShowInfoBox(PickText(Texts));
}

bool AskYesNoText(const TextPair& Texts) {
    return AskYesNoBox(PickText(Texts));
}

void ShowErrorText(const TextPair& Texts) {
    ShowErrorBox(PickText(Texts));
}

void ShowErrorTextEx(const TextPair& Texts, const std::string& Detail) {
    // The conversion to std::string makes + join texts.
    ShowErrorBox(std::string(PickText(Texts)) + "\n" + Detail);
}

void ShowCriticalErrorText(const TextPair& Texts, const std::string& Detail) {
    auto box = CreateXMsgDialog(std::string(PickText(Texts)) + "\n" + Detail, mtXError, {mbOK}, 0);
    // The title must be set between creating and showing, so ShowBox, which does both at once,
    // can't be used.
    box->SetCaption(CriticalErrorTitle());
    box->ShowModal();
}
