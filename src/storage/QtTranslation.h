#pragma once

class QCoreApplication;

namespace vaultrix::storage {

// Qt's own texts (the file dialog, standard buttons, the command-line parser's help and errors)
// in Russian, from Debian's translations package, whatever the user's locale: every other text
// of the program is Russian too. Without the package Qt's English texts stay.
void installQtRussian(QCoreApplication& application);

}  // namespace vaultrix::storage
