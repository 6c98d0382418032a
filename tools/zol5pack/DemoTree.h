#pragma once

#include <string>

// Lays out a realistic installation tree for the demo package: a valid settings file, the
// classifiers and the shared file "boib.zol" in "Cfg", the program (a copy of zolExe) in "Exe", the reference
// lists in "INF\LBN", "INF\USERNSI\user.nsi" with its 256 logical files, and data files in other "INF"
// folders.
void MakeDemoTree(const std::string& tree, const std::string& zolExe);

struct s_Cfg;
// The settings the demo package carries, as an earlier installation left them: a few flags on, a
// half-hour auto-save period, the zoom "100 %", three line colours in use, that installation's root.
void FillDemoSettings(s_Cfg& cfg);
