/*
 * Prepares the settings of a new installation and writes them back when the form closes. The
 * constructor loads and forces them in the global CfgData, then opens the shared file and builds
 * the dictionary on it; Close stores the choices, writes the file and releases both. Release may
 * run twice, from Close and again from the destructor.
 */
#include "wizard/engine/SettingsSession.h"

#include <exception>

#include "recfile/BoibFile.h"
#include "recfile/DataChecksums.h"
#include "recfile/SettingsFile.h"
#include "recfile/WFile.h"
#include "rtl/ScopeGuard.h"
#include "structs/StructDict.h"

namespace {

constexpr uint32_t kNewInstallFlags2 = 0x41;
// The mask clears the bits 0x22770940, of which 0x20140000 are then set; all others stay as
// loaded. Flags of 0xFFFFFFFF become 0xFD9CF6BF.
constexpr uint32_t kNewInstallKeep = 0xDD88F6BF;
constexpr uint32_t kNewInstallSet = 0x20140000;
constexpr uint32_t kGroupBits = 0xF0000000;

} // namespace

void ForceNewInstallSettings(s_Cfg& cfg) {
    cfg.SetFlags2(kNewInstallFlags2);
    cfg.SetFlags((cfg.Flags() & kNewInstallKeep) | kNewInstallSet);
}

void StoreSettingsChoices(s_Cfg& cfg, const SettingsChoices& choices, TDateTime now,
                          const std::string& installRoot) {
    cfg.SetFlags2(cfg.Flags2() & ~kGroupBits);
    cfg.SetI32At(CfgOfs::SetTo19, 19);
    // A choice that is false clears nothing: it relies on ForceNewInstallSettings having cleared
    // the bit before.
    if (choices.Scaling) cfg.SetFlags(cfg.Flags() | kCfgInterfaceScaling);
    cfg.SetZoomIndex(choices.ZoomIndex);
    if (choices.FreeNumbers) cfg.SetFlags(cfg.Flags() | kCfgFreeRegNumbers);
    cfg.SetI32At(CfgOfs::SetTo5, 5);
    cfg.SetSavedAt(now);
    cfg.SetInstallRoot(installRoot);
}

SettingsSession::SettingsSession(const std::string& installRoot)
    : installRoot_(installRoot), cfgFolder_(installRoot + "\\Cfg") {
    ReadCfgFile(cfgFolder_ + "\\");
    loadedZoom_ = CfgData.ZoomIndex();
    ForceNewInstallSettings(CfgData);
    // A constructor that throws gets no destructor call, so this guard keeps the globals from
    // pointing at destroyed objects.
    const auto release = OnScopeFail([this] { Release(); });
    boib_ = WFile::Create(cfgFolder_ + "\\" + kBoibFileName);
    BoibFile = boib_.get();
    dict_ = std::make_unique<TStructDict>(*boib_);
    StructDict = dict_.get();
}

SettingsSession::~SettingsSession() {
    Release();
}

void SettingsSession::Release() {
    StructDict = nullptr;
    // The dictionary was built on the file, so it goes first.
    dict_.reset();
    BoibFile = nullptr;
    boib_.reset();
}

void SettingsSession::Close(const std::function<void()>& storeFrames, const SettingsChoices& choices,
                            TDateTime now) {
    std::exception_ptr checksumError;
    try {
        UserNsiChecksum(installRoot_ + "\\INF\\USERNSI\\user.nsi", nullptr);
    } catch (...) {
        checksumError = std::current_exception();
    }
    {
        const auto release = OnScopeExit([this] { Release(); });
        // Runs before the choices are stored, so that the fixed values and the cleared group bits
        // have the last word.
        if (storeFrames) storeFrames();
        StoreSettingsChoices(CfgData, choices, now, installRoot_);
        WriteCfgFile(cfgFolder_ + "\\cfg.zol");
        BoibFile = nullptr;
        if (boib_) boib_->Close();
    }
    if (checksumError) std::rethrow_exception(checksumError);
}
