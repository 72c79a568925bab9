#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <optional>

#include "cli/Console.h"
#include "cli/ExitStatus.h"
#include "storage/AppState.h"
#include "storage/GetSettings.h"
#include "storage/RecordList.h"

// What the commands share: reading secrets, opening a base, saving it, and
// reporting every failure the way the program words it.
namespace vaultrix::cli {

QCommandLineOption passwordStdinOption();

// Declares the BASE, SECTION and ACCOUNT arguments of a command on one account.
void declareAccountArguments(QCommandLineParser& parser);
QCommandLineOption algorithmOption();

// The next secret: a line of standard input with --password-stdin (an empty
// line is the empty password), otherwise asked on the terminal without echo.
// Reports and gives nothing when there is neither.
std::optional<QString> readSecret(const QCommandLineParser& parser, Console& console,
                                  const QString& prompt);

// A new master password for the cipher of code `algorithm`, asked twice on a
// terminal; refused (reported) when that cipher's key would not depend on it.
std::optional<QString> readNewSecret(const QCommandLineParser& parser, Console& console,
                                     const QString& prompt, const QString& algorithm);

// The cipher code of --alg, checked; `fallback` when the option is absent.
std::optional<QString> chosenAlgorithm(const QCommandLineParser& parser, Console& console,
                                       const QString& fallback);

// A command that writes the base holds the writers' lock from reading it to saving it, so two
// writers never interleave; one that only reads takes no lock.
enum class Access { Read, Write };

// Reads the base's format and settings (no password needed).
std::optional<storage::AppState> openSettings(
    Console& console, const QString& path,
    storage::OldVersionCopy copy = storage::OldVersionCopy::Write, Access access = Access::Read);

// Checks the master password and reads the records.
bool unlock(Console& console, storage::AppState& state, const QString& password);

// Opens the base and unlocks it with the password read as above.
std::optional<storage::AppState> openUnlocked(const QCommandLineParser& parser, Console& console,
                                              const QString& path, Access access = Access::Read);

// The base named by `args`[0], opened and unlocked as openUnlocked does, with the record of the
// account `args`[2] named exactly in the section `args`[1] found as RecordList::listedSection does;
// nothing (reported) when either cannot be had.
struct OpenedAccount {
    storage::AppState state;
    qsizetype index;
};
std::optional<OpenedAccount> openAccount(const QCommandLineParser& parser, Console& console,
                                         const QStringList& args, Access access = Access::Read);

// The account at `index` as the account editor starts from it: its values and the titles it
// shows, its own or the common ones.
storage::AccountEntry shownEntry(const storage::RecordList& records, qsizetype index,
                                 QStringView defaultTitles);

// The titled field (0 to 5) named by its number or by its option name (account, login,
// password, web, email, comment); nothing for anything else.
std::optional<int> titledFieldNamed(const QString& name);
inline const QString kFieldOptionError = QStringLiteral(
    "--field: номер поля от 0 до 5 или account, login, password, web, email, comment.\n");
inline const QStringList kTitledFieldNames = {
    QStringLiteral("account"), QStringLiteral("login"), QStringLiteral("password"),
    QStringLiteral("web"),     QStringLiteral("email"), QStringLiteral("comment")};

// Saves pending changes; false (reported) when the base could not be written.
bool save(Console& console, storage::AppState& state);

// Tells what came of a save of `state` that had a change to write; false (reported) when the
// base could not be written.
bool reportSave(Console& console, const storage::AppState& state,
                const storage::SaveResult& result);

// Reports a failure, remembers its exit status on the console and gives it.
int fail(Console& console, const QString& message, int status = kExitFailure);

// An account name the account editor would refuse (`check` is the records' verdict on it),
// reported in its words; nothing when it is fine.
std::optional<int> refusedAccountName(Console& console, storage::NameCheck check);

}  // namespace vaultrix::cli
