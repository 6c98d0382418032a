#pragma once

#include <string>

// Starting another program. Calls return false on failure with the reason in os::LastError().
namespace os {

// Makes Folder the process's current folder (CurrentFolder in FileSystem.h reads it).
[[nodiscard]] bool SetCurrentFolder(const std::string& Folder);

// Starts Program (a full path; the command line is the path in double quotes) in the current
// folder with the caller's environment and start-up information, inheriting no handles. Nothing of
// the started program is kept: it runs on alone.
[[nodiscard]] bool StartProgram(const std::string& Program);
// As StartProgram, the command line being the path and Argument, each in double quotes.
[[nodiscard]] bool StartProgramWith(const std::string& Program, const std::string& Argument);

// Program := the full name of the program the system opens File with (File must exist); false,
// with Program empty, when there is none. POSIX systems keep no such association.
[[nodiscard]] bool FindAssociatedProgram(const std::string& File, std::string& Program);

} // namespace os
