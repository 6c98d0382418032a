/*
 * Turns a message number and a parameter string into the text to show. The parameters are split
 * into lines, a template is taken from the built-in texts, the string resources or the catalogue,
 * and the lines then replace the "$" slots from left to right. An empty template is replaced by a
 * missing-text message with one slot for each line, so the same filling loop serves both cases.
 */
#include "messages/core/MessageText.h"

#include "messages/core/BuiltInMessages.h"
#include "messages/core/Catalogue.h"
#include "messages/core/LangParts.h"
#include "os/Resources.h"
#include "recfile/Settings.h"
#include "rtl/ErrorProtocol.h"
#include "rtl/StringList.h"

bool UseStringResources = false;

namespace {

constexpr int kLastBuiltIn = 98;

bool IsOwnText(int MsgNo) {
    return MsgNo == kMsgOwnText || MsgNo == kWarningOffset + kMsgOwnText ||
           MsgNo == kQuestionOffset + kMsgOwnText || MsgNo == kInfoOffset + kMsgOwnText;
}

std::string LangPartOf(const std::string& text) {
    std::string part;
    LangPartText(CfgData.MsgLang(), text.c_str(), static_cast<int>(text.size()), part);
    return part;
}

// The parameters as lines: "|" separates them, and a line break inside a parameter splits it too.
TStringList ParameterLines(const std::string& params) {
    std::string text = params;
    // The search goes on past the inserted line break; "a|b" becomes two lines.
    for (size_t at = text.find('|'); at != std::string::npos; at = text.find('|', at + 2))
        text.replace(at, 1, "\r\n");
    TStringList lines;
    lines.SetText(text);
    return lines;
}

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    // Resumes behind the inserted text; otherwise replacing "$" with " $" would find the same "$"
    // again and never end.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

} // namespace

int OffsetMessageNumber(int MsgNo, int Offset) {
    return MsgNo == 0 ? 0 : MsgNo + Offset;
}

void BuildMessageText(const std::string& Params, int MsgNo, std::string& Out) {
    Out.clear();
    if (MsgNo == 0) {
        Out = Params;
        return;
    }
    const TStringList lines = ParameterLines(Params);
    // Numbers without a built-in text (42 to 98, negative ones) give the missing-text message.
    if (IsOwnText(MsgNo))
        Out = LangPartOf(BuiltInMessage(0));
    else if (MsgNo >= 1 && MsgNo <= kLastBuiltIn)
        Out = LangPartOf(BuiltInMessage(MsgNo));
    else if (MsgNo > kLastBuiltIn && UseStringResources)
        Out = os::StringResource(MsgNo);
    else if (MsgNo > kLastBuiltIn)
        LoadCatalogueText(MsgNo, kMsgCatalogueLogFile, Out);

    if (Out.empty()) {
        Out = "Ошибка. Текст сообщения №" + std::to_string(MsgNo) + " отсутствует в ресурсах программы";
        // Three lines give "##$$$", which the next step spaces out to "## $ $ $".
        if (lines.Count() > 0) Out += "##" + std::string(static_cast<size_t>(lines.Count()), '$');
        ReplaceAll(Out, "$", " $");
    }
    // Once no slot is left, further lines are dropped.
    for (int i = 0; i < lines.Count(); ++i) {
        const size_t slot = Out.find('$');
        if (slot != std::string::npos) Out.replace(slot, 1, lines[i]);
    }
    ReplaceAll(Out, "$", " ");
}
