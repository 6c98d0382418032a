#pragma once

#include <cstdint>

// The two languages of the interface; Russian is numbered first. Anything past elg_Ukr that reaches
// a language setter is taken as Russian.
enum ELang : int32_t { elg_Rus = 0, elg_Ukr = 1, elg_End = 2 };

// Language of the user interface: the language every bilingual control takes when it is created.
extern ELang InterfaceLang;
// Language of documents, followed by boxes of the document kind.
extern ELang DocumentLang;
