#pragma once

// Flashes the application's window, whose button the task bar shows: On changes the look of its
// caption and button once, off brings it back.
void FlashApplication(bool On);
