/*
 * Windows entry point; the process exit code is RunSetup's result.
 */
#include <windows.h>

#include "wizard/Ctl.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    return RunSetup();
}
