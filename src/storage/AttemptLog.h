#pragma once

#include <QDateTime>
#include <QString>

#include "storage/AppState.h"

// The log of wrong master passwords typed for a base, kept outside the base in the user's state
// folder, RC4-encrypted under ProgramKey, and shown once at the next successful opening.
namespace vaultrix::storage {

// The sum of the code page 1251 byte values of the text's characters, in decimal.
QString CharCodeSum(const QString& text);

// "<state folder>/<CharCodeSum(BasePath)>.dat": one log per base path; paths with the same sum
// share one.
QString attemptLogPath(const AppState& state, const QString& stateFolder);

// Appends "Дата: <date>   Время: <time>   Пароль: <one * per typed character>" (the user's
// short date and time formats) and rewrites the log. False when the log could not be written; the
// entry is then lost and nothing else changes.
bool WriteAttemptLog(const AppState& state, const QString& stateFolder,
                     const QDateTime& now = QDateTime::currentDateTime());

// The decrypted log; empty when there is none, it is empty or it cannot be read.
QString ReadAttemptLog(const AppState& state, const QString& stateFolder);

bool attemptLogExists(const AppState& state, const QString& stateFolder);

// After the log has been shown. True when no log is left.
bool deleteAttemptLog(const AppState& state, const QString& stateFolder);

}  // namespace vaultrix::storage
