#pragma once

class WFile;

// The normative base of the package: two open compound files of the base, opened and set by the
// package's programs, not owned here. The name index collects its entries from the second and its
// text search reads the second; its name search reads the first.
void SetNormBase(WFile* first, WFile* second);
// Each raises when the base is not set, since no search of it can run.
WFile& NormBaseFirst();
WFile& NormBaseSecond();
