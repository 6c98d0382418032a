#pragma once

#include <string>

// Upper- and lower-casing of cp1251 text with the Ukrainian letters. The canonical form of codes and
// names is all capitals, Cyrillic for every Latin letter that looks like one, and the Latin 'I' for
// the Ukrainian 'і'/'І'.

// In place. latinToCyrillic also maps 'Ґ' to 'Г', the Cyrillic 'І' to the Latin 'I' and the Latin
// look-alikes A B C E H K M O P T X to their Cyrillic capitals. 'ё' and 'Ё' stay.
void UpperCaseUkr(std::string* text, bool latinToCyrillic);
// The same over length bytes, but 'Ґ' stays 'Ґ'.
void UpperCaseUkrBuf(char* buffer, int length, bool latinToCyrillic);
// In place: 'Ґ' 'Є' 'Ї' to 'ґ' 'є' 'ї'; the Cyrillic 'І', the Ukrainian 'і' and the Latin 'I' to the
// Latin 'i'; other capitals 'А'..'Я' and 'A'..'Z' to small letters.
void LowerCaseUkr(std::string* text);
