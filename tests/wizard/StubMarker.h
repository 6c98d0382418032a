#pragma once

#include <string>

// The folder the stub program zol.exe (tools/zolstub) was started in, read from the marker it
// writes beside itself in Folder; "" while the marker is missing, empty or still being written.
std::string StubStartedIn(const std::string& Folder);
// Whether a program started from Folder (its image lies there) still runs. A stub that has written
// its marker is still ending: until it has, its image and the folder it was started in cannot be
// removed or written over.
bool ProgramRunsFrom(const std::string& Folder);
