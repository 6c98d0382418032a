#pragma once

#include <string>
#include <vector>

class WFile;

// Copies a file, both names resolved through the aliases, replacing the target. A failure raises the
// system error naming both files ("source=>target").
void CopyFileAliased(const std::string& source, const std::string& target);

// A new compound record file of count empty logical files: end = 8 + 16 count, entry i =
// (8 + 8 count + 8 i, 8), then count end records. With a text, the text becomes the single record
// of logical file 0 (the file's version text). An existing file is replaced only when the user
// agrees (question 2001). Every failure raises the system error naming the file; returns false.
bool CreateCompoundFile(const std::string& name, int count, const char* text);
// A new file holding only the uint32 0, the uint32 count and count zero directory entries: the
// skeleton that compaction fills. Failures as CreateCompoundFile; returns false.
bool CreateEmptyDirectory(const std::string& name, int count);

// The package's configuration folder, ending in "\": "CFG\" in the folder above the program's
// folder, else "E:\ZOL5\CFG\"; when neither exists the user is told and the path still returned.
// Never raises.
std::string GetCfgFolder();
// The same for a program at programFile.
std::string CfgFolderForProgram(const std::string& programFile);

// The share of the data area of a compound file that no logical file uses, in whole percent
// (0 for an empty data area). A failure is shown at once, not raised; the result is then 0.
int CompoundFileDeadPercent(const std::string& name);
// Whether the data area holds bytes that no logical file uses. Failures are shown (result false).
bool CompoundFileHasDeadSpace(const std::string& name);
// From minPercent of dead space up, rewrites the file without it: every record that the logical
// files reach, in reading order and without links, into name + "$", which then replaces the
// original in one move. The original is never deleted first; a failure leaves it as it was and
// removes the copy. Every failure raises the system error naming the file; returns false.
bool CompactCompoundFile(const std::string& name, int minPercent);

// Makes logical file dstN of dst a copy of logical file srcN of src. A failure leaves dstN as it
// was and raises the system error "Copy from<src> to <dst>".
void CopyLogFile(WFile* src, int srcN, WFile* dst, int dstN);
// The first empty logical file from first up to limit - 1 (and below the count) other than skip;
// none raises "Необходимо увеличить количество логических файлов".
int FindFreeLogFile(WFile* file, int first, int limit, int skip);
// Whether name is too short for the header and a directory of count entries: then error 619 is
// shown and the result is true. found (when given) receives the count stored in the file.
bool CheckCompoundHeader(const std::string& name, int count, int* found);

// Writes the string records of a simple record file as text lines (CR LF), replacing dst.
// A failure raises the system error naming the file that failed (src or dst) and leaves no dst behind.
void StringFileToText(const std::string& src, const std::string& dst);

// The file name part of path without its extension.
std::string FileNameStem(const std::string& path);
// The characters that may not stand in a file name become "-", the Ukrainian letters і, ї, є (and
// capitals) their Latin look-alikes.
std::string NormalizeName(const std::string& s);
// The parts joined by "-", then "_" and the counter, as a normalized file name.
std::string MakeFileName(const std::vector<std::string>& parts, unsigned counter);
