/*
 * Checks the licence text as bytes and the licence page as a live modal form. The fixture resets
 * the application and fills the wizard globals, then Run shows a new page and hands its window to
 * a lambda that reads or clicks controls from inside the modal loop. The page tests look at two
 * results: the modal result, which tells how the page ended, and WizardPage, which holds the
 * number of the page to go to.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "PageTestHelpers.h"
#include "UiHelpers.h"
#include "controls/Lang.h"
#include "os/Cp1251.h"
#include "wizard/LicencePage.h"
#include "wizard/PageIds.h"
#include "wizard/WizardGlobals.h"

using namespace page_ids;

namespace {

class LicencePage : public ::testing::Test {
protected:
    void SetUp() override {
        ResetApplication();
        InterfaceLang = elg_Ukr;
        // The tests measure from this number: it stays 3 when the action leaves the page alone and
        // is expected to be 4 after Next and 1 after Back.
        WizardPage = 3;
        WizardTitle = "Встановлення ZOL-5 (3.11.0). ";
        LegalNoticeText = "© ZOL-5, 2003-2026. Розробник: ZOL-5.";
    }
    void TearDown() override { ResetApplication(); }

    TModalResult Run(const std::function<void(HWND)>& Action) {
        TFrm_3_Lic page(nullptr);
        return ShowAndDo(page, Action);
    }
};

} // namespace

TEST(LicenceText, IsUkrainianCp1251WithCrLfLinesAndTabIndentedParagraphs) {
    const std::string text = LicenceText();
    ASSERT_FALSE(text.empty());
    EXPECT_NE(0, text.compare(0, 3, "\xEF\xBB\xBF")) << "no byte-order mark";
    EXPECT_EQ(0, text.find("ЛІЦЕНЗІЙНА УГОДА"));
    EXPECT_NE(std::string::npos, text.find("ZOL-5"));
    EXPECT_NE(std::string::npos, text.find("\r\n\t"));
    EXPECT_EQ("\r\n", text.substr(text.size() - 2));
    // Each CR and each LF must belong to a pair, so all three counts have to agree. For example,
    // "a\r\n\n" has one pair but two LFs and would fail. Stepping by 2 moves past the pair just
    // counted.
    size_t pairs = 0;
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++pairs;
    EXPECT_EQ(pairs, std::count(text.begin(), text.end(), '\n')) << "a bare LF";
    EXPECT_EQ(pairs, std::count(text.begin(), text.end(), '\r')) << "a bare CR";
    // Starts as false, so the conversion itself has to report that no character was lost.
    bool lossless = false;
    EXPECT_EQ(text, Utf16ToCp1251(Cp1251ToUtf16(text), &lossless));
    EXPECT_TRUE(lossless);
}

TEST_F(LicencePage, ShowsTheAgreementDecodedAsCp1251UnderTheTitleAndTheNotice) {
    // This action only reads, so mrAbort comes from ShowAndDo, which closes a form that was left
    // open.
    EXPECT_EQ(mrAbort, Run([](HWND form) {
                  wchar_t caption[256] = {};
                  GetWindowTextW(form, caption, 256);
                  const std::u16string title = Cp1251ToUtf16("Встановлення ZOL-5 (3.11.0). Ліцензійна угода");
                  // Copying unit by unit is enough because wchar_t is 16 bits wide on Windows, the
                  // same as char16_t.
                  EXPECT_EQ(std::wstring(title.begin(), title.end()), caption);
                  EXPECT_EQ("© ZOL-5, 2003-2026. Розробник: ZOL-5.", ControlText(form, kLegalNotice));

                  // Read back as the window holds it: the agreement's letters, whatever the system's code
                  // page.
                  const std::u16string expected = Cp1251ToUtf16(LicenceText());
                  EXPECT_EQ(std::wstring(expected.begin(), expected.end()), ControlTextW(form, kLicenceMemo));
                  EXPECT_NE(std::wstring::npos, ControlTextW(form, kLicenceMemo).find(L"\x0406")); // І
                  const LONG style = GetWindowLongW(FindControlById(form, kLicenceMemo), GWL_STYLE);
                  EXPECT_TRUE(style & ES_READONLY);
                  EXPECT_TRUE(style & WS_VSCROLL);

                  EXPECT_EQ("Назад", ControlText(form, kLicenceBack));
                  EXPECT_EQ("Прийняти ліцензійну угоду", ControlText(form, kAgreeCheck));
                  EXPECT_EQ("Далi", ControlText(form, kLicenceNext)) << "the stock caption, with a Latin i";
              }));
    EXPECT_EQ(3, WizardPage);
}

TEST_F(LicencePage, NextFollowsTheCheckBoxAndLeadsToTheDestinationPage) {
    EXPECT_EQ(mrOk, Run([](HWND form) {
                  const bool states[] = {false, true, false, true};
                  EXPECT_EQ(BST_UNCHECKED,
                            SendMessageW(FindControlById(form, kAgreeCheck), BM_GETCHECK, 0, 0));
                  for (size_t click = 0; click < std::size(states); ++click) {
                      SCOPED_TRACE(click);
                      EXPECT_EQ(states[click], ControlEnabled(form, kLicenceNext));
                      ClickControl(form, kAgreeCheck);
                  }
                  ClickControl(form, kLicenceNext);
              }));
    EXPECT_EQ(4, WizardPage);
}

TEST_F(LicencePage, BackReturnsToTheWelcomePage) {
    // The check box is left untouched here, so going back must not depend on accepting the
    // agreement.
    EXPECT_EQ(mrOk, Run([](HWND form) { ClickControl(form, kLicenceBack); }));
    EXPECT_EQ(1, WizardPage);
}
