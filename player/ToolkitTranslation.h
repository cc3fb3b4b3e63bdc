#pragma once

class QTranslator;

namespace player {

// Loads the toolkit's own Russian texts (the file dialog, an edit's context
// menu, the message box's buttons) into Translator and installs it, when the
// system has them; without them those texts stay in English. Returns whether
// they were installed.
bool InstallToolkitTranslation(QTranslator& translator);

}  // namespace player
