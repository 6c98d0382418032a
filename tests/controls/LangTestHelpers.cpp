/*
 * Keeps the tests of language and forms apart: the language globals are put back when a scope
 * ends, and each test gets a new form. Messages are pumped and the terminated mark is cleared on
 * both sides of a test, so one test's quit does not reach the next.
 */
#include <gtest/gtest.h>

#include "LangTestHelpers.h"

#include "ui/Application.h"

// The initialisers save the old languages before the body overwrites them.
LangScope::LangScope(ELang iface, ELang doc) : iface_(InterfaceLang), doc_(DocumentLang) {
    InterfaceLang = iface;
    DocumentLang = doc;
}

LangScope::~LangScope() {
    InterfaceLang = iface_;
    DocumentLang = doc_;
}

void FormTest::SetUp() {
    Application.ProcessMessages();
    Application.ClearTerminated();
    form = std::make_unique<TForm>(nullptr);
    form->SetCaption("Мови");
    form->SetClientSize(420, 300);
}

void FormTest::TearDown() {
    DropLaterActions();
    form.reset();
    Application.ProcessMessages();
    Application.ClearTerminated();
}

void FormTest::ShowForm() {
    form->Show();
    PumpUntilIdle();
}
