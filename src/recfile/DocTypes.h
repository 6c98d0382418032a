#pragma once

#include <string>

// The package's document types: for each, the data folder it lives in (a folder under "\INF" and
// the alias of that folder), the code its file names are made of, the mask that finds its files,
// and two numbers that are carried along unread.
struct DocTypeRow {
    const char* Tag;
    const char* Code;
    const char* Mask;
    int Int1;
    int Int2;
};

constexpr int kDocTypeCount = 19;

// Rows 0 .. kDocTypeCount - 1.
extern const DocTypeRow* const DocTypeTable;

// Opens an RTF file with the word processor of the package paths (TIOPath), or, while no work file
// is open, with the program the system associates with ".rtf"; shows error 806 when there is none
// and 412 (the program, then the file) when it cannot be started.
void OpenRtfFile(const std::string& FileName);
