#pragma once

// The structure of the records of type RecType shown on screen NumFileScreen (86 to 1447), or -1
// when the screen's records have none.
int GetScreenStructNo(int NumFileScreen, int RecType);
