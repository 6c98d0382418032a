#pragma once

// The language of the text pairs {Ukrainian, Russian}: 0 picks the Ukrainian text, 1 the Russian one.
// Note the coding is the opposite of ELang's (Russian first); both globals start Russian.
extern int TextLangIndex;
// The same choice for document texts.
extern int DocTextLangIndex;

// A pair of narrow literals, Ukrainian first.
using TextPair = const char* const[2];

// The text of the pair for TextLangIndex; any value but 0 counts as Russian, so a stray index never
// reads outside the pair.
const char* PickText(const TextPair& Texts);
