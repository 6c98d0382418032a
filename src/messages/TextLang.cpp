/*
 * Keeps the two language choices and picks literals by them.
 */
#include "messages/TextLang.h"

int TextLangIndex = 1;
int DocTextLangIndex = 1;

const char* PickText(const TextPair& Texts) {
    return Texts[TextLangIndex == 0 ? 0 : 1];
}
