#pragma once

#include <string>

// The running version as "a.b.c"; sets DefaultLinkName ("ZOL5_" and the digits) and
// LegalNoticeText (the notice ending with the current year).
std::string ReadVersionInfo();
