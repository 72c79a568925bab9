#pragma once

#include <QString>
#include <ostream>

// Readable failure messages: GoogleTest finds this by argument-dependent lookup and otherwise
// prints a QString as raw bytes. QStringList is a QList<QString>, printed element by element.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// So a QString can follow `<<` in an assertion's message.
inline std::ostream& operator<<(std::ostream& out, const QString& text) {
    return out << text.toStdString();
}
