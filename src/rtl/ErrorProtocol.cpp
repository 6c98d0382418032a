#include "rtl/ErrorProtocol.h"

#include <cstdio>

#include "os/Error.h"
#include "rtl/Exception.h"
#include "rtl/UserPrompt.h"

namespace {

// The system text less its final two characters (the CR LF that ends it); under three characters
// counts as none.
std::string TrimmedSystemText(uint32_t err) {
    std::string text = os::SystemMessage(err);
    return text.size() < 3 ? std::string() : text.substr(0, text.size() - 2);
}

} // namespace

void RaiseErrorByNumber(const std::string& params, int msgNo) {
    throw Exception(params, msgNo);
}

void RaiseWinError(const std::string& text) {
    uint32_t err = os::LastError();
    char code[16];
    std::snprintf(code, sizeof code, "%08X", static_cast<unsigned>(err));
    std::string tail = TrimmedSystemText(err) + "[Win=" + code + "]";
    os::SetLastError(err);
    throw Exception(text.empty() ? tail : text + "#(" + tail + ")", kMsgOwnText);
}

void ShowWinError(const std::string& text) {
    uint32_t err = os::LastError();
    std::string sys = err == 0 ? std::string() : TrimmedSystemText(err);
    CurrentUserPrompt().ShowErrorByNumber(sys.empty() ? text : text + "#(" + sys + ")", kMsgOwnText);
}
