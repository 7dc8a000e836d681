#pragma once
// Qt's own texts (the buttons of message boxes, the file and font dialogs) in the user's
// language, so that a Russian desktop sees no English in the standard dialogs.

class QCoreApplication;

namespace offdesign {

// Loads Qt's translation for the system locale's language from Qt's translations folder and
// installs it on `app`. Returns false when there is none (an English desktop, or the translations
// package missing): Qt's English texts then stay, which is no fault.
bool installQtTranslations(QCoreApplication& app);

}  // namespace offdesign
