/*
 * Writes a small installation tree: folders first, then the settings, the classifiers, the
 * program, and the reference and data files. Record files go through CompoundFile or SimpleFile,
 * plain ones through WriteText. The settings pass through the global CfgData, so whatever it held
 * before the call is lost.
 */
#include "DemoTree.h"

#include "BoibBuilder.h"
#include <string>

#include "os/File.h"
#include "os/FileSystem.h"
#include "recfile/FileServices.h"
#include "recfile/Settings.h"
#include "recfile/SettingsFile.h"
#include "recfile/WFile.h"
#include "rtl/DateTime.h"
#include "rtl/ErrorProtocol.h"
#include "wizard/engine/PackageFormat.h"

namespace {

// Close is checked as well, since a write can fail as late as that; a failure of any of the three
// steps raises an error naming the path.
void WriteText(const std::string& path, const std::string& text) {
    os::File f;
    if (!f.Open(path, os::Access::Write, os::Share::None, os::Disposition::CreateAlways) ||
        !f.Write(text.data(), static_cast<uint32_t>(text.size())) || !f.Close())
        RaiseWinError(path);
}

void AppendText(WFile& file, int8_t type, const std::string& text) {
    // The length is stored in 16 bits, so a text must stay below 65536 bytes.
    file.AppendRec(type, static_cast<uint16_t>(text.size()), text.data());
}

// A compound record file whose logical file i holds records made by fill(i).
template <typename Fill>
void CompoundFile(const std::string& path, int count, Fill fill) {
    os::DiscardFile(path);
    CreateCompoundFile(path, count, nullptr);
    auto file = WFile::Create(path);
    for (int i = 0; i < count; ++i) {
        // Each logical file is opened and closed even when fill appends nothing to it.
        file->OpenLogFileWrite(i);
        fill(*file, i);
        file->CloseLogFile(i, true);
    }
    file->Close();
}

void SimpleFile(const std::string& path, int records, const std::string& what) {
    auto file = WFile::CreateMode(path, 6);
    for (int i = 1; i <= records; ++i) AppendText(*file, 1, what + " " + std::to_string(i));
    file->Close();
}

} // namespace

void FillDemoSettings(s_Cfg& cfg) {
    cfg.Clear();
    cfg.SetFlags(0x04200801);  // 1.1, 2.1, 3.2 and scaling
    cfg.SetFlags2(0x30000004); // groups 1 and 2 expanded, 2.5
    cfg.SetMsgLang(1);
    cfg.SetAdmPeriodMs(30 * 60 * 1000);
    // The same half hour as the 1,800,000 ms above, as a time value.
    cfg.SetAdmPeriod(EncodeTime(0, 30, 0, 0));
    cfg.SetSavedAt(EncodeDate(2025, 1, 15) + EncodeTime(10, 0, 0, 0));
    cfg.SetZoomIndex(2);
    // Every line kind gets the base colour first; the loop over used then replaces it for three
    // kinds, so the order matters.
    for (int i = 0; i < s_Cfg::LineKinds; ++i) cfg.SetLineColors(i, 0x8000000F);
    const struct {
        int kind;
        uint32_t colour;
    } used[] = {{1, 0x00C0FFC0}, {3, 0x00FFE0C0}, {11, 0x00C0E0FF}};
    for (const auto& u : used) {
        cfg.SetLineColors(u.kind, u.colour);
        cfg.SetLineColorOn(u.kind, 1);
    }
    // Settings of the program that the setup leaves as they are.
    for (int at = 0x100; at < 0x110; ++at) cfg.SetU8At(at, static_cast<uint8_t>(at));
    cfg.Strings[0] = "ZOL-5";
    cfg.Strings[1] = "Кошторис";
    cfg.SetInstallRoot("E:\\ZOL5");
}

void MakeDemoTree(const std::string& tree, const std::string& zolExe) {
    // A folder that cannot be made fails the first file written into it, with that file's name.
    for (const char* top : {"\\Cfg", "\\Doc", "\\Exe"}) static_cast<void>(os::ForceDirectories(tree + top));
    for (int i = 0; i < kInfFolderCount; ++i)
        static_cast<void>(os::ForceDirectories(tree + "\\INF" + InfFolderTable[i]));

    const std::string cfg = tree + "\\Cfg\\cfg.zol";
    WriteText(cfg, ""); // the settings are written into an existing file
    FillDemoSettings(CfgData);
    WriteCfgFile(cfg);
    // Empties the global again once the file is written, so the demo settings do not stay in
    // memory.
    CfgData.Clear();
    // Twelve logical files of five records each, numbered from "0.1" to "11.5".
    CompoundFile(tree + "\\Cfg\\klsstd.zol", 12, [](WFile& f, int i) {
        for (int k = 1; k <= 5; ++k)
            AppendText(f, 1, "Класифікатор " + std::to_string(i) + "." + std::to_string(k));
    });
    CompoundFile(tree + "\\Cfg\\klsuse.zol", 4,
                 [](WFile& f, int i) { AppendText(f, 1, "Власний " + std::to_string(i)); });
    MakeBoibFile(tree + "\\Cfg\\boib.zol");

    if (!os::CopyFileTo(zolExe, tree + "\\Exe\\zol.exe", false))
        RaiseWinError(zolExe + "=>" + tree + "\\Exe\\zol.exe");
    WriteText(tree + "\\Doc\\Читай.txt", "Програмний комплекс ZOL-5, редакція 3.11.0.\r\n");

    const std::string inf = tree + "\\INF";
    // Four files for "bs" and three for each other kind, 13 in all. File n holds 10 * n records,
    // so "3.br" has 30.
    for (const char* kind : {"bs", "br", "bm", "bg"})
        for (int n = 1; n <= (kind[1] == 's' ? 4 : 3); ++n)
            SimpleFile(inf + "\\LBN\\" + std::to_string(n) + "." + kind, 10 * n,
                       std::string("Рядок ") + kind);
    // Only every eighth logical file gets a record (0, 8, up to 248), 32 of the 256; the others
    // are written without one.
    CompoundFile(inf + "\\USERNSI\\user.nsi", 256, [](WFile& f, int i) {
        if (i % 8 == 0) AppendText(f, 3, "Норма " + std::to_string(i));
    });
    // k stays below 100, so the numbers of two logical files cannot meet: file 3 holds 300 to 349.
    CompoundFile(inf + "\\Base\\std1", 20, [](WFile& f, int i) {
        for (int k = 0; k < 50; ++k) AppendText(f, 4, "Кошторисна норма " + std::to_string(i * 100 + k));
    });
    SimpleFile(inf + "\\EXAMPLE\\Приклад.adm", 40, "Приклад");
    // Filler of 4096 equal bytes, not a workbook that could be opened.
    WriteText(inf + "\\SHBXLS\\shablon.xls", std::string(4096, '\x5A'));
    WriteText(inf + "\\UPDT\\readme.txt", "Оновлення відсутні.\r\n");
}
