#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "controls/drivefolder/DriveTexts.h"
#include "os/Volumes.h"
#include "ui/Types.h"

class TWinControl;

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

// The running version as "a.b.c"; sets DefaultLinkName ("ZOL5_" and the digits) and
// LegalNoticeText (the notice ending with the current year).
std::string ReadVersionInfo();

// One band of the blue background: rows Top to Top + Height in RGB(Grey, Grey, Blue).
struct TGradientBand {
    int Top;
    int Height;
    int Grey;
    int Blue;
};
// The bands of a client area of Height rows, black at the top through blue to a light blue-grey.
std::vector<TGradientBand> BlueGradientBands(int Height);
// Erases Control's background (a WM_ERASEBKGND message, the device context in WParam) with the
// blue gradient.
void PaintBlueGradient(TWinControl& Control, TMessage& Message);

// Makes an edit control centre its text.
void CentreEditText(TWinControl& Control);
