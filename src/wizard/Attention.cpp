/*
 * Hands On to FlashWindow as its invert flag, for the application's window.
 */
#include "wizard/Attention.h"

#include <windows.h>

#include "ui/Application.h"

void FlashApplication(bool On) {
    FlashWindow(Application.Handle(), On ? TRUE : FALSE);
}
