/*
 * Checks how errors travel as exceptions that carry a message number in HelpContext and parameters
 * in Message. RaiseWinError appends the system text and the code of the last error under number
 * 99, while ShowWinError displays the same text without the code.
 */
#include <gtest/gtest.h>

#include "os/Error.h"
#include "rtl/ErrorProtocol.h"
#include "rtl/Exception.h"
#include "support/RecordingPrompt.h"

namespace {

// Sets the last error right before the raise, since calls in between could overwrite it, and hands
// the caught exception back for inspection. The code after the handler runs only if nothing was
// raised.
Exception CaughtWinError(const std::string& text, uint32_t lastError) {
    os::SetLastError(lastError);
    try {
        RaiseWinError(text);
    } catch (const Exception& e) {
        EXPECT_EQ(os::LastError(), lastError) << "the last error is kept";
        return e;
    }
    ADD_FAILURE() << "RaiseWinError returned";
    return Exception("");
}

bool EndsWith(const std::string& s, const std::string& tail) {
    // The size check comes first because the subtraction would wrap around for a shorter string.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

TEST(RaiseErrorByNumber, CarriesParametersAndNumberUnchanged) {
    try {
        RaiseErrorByNumber("a|b", 40);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.HelpContext, 40);
        EXPECT_EQ(e.Message, "a|b");
    }
}

TEST(RaiseWinError, WithTextWrapsTheSystemTextAndCodeInParentheses) {
    Exception e = CaughtWinError("C:\\ZOL5\\CFG\\cfg.zol", os::kErrorFileNotFound);
    EXPECT_EQ(e.HelpContext, 99);
    const std::string head = "C:\\ZOL5\\CFG\\cfg.zol#(";
    ASSERT_EQ(e.Message.compare(0, head.size(), head), 0) << e.Message;
    ASSERT_TRUE(EndsWith(e.Message, "[Win=00000002])")) << e.Message;
    // The tail "[Win=00000002])" has 15 characters, so what remains between it and the head is the
    // system text alone.
    std::string sys = e.Message.substr(head.size(), e.Message.size() - head.size() - 15);
    EXPECT_FALSE(sys.empty());
    EXPECT_FALSE(EndsWith(sys, "\r\n")) << "the closing CR LF is cut";
}

TEST(RaiseWinError, WithoutTextGivesTheBareTail) {
    Exception e = CaughtWinError("", os::kErrorAccessDenied);
    EXPECT_EQ(e.HelpContext, 99);
    EXPECT_TRUE(EndsWith(e.Message, "[Win=00000005]")) << e.Message;
    EXPECT_EQ(e.Message.find("#("), std::string::npos);
    EXPECT_NE(e.Message.back(), ')');
    EXPECT_GT(e.Message.size(), 14u) << "the system text stands before the code";
}

// An unknown code yields no system text, but it is still padded to eight hex digits: ABCDEF
// becomes 00ABCDEF.
TEST(RaiseWinError, CodesWithoutSystemTextStillCarryAllEightDigits) {
    EXPECT_EQ(CaughtWinError("", 0x12345678).Message, "[Win=12345678]");
    EXPECT_EQ(CaughtWinError("f", 0xABCDEF).Message, "f#([Win=00ABCDEF])");
    Exception zero = CaughtWinError("", 0);
    EXPECT_TRUE(EndsWith(zero.Message, "[Win=00000000]")) << zero.Message;
}

TEST(ShowWinError, ShowsTextAndSystemTextWithoutTheCode) {
    RecordingPrompt prompt;
    os::SetLastError(0);
    ShowWinError("name");
    os::SetLastError(0x12345678);
    ShowWinError("other");
    os::SetLastError(os::kErrorAccessDenied);
    ShowWinError("file");
    // Error 0 and an unknown code leave the caller's text bare; access denied adds the system text
    // in parentheses.
    ASSERT_EQ(prompt.shown.size(), 3u);
    EXPECT_EQ(prompt.shown[0].Params, "name");
    EXPECT_EQ(prompt.shown[1].Params, "other");
    const auto& third = prompt.shown[2];
    EXPECT_EQ(third.Kind, "error");
    EXPECT_EQ(third.MsgNo, 99);
    EXPECT_EQ(third.Params.rfind("file#(", 0), 0u) << third.Params;
    EXPECT_EQ(third.Params.back(), ')');
    EXPECT_EQ(third.Params.find("[Win="), std::string::npos);
}
