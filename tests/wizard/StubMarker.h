#pragma once

#include <string>

// The folder the stub program zol.exe (tools/zolstub) was started in, read from the marker it
// writes beside itself in Folder; "" while the marker is missing, empty or still being written.
std::string StubStartedIn(const std::string& Folder);
