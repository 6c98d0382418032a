// The message box's Help button asks the application's help entry for the box's help topic.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <vector>

#include "UiHelpers.h"
#include "messages/XMsgForm.h"
#include "ui/Application.h"
#include "ui/Button.h"

namespace {

// Matches on the caption the library itself gives the button, not on a position. Returns null when
// the box has no such button, so callers assert before using it.
TButton* HelpButtonOf(TXMsgForm& Box) {
    for (int i = 0; i < Box.ControlCount(); ++i)
        if (auto* b = dynamic_cast<TButton*>(Box.Controls(i)); b && b->Caption() == MsgButtonCaption(mbHelp))
            return b;
    return nullptr;
}

class HelpButtonTest : public ::testing::Test {
protected:
    void SetUp() override { ResetApplication(); }
    void TearDown() override {
        // The handler refers to a local vector of the finished test, so it must go before anything
        // can call it again.
        Application.OnHelp = nullptr;
        Application.HelpFile.clear();
        ResetApplication();
    }
};

TEST_F(HelpButtonTest, TheClickCallsTheOnHelpHandlerWithTheBoxsContextAndLeavesTheBoxOpen) {
    struct Call {
        uint16_t command;
        intptr_t data;
    };
    std::vector<Call> calls;
    Application.OnHelp = [&](uint16_t Command, intptr_t Data, bool& CallHelp) {
        calls.push_back({Command, Data});
        CallHelp = false;
        return true;
    };
    std::unique_ptr<TXMsgForm> box = CreateXMsgDialog("Текст", 1, {mbOK, mbHelp}, 0);
    box->HelpContext = 1234;
    box->Show();
    TButton* help = HelpButtonOf(*box);
    ASSERT_NE(nullptr, help);
    // SendMessageW returns only after the click has been handled, so the recorded calls can be
    // checked without pumping messages.
    SendMessageW(help->Handle(), BM_CLICK, 0, 0);
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(HELP_CONTEXT, calls[0].command);
    EXPECT_EQ(1234, calls[0].data);
    // A button that closes the box would have set a modal result; mrNone shows that the click left
    // it open.
    EXPECT_EQ(mrNone, box->ModalResult);
}

TEST_F(HelpButtonTest, WithNeitherHandlerNorHelpFileTheClickDoesNothing) {
    // Asked directly, the help entry reports false when it has neither a handler nor a file to
    // turn to.
    EXPECT_FALSE(Application.HelpContext(7));
    std::unique_ptr<TXMsgForm> box = CreateXMsgDialog("Текст", 1, {mbOK, mbHelp}, 0);
    box->HelpContext = 7;
    box->Show();
    TButton* help = HelpButtonOf(*box);
    ASSERT_NE(nullptr, help);
    SendMessageW(help->Handle(), BM_CLICK, 0, 0);
    PumpUntilIdle();
    EXPECT_EQ(mrNone, box->ModalResult);
    EXPECT_TRUE(box->Visible());
}

} // namespace
