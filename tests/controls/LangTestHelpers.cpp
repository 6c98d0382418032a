#include <gtest/gtest.h>

#include "LangTestHelpers.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <thread>

#include "os/Cp1251.h"
#include "ui/Application.h"

namespace {

std::map<UINT_PTR, std::function<void()>>& Actions() {
    static std::map<UINT_PTR, std::function<void()>> actions;
    return actions;
}

void CALLBACK Fire(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    auto it = Actions().find(id);
    if (it == Actions().end()) return;
    auto action = std::move(it->second);
    Actions().erase(it);
    action();
}

// Ends a hung run with the name of the test that hung, rather than losing the output to the outer
// timeout.
std::atomic<int> ticksLeft{0};
std::string current;

class Watchdog : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& info) override {
        current = std::string(info.test_suite_name()) + "." + info.name();
        ticksLeft = 300;
    }
};

const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new Watchdog);
    std::thread([] {
        for (;;) {
            Sleep(100);
            if (ticksLeft > 0 && --ticksLeft == 0) {
                std::fprintf(stderr, "watchdog: %s hung\n", current.c_str());
                std::fflush(stderr);
                ExitProcess(3);
            }
        }
    }).detach();
    return true;
}();

} // namespace

void RunLater(std::function<void()> action) {
    UINT_PTR id = SetTimer(nullptr, 0, 1, Fire);
    Actions()[id] = std::move(action);
}

void DropLaterActions() {
    for (auto& [id, action] : Actions()) KillTimer(nullptr, id);
    Actions().clear();
}

bool PumpUntil(const std::function<bool()>& pred) {
    for (int i = 0; i < 2000; ++i) {
        if (pred()) return true;
        Application.ProcessMessages();
        Sleep(1);
    }
    return pred();
}

std::string WindowTextOf(HWND hwnd) {
    wchar_t buf[512] = {};
    GetWindowTextW(hwnd, buf, 512);
    std::wstring w(buf);
    return Utf16ToCp1251(std::u16string(w.begin(), w.end()));
}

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
    Application.ProcessMessages();
}
