// A picture of the whole screen as a PNG file, taken by the test itself: the screen
// read through GDI, encoded with WIC. Under Xvfb this is what the X server shows.
#pragma once

#include <string>

bool SaveScreenshotOfScreen(const std::string& pngPath);

// Lets Wine place and frame this executable's windows itself, so a screenshot taken
// without a window manager shows their caption bars where Windows would. Wine reads the
// setting when a process starts: it takes effect for the next run of this executable.
void DrawOwnWindowFrames();
