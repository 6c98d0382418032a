#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "os/Volumes.h"

// The free space an installation needs.
constexpr uint64_t MinInstallSpace = 1073741824;
constexpr bool IsEnoughSpace(uint64_t FreeBytes) {
    return FreeBytes >= MinInstallSpace;
}
// Path is an existing folder whose volume has MinInstallSpace free for the user.
bool HasEnoughSpace(const std::string& Path);

// What the choice of the install drive looks at.
struct TDriveProbe {
    uint32_t Drives = 0; // bit n: drive 'A' + n
    std::string SystemFolder;
    std::function<os::DriveKind(const std::string& Root)> Kind;
    std::function<bool(const std::string& Path)> HasEnoughSpace;
};
// The first fixed drive other than the system's with room, else the system drive when it has
// room, else "". Roots end with a backslash.
std::string ChooseInstallDrive(const TDriveProbe& Probe);
std::string ChooseInstallDrive();
