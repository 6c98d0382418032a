#pragma once

#include <functional>
#include <memory>
#include <string>

#include "recfile/Settings.h"
#include "rtl/DateTime.h"

class WFile;
class TStructDict;

// What the user chose on the settings form besides the flags.
struct SettingsChoices {
    bool Scaling = true;
    bool FreeNumbers = false;
    int ZoomIndex = 2;
};

// The settings a new installation starts with, forced when "cfg.zol" is loaded: Flags2 becomes 0x41;
// in Flags scaling and free number choice are cleared (only the user's choices set them again) and
// update checks, periodic saving and bit 0x20000000 are set.
void ForceNewInstallSettings(s_Cfg& cfg);

// The user's choices and the installation's fixed values, stored when the form closes: group bits
// 28-31 of Flags2 cleared, 19 at 0xB7, 5 at 0xE4, scaling and free numbers as chosen, the zoom, the
// time of saving and the installation root.
void StoreSettingsChoices(s_Cfg& cfg, const SettingsChoices& choices, TDateTime now,
                          const std::string& installRoot);

// The settings form's hold on a new installation: "cfg.zol" loaded into CfgData and forced, the
// shared "boib.zol" open as BoibFile and the structure dictionary loaded from it. Both globals are
// set for the session's life and null again after it, on every path.
class SettingsSession {
public:
    explicit SettingsSession(const std::string& installRoot);
    ~SettingsSession();
    SettingsSession(const SettingsSession&) = delete;
    SettingsSession& operator=(const SettingsSession&) = delete;

    const std::string& CfgFolder() const { return cfgFolder_; }
    // The zoom that the loaded file holds.
    int LoadedZoomIndex() const { return loadedZoom_; }

    // Records the "user.nsi" checksum, lets storeFrames put the flags and colours into CfgData,
    // stores the choices and writes "cfg.zol"; then releases "boib.zol" and the dictionary. A
    // checksum that cannot be computed does not keep the settings from being written: its error is
    // raised after the file has been written.
    void Close(const std::function<void()>& storeFrames, const SettingsChoices& choices, TDateTime now);

private:
    void Release();

    std::string installRoot_;
    std::string cfgFolder_;
    int loadedZoom_ = 0;
    std::unique_ptr<WFile> boib_;
    std::unique_ptr<TStructDict> dict_;
};
