#pragma once

class WFile;

// The sum of the amounts of the records of structure 1454 in logical file LogFile of File that
// count: flag bit 0x80 clear, bits 0x1000, 0x2000 and 0x4000 set, kind other than 145. Unpacks
// with the program's structure dictionary, which must be loaded.
double SumDocumentAmounts(WFile* File, int LogFile);
