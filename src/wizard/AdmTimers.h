#pragma once

// Gives the data-set writer the form library's timers and message processing.
void InstallAdmTimers();
