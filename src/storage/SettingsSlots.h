#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace vaultrix::storage {

// The settings a base carries, by their number in the stored settings text. The numbers are the
// file format: a slot keeps its number forever. Slots 13 to 16 and 39 hold whatever a base
// brought and are saved unchanged, so they have no name.
enum class Slot : int {
    AttemptAction = 0,               // what too many failed passwords do: 0 none, 1 restart,
                                     // 2 shut down, 3 lock the session, 4 end the program
    Hotkey = 1,                      // global hotkey: modifier mask "+" key code, or empty
    SelectedSection = 2,             // index of the selected section in the sorted section list
    SelectedAccount = 3,             // index of the selected account in the account list
    PasswordHint = 4,                // hint shown by the master password window
    PasswordVerifier = 5,            // the program key encrypted under the base's cipher and
                                     // password; hex in the stored text, raw in memory
    FormatMarker = 6,                // must contain "Do not edit" for the base to open
    GeneratorTemplates = 7,          // generator templates, code 2 between them
    CurrentTemplate = 8,             // index of the current generator template, "-1" for none
    Algorithm = 9,                   // cipher code of the base ("rc", "rd", "bf", ...)
    ConfirmSync = 10,                // flag: ask before synchronising bases
    NoteFontSize = 11,               // note viewer's text size in points, may have a fraction
    Fonts = 12,                      // six "name|bold|italic" entries joined by code 1
    AlwaysOnTop = 17,                // flag: the program's windows stay above the others
    ClearClipboardOnExit = 18,       // flag
    LogFailedAttempts = 19,          // flag: keep the failed-attempt log and show it on opening
    Confirmations = 20,              // five "|"-separated flags, see Confirmation
    LastDialogFolder = 21,           // folder last used in the open and save dialogs
    ShowClipboardLine = 22,          // flag: show the clipboard's text under the main window
    MinimiseToTray = 23,             // flag: minimising sends the main window to the tray
    LockOnMinimise = 24,             // flag: going to the tray locks the base
    ClipboardIdleSeconds = 25,       // clear the clipboard after this idle time; "0" off
    ShowTooltips = 26,               // flag that only "0" turns off
    ClearClipboardOnMinimise = 27,   // flag
    ClearClipboardOnLock = 28,       // flag
    LockIdleSeconds = 29,            // lock the base after this idle time, minutes × 60; "0" off
    BackupDays = 30,                 // days of start-up backups kept; empty: no backups
    HidePasswords = 31,              // flag: the main window shows passwords as 20 "*"
    DefaultTitles = 32,              // the six default field titles joined by "|"
    MainWindowPlace = 33,            // main window's left|top in twips
    NoteViewerPlace = 34,            // note viewer's left|top|width|height in twips
    ClearOnlyOwnClipboard = 35,      // flag: clear only while the clipboard holds our text
    SkipBackupWithoutPassword = 36,  // flag: no start-up backup while no password is set
    ShowTipOfTheDay = 37,            // flag
    AllowedFailedAttempts = 38,      // failed passwords allowed before the action, minus one
};

// The sub-fields of Slot::Confirmations, in their stored order.
enum class Confirmation : int {
    DeleteSection = 0,
    DeleteAccount = 1,
    DeleteTemplate = 2,
    ImportBase = 3,
    ExportUnencrypted = 4,
};

// The numbered settings texts a base carries. The count follows what was loaded, so slots this
// build does not know about survive a load and a save unchanged.
class SettingsSlots {
public:
    static constexpr int kInitialCount = 40;

    SettingsSlots();

    // Replaces every slot by the parts of a stored settings text (code-3 separated).
    void loadStoredText(const QString& text);
    QString storedText() const;

    qsizetype count() const { return m_slots.size(); }

    // A slot the base did not store reads as empty text, like a slot that is stored empty.
    QString value(Slot slot) const;

    // Writing past the stored count first adds empty slots. A base saved by an older build may
    // carry fewer slots than this one uses; the slot numbers are positions in the stored text, so
    // the gap must be filled for the value to come back under its number on the next load.
    void setValue(Slot slot, const QString& text);

    // A flag is on when it holds "1"; the tooltips flag alone is on unless it holds "0", so a
    // base that never stored it shows tooltips.
    bool flag(Slot slot) const;
    void setFlag(Slot slot, bool on);

    // Part `index` of a "|"-separated slot; a part the text lacks reads as empty.
    QString subField(Slot slot, qsizetype index) const;

    // The slot read as a whole decimal number (surrounding spaces allowed), or `fallback` when it
    // is empty or not a number.
    int number(Slot slot, int fallback) const;
    void setNumber(Slot slot, qint64 value);

    // Whether the user asked to confirm this kind of step.
    bool confirms(Confirmation step) const;

    // Adds empty slots until there are `minimum`; never removes any.
    void growTo(qsizetype minimum);

private:
    QStringList m_slots;
};

}  // namespace vaultrix::storage
