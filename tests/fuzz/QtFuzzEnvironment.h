#pragma once

// A QApplication on the offscreen platform with a private runtime folder, and
// the recording message service in place, made once for the whole run: a read
// error shows a message box, and a modal one would stop the fuzzer.
void MakeQtFuzzEnvironment(int* argc, char*** argv);

// Messages shown so far.
int ShownMessages();
