/*
 * Picks the drive to offer for the installation; the rule sees only a TDriveProbe, so it can run
 * on described drives as well as on those the system reports.
 */
#include "wizard/destination/InstallDrive.h"

#include <cctype>

#include "os/FileSystem.h"

bool HasEnoughSpace(const std::string& Path) {
    uint64_t bytes = 0;
    // The order matters: bytes is judged only after the query for it has succeeded.
    return os::DirectoryExists(Path) && os::FreeBytesAvailable(Path, bytes) && IsEnoughSpace(bytes);
}

std::string ChooseInstallDrive(const TDriveProbe& Probe) {
    // Upper case matches the letters built in the loop; without a system folder, '\0' equals none
    // of them and no drive is excluded.
    const char system =
        Probe.SystemFolder.empty()
            ? '\0'
            : static_cast<char>(std::toupper(static_cast<unsigned char>(Probe.SystemFolder[0])));
    for (int n = 0; n < 26; ++n) {
        if (!(Probe.Drives & (1u << n))) continue;
        const char letter = static_cast<char>('A' + n);
        const std::string root = std::string(1, letter) + ":\\";
        if (letter != system && Probe.Kind(root) == os::DriveKind::Fixed && Probe.HasEnoughSpace(root))
            return root;
    }
    if (Probe.SystemFolder.size() < 3) return {};
    // "C:\Windows" gives "C:\".
    const std::string systemRoot = Probe.SystemFolder.substr(0, 3);
    return Probe.HasEnoughSpace(systemRoot) ? systemRoot : std::string();
}

std::string ChooseInstallDrive() {
    TDriveProbe probe;
    probe.Drives = os::LogicalDrives();
    probe.SystemFolder = os::SystemFolder();
    probe.Kind = os::DriveKindOf;
    probe.HasEnoughSpace = [](const std::string& path) { return HasEnoughSpace(path); };
    return ChooseInstallDrive(probe);
}
