#pragma once

#include <QString>
#include <QStringList>

#include "platform/Platform.h"

class QPagedPaintDevice;
class QWidget;

// Printing a note of the note viewer.
namespace vaultrix::ui {

// What goes on paper: the program's name, the caption, for the failed-attempt log the machine
// and the user who printed it, then the text.
struct NotePrintout {
    QString caption;
    QString text;
    // "Computer Name: …" and "User Name: …" for a log; empty for any other note.
    QStringList machineLines;
};

NotePrintout notePrintout(const platform::SystemInfo& system, const QString& caption,
                          const QString& text, bool isLog);

// Lays the printout out on `device`, 2000 twips from the left and top edges of its printable
// area, with a new page whenever one fills. Empty when it worked, otherwise what went wrong.
QString printNote(QPagedPaintDevice& device, const NotePrintout& note);

// Prints on the system's default printer. No printer, or one that fails, is told to the user
// and nothing is printed.
void PrintNote(platform::Platform& platform, const NotePrintout& note, QWidget* owner);

}  // namespace vaultrix::ui
