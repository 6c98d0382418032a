#pragma once

#include <string>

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
