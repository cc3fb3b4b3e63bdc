#pragma once
// The word set the trainer is started with: played when it is clean, its
// faults shown after the splash when it is refused.

#include <string>

namespace ui {

class TForm1;

// Reads the set at `path` (as the command line gives it). A clean set becomes
// the engine's word table and names the main window; a refused one leaves
// the built-in words and is told on stderr and, once the splash has closed,
// in a message box.
void OpenWordSet(TForm1& form, const std::string& path);

}  // namespace ui
