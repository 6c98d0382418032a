#pragma once

// From now on the lower layers' numbered questions, errors and warnings (UserPrompt) are shown and
// asked in the message windows, their plain texts in the library's message box.
void UseMessageWindows();
