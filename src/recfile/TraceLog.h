#pragma once

#include <string>

#include "rtl/DateTime.h"

// The optional diagnostic file "trassa.txt": one cp1251 line per call, ended by CR LF, a stamped
// line beginning with the time since the previous stamp as hh:nn:ss.zzz and a blank. Until
// TraceOpen every call writes nothing.

// The moment of the last stamp.
extern TDateTime TraceStart;
// The clock the trace reads (the current local time); tests set their own.
extern TDateTime (*TraceNow)();

// Opens "trassa.txt" in Folder (the program's folder when empty) and empties it; a file opened
// before is closed first. A file that cannot be opened raises naming it.
void TraceOpen(const std::string& Folder);
// Moves TraceStart to now, and writes Text after the time since the previous stamp unless it is empty.
void TraceStamp(const std::string& Text);
// Writes Text and CR LF when the trace file is open.
void TraceWriteLine(const std::string& Text);
// Closes the trace file; later calls write nothing.
void TraceClose();
