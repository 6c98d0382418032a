// Proves that the Windows tests run on a real Windows side: the code page of the target machines,
// no way out to the host's root, a second hard disk, and windows that take clicks.
#include <gtest/gtest.h>

#include <windows.h>

TEST(Rig, AnsiCodePageIs1251) {
    EXPECT_EQ(GetACP(), 1251u);
}

TEST(Rig, HostRootIsUnreachableAndDIsAFixedDisk) {
    EXPECT_EQ(GetDriveTypeW(L"Z:\\"), static_cast<UINT>(DRIVE_NO_ROOT_DIR));
    EXPECT_EQ(GetDriveTypeW(L"D:\\"), static_cast<UINT>(DRIVE_FIXED));
    ULARGE_INTEGER freeBytes{};
    EXPECT_TRUE(GetDiskFreeSpaceExW(L"D:\\", &freeBytes, nullptr, nullptr));
}

namespace {

int clicks = 0;

LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_COMMAND && HIWORD(wp) == BN_CLICKED && LOWORD(wp) == 42) ++clicks;
    return DefWindowProcW(hwnd, msg, wp, lp);
}

} // namespace

TEST(Rig, AButtonReceivesAClick) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = ParentProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"ZolRigParent";
    ASSERT_NE(RegisterClassW(&wc), 0);
    HWND parent = CreateWindowW(L"ZolRigParent", L"Rig", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200,
                                nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(parent, nullptr);
    HWND button = CreateWindowW(L"BUTTON", L"Далі", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 100, 30,
                                parent, reinterpret_cast<HMENU>(42), wc.hInstance, nullptr);
    ASSERT_NE(button, nullptr);
    SendMessageW(button, BM_CLICK, 0, 0);
    EXPECT_EQ(clicks, 1);
    wchar_t text[16] = {};
    GetWindowTextW(button, text, 16);
    EXPECT_EQ(std::wstring(text), L"Далі");
    DestroyWindow(parent);
}
