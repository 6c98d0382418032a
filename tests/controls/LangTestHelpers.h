#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "Place.h"
#include "UiHelpers.h"
#include "controls/Lang.h"
#include "ui/Application.h"
#include "ui/Form.h"

// Sets InterfaceLang and DocumentLang for one scope and restores them after.
class LangScope {
public:
    LangScope(ELang iface, ELang doc = elg_Ukr);
    ~LangScope();
    LangScope(const LangScope&) = delete;
    LangScope& operator=(const LangScope&) = delete;

private:
    ELang iface_, doc_;
};

// A form to place controls on, deleted at the end of the test.
class FormTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void ShowForm();
    std::unique_ptr<TForm> form;
};
