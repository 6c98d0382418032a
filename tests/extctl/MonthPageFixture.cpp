/*
 * Takes each test from a reset application to a shown form with a built page.
 */
#include "MonthPageFixture.h"

#include "UiHelpers.h"
#include "controls/DataModule.h"

void MonthPageFixture::SetUp() {
    ResetApplication();
    CreateDM_Misc();
    savedLang_ = InterfaceLang;
    // Set before MakePage, which builds the page in the current language.
    InterfaceLang = elg_Ukr;
    MakePage();
}

void MonthPageFixture::TearDown() {
    form_.reset();
    InterfaceLang = savedLang_;
    ResetApplication();
}

void MonthPageFixture::MakePage() {
    // The new form is constructed before the assignment destroys the old one.
    form_ = std::make_unique<TForm>(nullptr);
    form_->SetBounds(20, 20, 320, 320);
    page_ = new TXMonthPage(form_.get());
    page_->SetParent(form_.get());
    page_->SetBounds(10, 10, 100, 100);
    form_->Show();
    page_->BuildPage();
}
