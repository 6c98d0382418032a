/*
 * Does the groundwork behind the pages: it picks an install drive, builds the version texts and
 * paints the background. The drive rule looks only at a TDriveProbe, which the overload without
 * parameters fills from the system. ReadVersionInfo returns one text and leaves two more in the
 * globals, so it has to run before those are shown. The gradient is first computed as plain bands
 * and then painted from them.
 */
#include "wizard/WizardHelpers.h"

#include <windows.h>

#include <cctype>
#include <memory>
#include <type_traits>

#include "os/Clock.h"
#include "os/FileSystem.h"
#include "ui/WinControl.h"
#include "util/Version.h"
#include "wizard/WizardGlobals.h"

namespace {

// The opening of the legal notice; the current year completes its range.
const char* const LegalNoticeOpening = "© ZOL-5, 2003-";

// Lets unique_ptr release each band's brush at the end of its loop pass, so repeated repainting
// does not pile up GDI handles.
struct BrushDeleter {
    void operator()(HBRUSH b) const { DeleteObject(b); }
};

} // namespace

bool HasEnoughSpace(const std::string& Path) {
    uint64_t bytes = 0;
    return os::DirectoryExists(Path) && os::FreeBytesAvailable(Path, bytes) && IsEnoughSpace(bytes);
}

std::string ChooseInstallDrive(const TDriveProbe& Probe) {
    const char system =
        Probe.SystemFolder.empty()
            ? '\0'
            : static_cast<char>(std::toupper(static_cast<unsigned char>(Probe.SystemFolder[0])));
    // With Drives = 1101 in binary and the system on C:, A: is tried first, B: is absent, C: is
    // passed over, and D: is taken if it is fixed and has room.
    for (int n = 0; n < 26; ++n) {
        if (!(Probe.Drives & (1u << n))) continue;
        const char letter = static_cast<char>('A' + n);
        const std::string root = std::string(1, letter) + ":\\";
        if (letter != system && Probe.Kind(root) == os::DriveKind::Fixed && Probe.HasEnoughSpace(root))
            return root;
    }
    if (Probe.SystemFolder.size() < 3) return {};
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

std::string ReadVersionInfo() {
    const VersionNumbers& v = RunningVersion();
    DefaultLinkName = "ZOL5_" + RunningVersionDigits();
    LegalNoticeText = LegalNoticeOpening + std::to_string(os::LocalNow().Year);
    return std::to_string(v.a) + "." + std::to_string(v.b) + "." + std::to_string(v.c);
}

std::vector<TGradientBand> BlueGradientBands(int Height) {
    std::vector<TGradientBand> bands;
    if (Height <= 0) return bands;
    // From 510 rows up the bands thicken with the height. 600 rows give band 2 and scale 2, so row
    // 300 gets blue 199; from row 384 blue stays at 255 and grey climbs by 2 a band.
    const int band = Height > 509 ? Height / 255 : 2;
    const double scale = Height > 509 ? band : 255.0 / Height / 3;
    int grey = 0;
    for (int y = 0; y < Height; y += band) {
        const auto v = static_cast<int>(y / scale * 1.333);
        int blue = v;
        if (v >= 255) {
            blue = 255;
            grey += band;
            // RGB keeps one byte per colour, where 256 would wrap to 0.
            if (grey >= 256) grey = 255;
        }
        bands.push_back({y, band, grey, blue});
    }
    return bands;
}

void PaintBlueGradient(TWinControl& Control, TMessage& Message) {
    HDC dc = reinterpret_cast<HDC>(Message.WParam);
    const int width = Control.ClientWidth();
    for (const TGradientBand& b : BlueGradientBands(Control.ClientHeight())) {
        std::unique_ptr<std::remove_pointer_t<HBRUSH>, BrushDeleter> brush(
            CreateSolidBrush(RGB(b.Grey, b.Grey, b.Blue)));
        RECT r{0, b.Top, width, b.Top + b.Height};
        FillRect(dc, &r, brush.get());
    }
    // A nonzero result tells Windows that the background is already erased.
    Message.Result = 1;
}

void CentreEditText(TWinControl& Control) {
    HWND h = Control.Handle();
    const LONG_PTR style = GetWindowLongPtrW(h, GWL_STYLE);
    // The two low style bits hold the alignment, so the old value is cleared before ES_CENTER goes
    // in; a right-aligned edit (2) would otherwise end up with 3.
    SetWindowLongPtrW(h, GWL_STYLE, (style & ~LONG_PTR(3)) | ES_CENTER);
}
