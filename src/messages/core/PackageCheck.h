#pragma once

#include <string>

// The start-up check of a package folder: the files every program of the package needs in "\EXE"
// and "\Cfg", the settings file, and the alias table read from "\EXE\alias.zol".
//
// "alias.zol" is a simple record file; each record's data is one text
//   NAME "#" ["@"] PATH1 ["#" ["@"] PATH2]
// NAME and the paths are trimmed and upper-cased; "@" right after a "#" puts PackageRoot in front
// of that path; with PATH2 the folder is the bilingual text 0x04 + PATH1 + 0x05 + PATH2.

// The package root folder, without a trailing "\". Empty: the folders are taken from the root of
// the current drive.
extern std::string PackageRoot;
// The configuration folder the settings file is read from; set by the check to PackageRoot + "\Cfg\".
extern std::string CfgFolderPath;

// True when a file is missing: the user has been told with the platform's message box and nothing
// was loaded. False when the alias table was loaded (appended to what it holds). SkipChecks leaves
// out the file checks, SkipSettings the loading of "cfg.zol". Errors of the record files pass to
// the caller; the alias file is closed on every path.
bool CheckPackageFiles(bool SkipChecks, bool SkipSettings);
