/*
 * Builds and removes folder trees for the tests, imitates volume broadcasts and reads a combo
 * box's entries.
 */
#include "FolderTree.h"

#include <windows.h>

#include <dbt.h>
#include <gtest/gtest.h>

#include "Window.h"
#include "os/FileSystem.h"
#include "support/TempDir.h"

FolderTree::FolderTree(const std::string& Root, const std::vector<std::string>& Folders) : root_(Root) {
    // Clears what an interrupted run may have left.
    RemoveTree(root_);
    EXPECT_TRUE(os::ForceDirectories(root_));
    for (const std::string& f : Folders) EXPECT_TRUE(os::ForceDirectories(root_ + "\\" + f)) << f;
}

FolderTree::~FolderTree() {
    RemoveTree(root_);
}

void SendVolumeChange(void* Window, unsigned Event, char Letter, unsigned Type) {
    DEV_BROADCAST_VOLUME volume{};
    volume.dbcv_size = sizeof(volume);
    volume.dbcv_devicetype = Type;
    // Bit 0 stands for A, so 'F' gives 1 << 5, 0x20; Letter must be upper case.
    volume.dbcv_unitmask = 1u << (Letter - 'A');
    SendMessageW(static_cast<HWND>(Window), WM_DEVICECHANGE, Event, reinterpret_cast<LPARAM>(&volume));
}

std::vector<std::string> ComboItems(void* Window) {
    return driver::Window(static_cast<HWND>(Window)).Items();
}
