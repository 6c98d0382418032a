#pragma once

#include <array>
#include <cstdint>
#include <string>

// The package's settings: a fixed block of fields, stored byte for byte, followed by ten strings.
// Fields live in the block at fixed offsets (several unaligned), little-endian, and are read and
// written only through the accessors below; bytes without a name keep whatever they hold.

// The one table of field offsets within the block.
namespace CfgOfs {
constexpr int Flags = 0x00;          // uint32
constexpr int ClearedOnRead = 0x12;  // uint8, no meaning
constexpr int MsgLang = 0x13;        // uint8
constexpr int Flags2 = 0x14;         // uint32
constexpr int AdmPeriodMs = 0x18;    // uint32
constexpr int AdmPeriod = 0x1C;      // float64
constexpr int SavedAt = 0x32;        // float64
constexpr int UserNsiSum = 0x5F;     // uint32
constexpr int UserNsiCarries = 0x63; // uint32
constexpr int ZoomIndex = 0x9D;      // int32
constexpr int SetTo19 = 0xB7;        // int32, 19 after the settings form
constexpr int SetTo5 = 0xE4;         // int32, 5 after the settings form
constexpr int LineColors = 0x55C;    // uint32[LineKinds]
constexpr int LineColorOn = 0x5B8;   // uint8[LineKinds]
} // namespace CfgOfs

// Bits of s_Cfg.Flags.
constexpr uint32_t kCfgInterfaceScaling = 0x800;
constexpr uint32_t kCfgFreeRegNumbers = 0x20000;
constexpr uint32_t kCfgPeriodicSaving = 0x40000;

struct s_Cfg {
    static constexpr int BlockSize = 1492;
    static constexpr int StringCount = 10;
    // The kinds of lines of a local estimate that have a colour.
    static constexpr int LineKinds = 15;
    static constexpr int InstallRootString = 8;

    // Every byte 0, every string empty.
    std::array<uint8_t, BlockSize> Block{};
    std::array<std::string, StringCount> Strings;

    uint32_t Flags() const { return U32At(CfgOfs::Flags); }
    void SetFlags(uint32_t v) { SetU32At(CfgOfs::Flags, v); }
    uint8_t MsgLang() const { return U8At(CfgOfs::MsgLang); }
    void SetMsgLang(uint8_t v) { SetU8At(CfgOfs::MsgLang, v); }
    uint32_t Flags2() const { return U32At(CfgOfs::Flags2); }
    void SetFlags2(uint32_t v) { SetU32At(CfgOfs::Flags2, v); }
    uint32_t AdmPeriodMs() const { return U32At(CfgOfs::AdmPeriodMs); }
    void SetAdmPeriodMs(uint32_t v) { SetU32At(CfgOfs::AdmPeriodMs, v); }
    double AdmPeriod() const { return DoubleAt(CfgOfs::AdmPeriod); }
    void SetAdmPeriod(double v) { SetDoubleAt(CfgOfs::AdmPeriod, v); }
    double SavedAt() const { return DoubleAt(CfgOfs::SavedAt); }
    void SetSavedAt(double v) { SetDoubleAt(CfgOfs::SavedAt, v); }
    uint32_t UserNsiSum() const { return U32At(CfgOfs::UserNsiSum); }
    void SetUserNsiSum(uint32_t v) { SetU32At(CfgOfs::UserNsiSum, v); }
    uint32_t UserNsiCarries() const { return U32At(CfgOfs::UserNsiCarries); }
    void SetUserNsiCarries(uint32_t v) { SetU32At(CfgOfs::UserNsiCarries, v); }
    int32_t ZoomIndex() const { return I32At(CfgOfs::ZoomIndex); }
    void SetZoomIndex(int32_t v) { SetI32At(CfgOfs::ZoomIndex, v); }
    // Kind 0 .. LineKinds - 1; any other raises.
    uint32_t LineColors(int kind) const;
    void SetLineColors(int kind, uint32_t v);
    uint8_t LineColorOn(int kind) const;
    void SetLineColorOn(int kind, uint8_t v);

    const std::string& InstallRoot() const { return Strings[InstallRootString]; }
    void SetInstallRoot(const std::string& v) { Strings[InstallRootString] = v; }

    // Raw little-endian access at an offset of the block; a field reaching outside it raises.
    uint8_t U8At(int offset) const;
    void SetU8At(int offset, uint8_t v);
    uint32_t U32At(int offset) const;
    void SetU32At(int offset, uint32_t v);
    int32_t I32At(int offset) const { return static_cast<int32_t>(U32At(offset)); }
    void SetI32At(int offset, int32_t v) { SetU32At(offset, static_cast<uint32_t>(v)); }
    double DoubleAt(int offset) const;
    void SetDoubleAt(int offset, double v);

    // Zero-fills the record again.
    void Clear();
};

// The settings of the running program, empty until a settings file is read.
extern s_Cfg CfgData;
