// A picture of the whole screen as a PNG file, taken by the test itself: the screen
// read through GDI, encoded with WIC. Under Xvfb this is what the X server shows.
#pragma once

#include <string>

bool SaveScreenshotOfScreen(const std::string& pngPath);
