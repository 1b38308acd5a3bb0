// Qt's own texts (dialog buttons, the print dialog, context menus) in Polish, as the program's
// own texts are, whatever language the desktop is set to.
#pragma once

namespace platform {

// Installs Qt's Polish translation from the system's Qt translations for the rest of the run;
// once only, however often it is called. Without the translation installed, Qt's texts stay
// English and the program runs on. Needs the application object.
void installPolishQtTexts();

} // namespace platform
