#pragma once

#include <QIcon>

class QApplication;

namespace vaultrix::shell {

// The program's icon rendered in the sizes desktops ask for, so none has to scale a picture
// meant for another size.
QIcon programWindowIcon();

// The application as the desktop and Qt's own windows see it: its names and desktop id, its
// icon, Qt's dialogs in Russian like the rest of the program, and Qt's file dialog kept from
// writing the folders of opened bases into its own plain history file.
void setUpApplication(QApplication& application);

}  // namespace vaultrix::shell
