#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "controls/Lang.h"
#include "extctl/XMonthPage.h"
#include "ui/Form.h"

// A month page of 100 by 100 on a shown form, the interface in Ukrainian; the language and the
// application are put back after each test.
class MonthPageFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A new form and page in place of the old ones, in the interface language of the moment.
    void MakePage();

    std::unique_ptr<TForm> form_;
    TXMonthPage* page_ = nullptr;

private:
    ELang savedLang_ = elg_Ukr;
};
