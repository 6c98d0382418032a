/*
 * Drives a button bar inside a form through saving, discarding, applying, refreshing and closing.
 * The fixture's handlers count checks and saves and answer from its fields, and the recording
 * prompt answers questions in the user's place. Tests of closing go through RunModal, which queues
 * an action, enters the modal loop and returns the form's result; the others use the bar directly
 * or on a form shown without a modal loop. A save that closes the form passes first the form's own
 * close question, then the check, then the save handler.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "LangTestHelpers.h"
#include "controls/ZBtnPanel.h"
#include "controls/ZButton.h"
#include "support/RecordingPrompt.h"

namespace {

// A modal data dialog with a bar; the test acts from inside its loop.
class ZBtnPanelTest : public FormTest {
protected:
    LangScope lang{elg_Ukr};
    // Questions end up in shown and are answered from answers, so no message box blocks the run.
    RecordingPrompt prompt;
    TZBtnPanel* bar = nullptr;
    int saves = 0, checks = 0;
    // The handlers read these two fields when they are called, so a test can set them after SetUp.
    bool checkPasses = true;
    bool dataChanged = false;

    void SetUp() override {
        FormTest::SetUp();
        form->SetClientSize(400, 200);
        bar = new TZBtnPanel(form.get());
        bar->SetParent(form.get());
        bar->OnCheckData = [this](TObject*) {
            ++checks;
            return checkPasses;
        };
        bar->OnSaveData = [this](TObject*, bool&) { ++saves; };
        bar->OnCheckChange = [this](TObject*) { return dataChanged; };
    }
    // Runs the dialog modally and does action inside it; when the form is still open a moment
    // later, after() runs and the form is ended with mrAbort.
    TModalResult RunModal(std::function<void()> action, std::function<void()> after = {}) {
        // Actions left from an earlier run must not fire in this one. RunModal may be called
        // several times in a test.
        DropLaterActions();
        // ShowModal returns only when the form is closed, so the action has to be queued before it
        // and run from the loop's own messages.
        Later([this, action, after] {
            WaitFor([this] { return form->Visible(); });
            action();
            Later([this, after] {
                // The action closed the form, so its result is already set and must not be
                // replaced by mrAbort.
                if (!form->Visible()) return;
                if (after) after();
                // Without this a form that stayed open would hang the test. The value also tells
                // the caller that nothing else ended the dialog.
                form->ModalResult = mrAbort;
            });
        });
        return form->ShowModal();
    }
    void Click(TZButton* b) { SendMessageW(b->Handle(), BM_CLICK, 0, 0); }
};

TEST_F(ZBtnPanelTest, DefaultButtonsAndLayout) {
    EXPECT_EQ(bar->Kind(), ZBtnPanSet(EZBtnPan_SaveN) | ZBtnPanSet(EZBtnPan_SaveY));
    ASSERT_NE(bar->SaveButton(), nullptr);
    ASSERT_NE(bar->NotSaveButton(), nullptr);
    EXPECT_EQ(bar->ApplyButton(), nullptr);
    EXPECT_EQ(bar->FreshButton(), nullptr);
    EXPECT_EQ(bar->Height(), 43);
    EXPECT_EQ(bar->Align(), alBottom);
    EXPECT_EQ(bar->SaveButton()->DefText(), EZBtnPDT_Save);
    EXPECT_EQ(bar->SaveButton()->Caption(), "Зберегти");
    EXPECT_EQ(bar->SaveButton()->Tag, 1);
    EXPECT_EQ(bar->NotSaveButton()->DefText(), EZBtnPDT_NotSave);
    EXPECT_EQ(bar->NotSaveButton()->Tag, 2);
    EXPECT_EQ(bar->SaveButton()->Width(), 86);
    EXPECT_EQ(bar->NotSaveButton()->Width(), 96);

    ShowForm();
    bar->Loaded();
    EXPECT_EQ(bar->SaveButton()->Left(), 8);
    // The last button ends at the right margin, here at 400 - 8 - 96 = 296.
    EXPECT_EQ(bar->NotSaveButton()->Left(), 400 - 8 - 96);
    EXPECT_EQ(bar->SaveButton()->Top(), 9);
}

TEST_F(ZBtnPanelTest, KindCreatesAndDeletesButtonsAndOrdersThem) {
    bar->SetKind(ZBtnPanSet(EZBtnPan_Apply));
    EXPECT_EQ(bar->SaveButton(), nullptr);
    EXPECT_EQ(bar->NotSaveButton(), nullptr);
    ASSERT_NE(bar->ApplyButton(), nullptr);
    // SetKind takes the whole set, so buttons missing from it are deleted, not hidden: one child
    // is left of the former two.
    EXPECT_EQ(bar->ControlCount(), 1);
    EXPECT_EQ(bar->ApplyButton()->DefText(), EZBtnPDT_Apply);

    bar->SetKind(ZBtnPanSet(EZBtnPan_SaveN) | ZBtnPanSet(EZBtnPan_SaveY) | ZBtnPanSet(EZBtnPan_Fresh) |
                 ZBtnPanSet(EZBtnPan_Apply));
    ShowForm();
    bar->Loaded();
    // save, refresh, apply, do not save.
    int gap = (400 - (86 + 96 * 3) - 16) / 3;
    // The gap is 10 / 3 = 3 in whole pixels, which gives the lefts 8, 97, 196 and 295. The rest of
    // the division stays at the right end.
    EXPECT_EQ(bar->SaveButton()->Left(), 8);
    EXPECT_EQ(bar->FreshButton()->Left(), 8 + 86 + gap);
    EXPECT_EQ(bar->ApplyButton()->Left(), 8 + 86 + 96 + 2 * gap);
    EXPECT_EQ(bar->NotSaveButton()->Left(), 8 + 86 + 2 * 96 + 3 * gap);
}

TEST_F(ZBtnPanelTest, DeletingTheFocusedButtonLeavesNoTraceInTheForm) {
    ShowForm();
    bar->SaveButton()->SetFocus();
    ASSERT_TRUE(WaitForFocus(bar->SaveButton()->Handle()));
    ASSERT_EQ(form->ActiveControl(), bar->SaveButton());
    // The set without EZBtnPan_SaveY deletes the button that has the focus. The form must then
    // drop it both as active control and from the tab order, or it would keep a pointer to a
    // destroyed control.
    bar->SetKind(ZBtnPanSet(EZBtnPan_SaveN));
    std::vector<TWinControl*> tabs;
    form->GetTabOrderList(tabs);
    EXPECT_EQ(tabs, (std::vector<TWinControl*>{bar, bar->NotSaveButton()}));
    // The focus went elsewhere (or nowhere), never to the deleted button.
    TWinControl* active = form->ActiveControl();
    EXPECT_TRUE(active == nullptr || active == bar || active == bar->NotSaveButton());
    bar->NotSaveButton()->SetFocus();
    EXPECT_TRUE(WaitForFocus(bar->NotSaveButton()->Handle()));
    EXPECT_EQ(form->ActiveControl(), bar->NotSaveButton());
}

TEST_F(ZBtnPanelTest, TheBarKeepsTheWidthItsButtonsNeed) {
    bar->SetKind(ZBtnPanSet(EZBtnPan_SaveN) | ZBtnPanSet(EZBtnPan_SaveY) | ZBtnPanSet(EZBtnPan_Fresh) |
                 ZBtnPanSet(EZBtnPan_Apply));
    // The sum is 398, so a width of 397 is refused and 398 accepted.
    int needed = 86 + 3 * 96 + 2 * 4 + 16;
    EXPECT_FALSE(bar->CanResize(needed - 1, 43));
    EXPECT_TRUE(bar->CanResize(needed, 43));
    form->SetClientSize(300, 200);
    ShowForm();
    // The form asks for 300, but the bar keeps at least 398. Once the form is wider than that, the
    // bar follows it again.
    EXPECT_GE(bar->Width(), needed);
    form->SetClientSize(500, 200);
    Application.ProcessMessages();
    EXPECT_EQ(bar->Width(), 500);
}

TEST_F(ZBtnPanelTest, SaveButtonChecksSavesAndCloses) {
    // The close that follows the button must not run the check or the save a second time, hence
    // the exact counts.
    EXPECT_EQ(RunModal([this] { Click(bar->SaveButton()); }), mrOk);
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(bar->Saved());
}

TEST_F(ZBtnPanelTest, AFailedCheckKeepsTheFormOpen) {
    checkPasses = false;
    bool stayed = false;
    // The second function looks at the form before RunModal sets mrAbort, so mrNone here proves
    // that the click itself left no result.
    EXPECT_EQ(RunModal([this] { Click(bar->SaveButton()); },
                       [this, &stayed] { stayed = form->Visible() && form->ModalResult == mrNone; }),
              mrAbort);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(saves, 0);
}

TEST_F(ZBtnPanelTest, NotSaveClosesWithoutAQuestion) {
    // The data counts as changed, so a missing question is due to the button and not to unchanged
    // data.
    dataChanged = true;
    EXPECT_EQ(RunModal([this] { Click(bar->NotSaveButton()); }), mrCancel);
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_EQ(saves, 0);
}

TEST_F(ZBtnPanelTest, TheCloseBoxWithChangesAsksOnce) {
    dataChanged = true;
    struct Case {
        bool yes;
        TModalResult result;
        int saves;
    };
    // Answering no discards the changes and gives mrCancel. Answering yes saves once and gives
    // mrOk, just as the save button does.
    for (Case c : {Case{false, mrCancel, 0}, Case{true, mrOk, 1}}) {
        SCOPED_TRACE(c.yes);
        // The same form, prompt and counter serve both cases, so the traces of the first are
        // cleared before the second.
        prompt.shown.clear();
        prompt.answers = {c.yes};
        saves = 0;
        EXPECT_EQ(RunModal([this] { SendMessageW(form->Handle(), WM_CLOSE, 0, 0); }), c.result);
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0].Kind, "question");
        EXPECT_EQ(prompt.shown[0].MsgNo, 6);
        EXPECT_EQ(saves, c.saves);
    }
}

TEST_F(ZBtnPanelTest, OnOutSelAnswersInPlaceOfTheQuestion) {
    dataChanged = true;
    int asked = 0;
    // The handler's true stands for the answer yes: the bar saves and the form ends with mrOk,
    // while the prompt stays unused.
    bar->OnOutSel = [&](TObject*) {
        ++asked;
        return true;
    };
    EXPECT_EQ(RunModal([this] { form->Close(); }), mrOk);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_EQ(saves, 1);
}

TEST_F(ZBtnPanelTest, TheFormsOwnCloseQuestionRunsFirst) {
    // A new form is needed so that its own OnCloseQuery is in place before a bar is created on it.
    // The bar made in SetUp belonged to the old form, so the pointer has to be set anew.
    form.reset(new TForm(nullptr));
    std::vector<std::string> log;
    bool allow = true;
    form->OnCloseQuery = [&](TObject*, bool& CanClose) {
        log.push_back("form");
        CanClose = allow;
    };
    bar = new TZBtnPanel(form.get());
    bar->SetParent(form.get());
    bar->OnCheckData = [&](TObject*) {
        log.push_back("check");
        return true;
    };
    EXPECT_EQ(RunModal([this] { Click(bar->SaveButton()); }), mrOk);
    EXPECT_EQ(log, (std::vector<std::string>{"form", "check"}));

    // A veto of the form's own question stops the bar's checks.
    log.clear();
    allow = false;
    // The form is asked twice: the click is vetoed, then ending with mrAbort asks again. Setting
    // allow to true in between lets the loop end, and no check runs for either.
    EXPECT_EQ(RunModal([this] { Click(bar->SaveButton()); }, [&] { allow = true; }), mrAbort);
    EXPECT_EQ(log, (std::vector<std::string>{"form", "form"}));
}

TEST_F(ZBtnPanelTest, ApplyAndRefreshRunTheProtocol) {
    bar->SetKind(ZBtnPanSet(EZBtnPan_Apply) | ZBtnPanSet(EZBtnPan_Fresh));
    int loads = 0;
    bar->OnLoadData = [&](TObject*) { ++loads; };
    ShowForm();
    bar->SetChanged(true);
    // Refreshing loads the data and takes back the changed mark without a check, which is why the
    // count of checks is still 1 after the apply below.
    Click(bar->FreshButton());
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(bar->IsChanged());
    Click(bar->ApplyButton());
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(saves, 1);
    checkPasses = false;
    // A failed check stops the apply before the save handler, so the count of saves stays at 1.
    Click(bar->ApplyButton());
    EXPECT_EQ(saves, 1);
}

TEST_F(ZBtnPanelTest, InitAndSavedProperties) {
    int inits = 0;
    bar->OnInitData = [&](TObject*) { ++inits; };
    bar->SetInitialised(true);
    // Setting the property again does nothing while it is already true. Only after
    // ResetInitialised does OnInitData run once more.
    bar->SetInitialised(true);
    EXPECT_EQ(inits, 1);
    bar->ResetInitialised();
    bar->SetInitialised(true);
    EXPECT_EQ(inits, 2);

    bar->OnSaveData = [this](TObject*, bool& bRet) {
        ++saves;
        // Through this flag the handler reports a failed save, and Saved then stays false although
        // true was set.
        bRet = false;
    };
    bar->SetSaved(true);
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(bar->Saved());
    // This handler leaves the flag as it got it, which counts as success.
    bar->OnSaveData = [this](TObject*, bool&) { ++saves; };
    bar->SetSaved(true);
    EXPECT_TRUE(bar->Saved());
    bar->SetSaved(false);
    EXPECT_FALSE(bar->Saved());
}

} // namespace
