// Finding and answering the boxes a thread shows: message boxes and the file-open
// dialog, both windows of class "#32770". A message box holds its text in the static
// control 0xFFFF; the file-open dialog has its file-name box 0x47C.
#pragma once

#include <string>

#include <windows.h>

enum class PromptKind { MessageBox, FileDialog };

// A visible box of that kind shown by the thread, or nullptr.
HWND FindPromptWindow(DWORD threadId, PromptKind kind);

std::string WindowTextOf(HWND window);

// The message box's text and title.
std::string MessageBoxText(HWND box);

// Presses a button of the box (IDOK, IDCANCEL ...).
void PressPromptButton(HWND box, int button);

// Puts a path into the file-open dialog's file-name box and confirms it.
void ConfirmFileDialog(HWND dialog, const std::string& path);
