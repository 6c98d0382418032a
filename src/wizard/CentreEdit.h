#pragma once

class TWinControl;

// Makes an edit control centre its text.
void CentreEditText(TWinControl& Control);
