#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Letting go of secrets (passwords, their key bytes) so they do not linger
// in freed memory for a dump or a later allocation to find.
namespace vaultrix::storage {

// Overwrites the characters of `text` where they lie when `text` is their
// only holder, then empties it. A text shared with other QStrings is only let
// go: the last of them wipes it. Constant texts are never written to.
void wipeText(QString& text);
void wipeText(QByteArray& bytes);
// Each text of the list; the list is left empty.
void wipeTexts(QStringList& texts);

}  // namespace vaultrix::storage
