#pragma once

#include <QString>
#include <QtGlobal>

#include "search/SearchHistory.h"

namespace vaultrix::ui {

// What one run of the windows keeps besides the open base; it dies with the process.
struct RunState {
    // Wrong master passwords typed for BaseOfAttempts; another base starts a new count.
    int FailedAttempts = 0;
    QString BaseOfAttempts;
    // Index into the record list of the account the main window shows; -1 while none is shown.
    qsizetype CurrentRecord = -1;
    // The password the program last put into the clipboard while it showed it hidden, or the
    // clipboard's text found among the passwords when the main window loaded. Decides what the
    // clipboard line masks and what the conditional clearing may remove.
    QString HiddenPasswordInClipboard;
    // Whether the global hotkey of slot 1 is registered with the system.
    bool HotkeyRegistered = false;
    // The texts searched for during the run, shared by every opening of the search window.
    search::SearchHistory SearchHistory;
};

}  // namespace vaultrix::ui
