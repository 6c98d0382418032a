/*
 * Turns message numbers into texts, shows each in a modal window of the fitting kind and reads the
 * answer from the window afterwards. The text is built first, files and options are set before
 * showing, and the window lives until its result has been read.
 */
#include "messages/ShowByNumber.h"

#include <memory>

#include "messages/DMessages.h"
#include "messages/core/MessageText.h"
#include "messages/core/RememberedAnswers.h"
#include "rtl/ErrorProtocol.h"
#include "rtl/Exception.h"

namespace {

constexpr int kRedColour = 0;
constexpr int kNormalColour = 1;

// The offset selects the number range of a message's sort; errors and options use 0.
std::string TextOf(const std::string& Params, int MsgNo, int Offset) {
    std::string text;
    BuildMessageText(Params, OffsetMessageNumber(MsgNo, Offset), text);
    return text;
}

// The window is made only once its text stands, so that an error while the text is built leaves
// nothing behind.
std::unique_ptr<TDMessages> NewWindow(int Kind, const std::string& Text, int Colour = kNormalColour) {
    // With no owner given, the unique_ptr alone deletes the window.
    auto window = std::make_unique<TDMessages>(nullptr, Colour, Kind);
    window->Text = Text;
    return window;
}

// Must precede ShowModal, as the view button is revealed during the first show.
void WithFiles(TDMessages& Window, const std::string& ErrFile, const std::string& WarnFile) {
    Window.ViewFiles = true;
    Window.ErrFile = ErrFile;
    Window.WarnFile = WarnFile;
}

// Only btYes gives mrOk, so Escape and the close box count as no.
bool ShowAndAgree(TDMessages& Window) {
    return Window.ShowModal() == mrOk;
}

// The tick is reported whatever the answer: No with a tick returns kCheckTicked alone.
int AskWithCheck(TDMessages& Window) {
    const bool yes = ShowAndAgree(Window);
    return (yes ? kAnsweredYes : 0) | (Window.Ask->Checked() ? kCheckTicked : 0);
}

} // namespace

void ShowErrorByNumber(const std::string& Params, int MsgNo) {
    // A cancelled operation is no error to report, so nothing is built or shown.
    if (MsgNo == kMsgCancelled) return;
    NewWindow(emk_Error, TextOf(Params, MsgNo, 0))->ShowModal();
}

void ShowErrorByNumberFiles(const std::string& Params, int MsgNo, const std::string& ErrFile,
                            const std::string& WarnFile) {
    if (MsgNo == kMsgCancelled) return;
    auto window = NewWindow(emk_Error, TextOf(Params, MsgNo, 0));
    WithFiles(*window, ErrFile, WarnFile);
    window->ShowModal();
}

// The library's exceptions carry their own message number and parameters; others pass their what()
// text as the parameters of message 0. Both go through ShowErrorByNumber, so a cancellation stays
// silent here too.
void ShowExceptionMessage(const std::exception& E) {
    if (const auto* e = dynamic_cast<const Exception*>(&E)) {
        ShowErrorByNumber(e->Message, e->HelpContext);
        return;
    }
    ShowErrorByNumber(E.what(), 0);
}

void ShowWarningByNumber(const std::string& Params, int MsgNo) {
    NewWindow(emk_Warning, TextOf(Params, MsgNo, kWarningOffset))->ShowModal();
}

void ShowWarningByNumberFiles(const std::string& Params, int MsgNo, const std::string& ErrFile,
                              const std::string& WarnFile) {
    auto window = NewWindow(emk_Warning, TextOf(Params, MsgNo, kWarningOffset));
    WithFiles(*window, ErrFile, WarnFile);
    window->ShowModal();
}

// Returns the state of the check box however the window was closed; true means the user ticked it.
bool ShowWarningWithSkip(const std::string& Params, int MsgNo) {
    auto window = NewWindow(emk_WarningWithCheck, TextOf(Params, MsgNo, kWarningOffset));
    window->ShowModal();
    return window->Ask->Checked();
}

void ShowInfoByNumber(const std::string& Params, int MsgNo) {
    NewWindow(emk_Info, TextOf(Params, MsgNo, kInfoOffset))->ShowModal();
}

void ShowInfoByNumberFiles(const std::string& Params, int MsgNo, const std::string& ErrFile,
                           const std::string& WarnFile) {
    auto window = NewWindow(emk_Info, TextOf(Params, MsgNo, kInfoOffset));
    WithFiles(*window, ErrFile, WarnFile);
    window->ShowModal();
}

// A remembered answer is returned without building the text or showing a window. The red and file
// variants below don't look for one and ask each time.
bool AskYesNoByNumber(const std::string& Params, int MsgNo) {
    bool yes = false;
    if (FindRememberedAnswer(MsgNo, &yes)) return yes;
    return ShowAndAgree(*NewWindow(emk_Question, TextOf(Params, MsgNo, kQuestionOffset)));
}

bool AskYesNoByNumberRed(const std::string& Params, int MsgNo) {
    return ShowAndAgree(*NewWindow(emk_Question, TextOf(Params, MsgNo, kQuestionOffset), kRedColour));
}

bool AskYesNoByNumberFiles(const std::string& Params, int MsgNo, const std::string& ErrFile,
                           const std::string& WarnFile) {
    auto window = NewWindow(emk_Question, TextOf(Params, MsgNo, kQuestionOffset));
    WithFiles(*window, ErrFile, WarnFile);
    return ShowAndAgree(*window);
}

// Returns 1, 2 or 3 for the button pressed; closing without a button gives 3.
int AskNumberedChoice(const std::string& Params, int MsgNo) {
    auto window = NewWindow(emk_NumberedChoice, TextOf(Params, MsgNo, kQuestionOffset));
    window->ShowModal();
    return window->Answer3;
}

// Returns 1 for yes, 2 for no and 3 for refusal; closing without a button counts as no.
int AskYesNoRefuse(const std::string& Params, int MsgNo) {
    auto window = NewWindow(emk_YesNoRefuse, TextOf(Params, MsgNo, kQuestionOffset));
    window->ShowModal();
    return window->Answer8;
}

// The list ends at the first number below 1, so {12, 15, 0, 20} offers two options. The result is
// a position in MsgNos counted from 0, not a message number, and -1 when nothing is offered or the
// choice is declined.
int ChooseOptionByNumbers(const std::string& Params, const std::vector<int>& MsgNos) {
    std::vector<std::string> texts;
    for (int n : MsgNos) {
        if (n < 1) break;
        texts.push_back(TextOf(Params, n, 0));
    }
    if (texts.empty()) return -1;
    // The window's own text stays empty, because the options take its place in the layout.
    auto window = NewWindow(emk_ChooseOption, "");
    for (const std::string& text : texts) window->AddOption(text);
    return ShowAndAgree(*window) ? window->SelectedOption : -1;
}

int AskWithCheckText(const std::string& Text) {
    return AskWithCheck(*NewWindow(emk_QuestionWithCheck, Text));
}

int AskWithCheckCaption(const std::string& Text, const std::string& CheckCaption) {
    auto window = NewWindow(emk_QuestionWithCheck, Text);
    // Done before showing, so the box already has its final width and place when the row is laid
    // out.
    window->SetCheckCaption(CheckCaption);
    return AskWithCheck(*window);
}
