// The application's life as its user sees it: kept while shown or started by hand,
// ended by Quit or by closing its window.
#pragma once

// Quit, or the user closing the window: the caller is answered first, then the
// process ends.
void QuitApplication();

// Whether the user keeps the application: its window is shown, or the user started it.
bool ApplicationUnderUserControl();

// Takes or drops the user's hold on the application as that changes.
void FollowUserControl();
