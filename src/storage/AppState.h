#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include "storage/RecordList.h"
#include "storage/SettingsSlots.h"

namespace vaultrix::storage {

// True when `password` is one the user chose: neither empty nor the built-in password that
// stands in for an empty one in every encryption.
bool isRealMasterPassword(const QString& password);

// Everything one process knows about its open base. The application owns one and hands it to the
// modules and windows by reference; synchronisation builds a second one for the other base.
struct AppState {
    storage::SettingsSlots SettingsSlots;
    storage::RecordList RecordList;
    QString BasePath;
    QString MasterPassword;
    QString ProgramKey;
    bool BaseChanged = false;
    bool OldFormatFlag = false;
    int FailedAttempts = 0;
    bool HotkeyRegistered = false;
    qsizetype CurrentRecord = -1;  // index into RecordList; -1 while no account is shown
    QString AppFolder;
    // The password the program last put into the clipboard while it showed it hidden, or the
    // clipboard's text found among the passwords when the main window loaded. Decides what the
    // clipboard line masks and what the conditional clearing may remove.
    QString hiddenPasswordInClipboard;

    // The lines of an old-format base between its conversion and the reading of its records.
    QStringList oldLines;
    // The base whose settings were read last; another base starts a new count of failed attempts.
    QString lastLoadedPath;
    // Screen size in twips, for the one default that depends on it (the note viewer's place).
    // Whoever owns a screen sets it; without one a common desktop size stands in.
    QSize screenTwips{1920 * 15, 1080 * 15};

    bool masterPasswordIsSet() const { return isRealMasterPassword(MasterPassword); }
};

}  // namespace vaultrix::storage
