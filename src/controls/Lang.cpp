/*
 * Holds the program's two language settings, both starting as Ukrainian.
 */
#include "controls/Lang.h"

ELang InterfaceLang = elg_Ukr;
ELang DocumentLang = elg_Ukr;
