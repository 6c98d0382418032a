#pragma once

#include <exception>
#include <string>
#include <vector>

// The one road by which the library tells the user something or asks a question by message number:
// the text is built from the number and the '|'-separated parameters, then shown in a message
// window of the function's kind made for that one use. Warnings look their number up under
// 1000 + N, questions under 2000 + N, information under 3000 + N (0 stays 0). An error raised while
// the text is built passes to the caller before any window exists.

// Error 999 (cancelled by the user) shows nothing.
void ShowErrorByNumber(const std::string& Params, int MsgNo);
void ShowErrorByNumberFiles(const std::string& Params, int MsgNo, const std::string& ErrFile,
                            const std::string& WarnFile);
// A caught error by its number and parameters; any other exception by its own text.
void ShowExceptionMessage(const std::exception& E);

void ShowWarningByNumber(const std::string& Params, int MsgNo);
void ShowWarningByNumberFiles(const std::string& Params, int MsgNo, const std::string& ErrFile,
                              const std::string& WarnFile);
// True when the user ticked "do not show this warning again".
bool ShowWarningWithSkip(const std::string& Params, int MsgNo);

void ShowInfoByNumber(const std::string& Params, int MsgNo);
void ShowInfoByNumberFiles(const std::string& Params, int MsgNo, const std::string& ErrFile,
                           const std::string& WarnFile);

// True for yes; Esc and the close box say no. A remembered answer to MsgNo answers without a window.
bool AskYesNoByNumber(const std::string& Params, int MsgNo);
// In the red window; remembered answers are not consulted.
bool AskYesNoByNumberRed(const std::string& Params, int MsgNo);
bool AskYesNoByNumberFiles(const std::string& Params, int MsgNo, const std::string& ErrFile,
                           const std::string& WarnFile);

// Buttons "1", "2", "3": the one pressed; 3 when the window is closed otherwise.
int AskNumberedChoice(const std::string& Params, int MsgNo);
// 1 yes, 2 no (also when the window is closed otherwise), 3 refuse.
int AskYesNoRefuse(const std::string& Params, int MsgNo);

// One option per message number (no offset, the same parameters for each), up to the first number
// below 1: the index of the option chosen, or -1 when refused or when there is no option.
int ChooseOptionByNumbers(const std::string& Params, const std::vector<int>& MsgNos);

// Answer bits of the questions with a check box.
constexpr int kAnsweredYes = 1;
constexpr int kCheckTicked = 2;
// A question on a text of the caller's own, with the check box "do not ask again".
int AskWithCheckText(const std::string& Text);
// The same with a caption of the caller's own for the check box; none hides it.
int AskWithCheckCaption(const std::string& Text, const std::string& CheckCaption);
