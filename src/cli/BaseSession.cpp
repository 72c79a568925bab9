/*
 * Holds the helpers the commands share: declaring common options and arguments, reading secrets,
 * opening and unlocking a base, finding one account, and turning open and save results into
 * messages and exit statuses. Failures go through fail, which prints the message and also stores
 * the status on the Console. A command can therefore return console.failureStatus() after a helper
 * gives nothing. openUnlocked is the usual path: openSettings reads the base without a password,
 * readSecret gets the password, a write reads the base again under the writers' lock, and unlock
 * then reads the records.
 */
#include "cli/BaseSession.h"

#include "cli/Command.h"
#include "crypto/Kode.h"
#include "storage/AppFolder.h"
#include "storage/BaseLock.h"
#include "storage/MasterPasswordRule.h"
#include "storage/OpenBase.h"
#include "storage/SaveNotice.h"
#include "storage/SecretText.h"
#include "storage/TextCodec.h"

namespace vaultrix::cli {

using namespace vaultrix::storage;

QCommandLineOption passwordStdinOption() {
    return {QStringLiteral("password-stdin"),
            QStringLiteral("Читать пароли из строк стандартного ввода.")};
}

void declareAccountArguments(QCommandLineParser& parser) {
    parser.addPositionalArgument(QStringLiteral("БАЗА"), QStringLiteral("Файл базы."));
    parser.addPositionalArgument(QStringLiteral("РАЗДЕЛ"), QStringLiteral("Раздел."));
    parser.addPositionalArgument(QStringLiteral("АККАУНТ"), QStringLiteral("Аккаунт."));
}

QCommandLineOption algorithmOption() {
    return {QStringLiteral("alg"),
            QStringLiteral("Шифр базы: rc, rd, bf, ds, gst, sj, tea или tf."),
            QStringLiteral("КОД")};
}

// Appends the newline itself, so messages are passed without one. The status defaults to
// kExitFailure.
int fail(Console& console, const QString& message, int status) {
    console.error(message + QLatin1Char('\n'));
    console.setFailureStatus(status);
    return status;
}

// Only Ok yields nothing. Exists and Empty each report and yield kExitFailure; Empty leaves the
// switch and gets the message after it.
std::optional<int> refusedAccountName(Console& console, storage::NameCheck check) {
    switch (check) {
        case storage::NameCheck::Ok:
            return std::nullopt;
        case storage::NameCheck::Exists:
            return fail(console, storage::kAlreadyExists.toString());
        case storage::NameCheck::Empty:
            break;
    }
    return fail(console, QStringLiteral("Пустое имя аккаунта."));
}

std::optional<QString> readSecret(const QCommandLineParser& parser, Console& console,
                                  const QString& prompt) {
    // With --password-stdin every secret is one input line, even when a terminal is attached. At
    // the end of input the failure is reported and the empty optional is passed on.
    if (parser.isSet(passwordStdinOption())) {
        auto line = console.readLine();
        if (!line)
            fail(console,
                 QStringLiteral("Стандартный ввод кончился: нет строки для «%1»").arg(prompt));
        return line;
    }
    // Without the option, only a terminal is asked, and only through Console::readSecret.
    if (!console.isInteractive()) {
        fail(console, QStringLiteral("Нет терминала, чтобы спросить «%1»; используйте "
                                     "--password-stdin")
                          .arg(prompt));
        return std::nullopt;
    }
    return console.readSecret(prompt + QStringLiteral(": "));
}

std::optional<QString> readNewSecret(const QCommandLineParser& parser, Console& console,
                                     const QString& prompt, const QString& algorithm) {
    // The master-password rule is checked first, so a refused password is wiped and reported
    // before any second prompt.
    auto first = readSecret(parser, console, prompt);
    if (first) {
        const QString refusal = masterPasswordRefusal(algorithm, *first);
        if (!refusal.isEmpty()) {
            wipeText(*first);
            fail(console, refusal);
            return std::nullopt;
        }
    }
    // Input from stdin is taken once and never confirmed; when the first read failed, it has
    // already been reported.
    if (!first || parser.isSet(passwordStdinOption())) return first;
    auto again = readSecret(parser, console, prompt + QStringLiteral(" (ещё раз)"));
    if (!again) {
        wipeText(*first);
        return std::nullopt;
    }
    // The comparison result is kept so that the second copy can be wiped before either branch
    // runs.
    const bool same = *again == *first;
    wipeText(*again);
    if (!same) {
        wipeText(*first);
        fail(console, QStringLiteral("Пароли не совпадают."));
        return std::nullopt;
    }
    return first;
}

std::optional<QString> chosenAlgorithm(const QCommandLineParser& parser, Console& console,
                                       const QString& fallback) {
    // An unknown code is printed with console.error instead of fail, so the console's failure
    // status is left unchanged.
    if (!parser.isSet(algorithmOption())) return fallback;
    const QString code = parser.value(algorithmOption());
    if (crypto::isKnownAlgorithm(utf16View(code))) return code;
    console.error(
        QStringLiteral("Неизвестный шифр «%1»: возможны rc, rd, bf, ds, gst, sj, tea, tf\n")
            .arg(code));
    return std::nullopt;
}

namespace {

// Reports what an opening step says; true when it went well.
bool reported(Console& console, const OpenResult& result) {
    // An open step's notice is printed even when the step succeeds.
    if (!result.notice.isEmpty()) console.error(result.notice + QLatin1Char('\n'));
    if (result.ok()) return true;
    const QString title = result.title.isEmpty() ? QString() : result.title + QStringLiteral(": ");
    // A wrong password gives kExitWrongPassword; every other failure gives kExitBadBase.
    fail(console, title + result.message,
         result.status == OpenStatus::WrongPassword ? kExitWrongPassword : kExitBadBase);
    return false;
}

}  // namespace

std::optional<AppState> openSettings(Console& console, const QString& path, OldVersionCopy copy,
                                     Access access) {
    AppState state;
    state.AppFolder = defaultAppFolder();
    if (access == Access::Write) {
        // Busy means another writer holds the lock, so a write is refused. A lock that is not held
        // for another reason is dropped, and the save reports the base as read-only.
        auto lock = std::make_shared<BaseLock>(BaseLock::acquire(path));
        if (lock->status() == BaseLock::Outcome::Busy) {
            fail(console, kBaseBusy.toString());
            return std::nullopt;
        }
        // A folder without room for the lock file is read-only: the save says so.
        if (lock->held()) state.WriterLock = std::move(lock);
    }
    if (!reported(console, storage::openSettings(state, path, copy))) return std::nullopt;
    return state;
}

bool unlock(Console& console, AppState& state, const QString& password) {
    return reported(console, unlockBase(state, password));
}

std::optional<AppState> openUnlocked(const QCommandLineParser& parser, Console& console,
                                     const QString& path, Access access) {
    // A missing or foreign base is reported before the password is asked for.
    auto state = openSettings(
        console, path, access == Access::Write ? OldVersionCopy::Skip : OldVersionCopy::Write);
    if (!state) return std::nullopt;
    const auto password = readSecret(parser, console, QStringLiteral("Мастер-пароль"));
    if (!password) return std::nullopt;
    // Other writers wait only while this one works, not while a person types: the base is read
    // again under the lock.
    if (access == Access::Write) state = openSettings(console, path, OldVersionCopy::Write, access);
    if (!state || !unlock(console, *state, *password)) return std::nullopt;
    return state;
}

std::optional<OpenedAccount> openAccount(const QCommandLineParser& parser, Console& console,
                                         const QStringList& args, Access access) {
    auto state = openUnlocked(parser, console, args.at(0), access);
    if (!state) return std::nullopt;
    const QString& section = args.at(1);
    const QString& account = args.at(2);
    // A section that is not listed and an account that is not found both give index -1 and the
    // same message.
    const auto listed = state->RecordList.listedSection(section);
    const qsizetype index =
        listed ? state->RecordList.findCurrentRecord(*listed, account) : qsizetype(-1);
    if (index < 0) {
        fail(console, QStringLiteral("Нет аккаунта «%1» в разделе «%2».").arg(account, section));
        return std::nullopt;
    }
    return OpenedAccount{std::move(*state), index};
}

// Values are read from the record starting at kAccountNameField, and titles are read by field
// index, with defaultTitles filling in missing ones. For example, k = 2 reads field
// kAccountNameField + 2 together with title 2.
AccountEntry shownEntry(const RecordList& records, qsizetype index, QStringView defaultTitles) {
    AccountEntry entry;
    for (int k = 0; k < kTitledFieldCount; ++k) {
        entry.values[k] = records.field(index, kAccountNameField + k);
        entry.titles[k] = records.title(index, k, defaultTitles);
    }
    return entry;
}

// A number from 0 to kTitledFieldCount-1 is used as it is, and a number outside that range fails
// without names being tried. Any other text is its position in kTitledFieldNames, so "email" gives
// 4.
std::optional<int> titledFieldNamed(const QString& name) {
    bool number = false;
    const int field = name.toInt(&number);
    if (number) {
        if (field >= 0 && field < kTitledFieldCount) return field;
        return std::nullopt;
    }
    const qsizetype named = kTitledFieldNames.indexOf(name);
    if (named < 0) return std::nullopt;
    return int(named);
}

bool save(Console& console, AppState& state) {
    // Only an unchanged base may go unsaved without a word.
    if (!state.BaseChanged) return true;
    return reportSave(console, state, SaveBase(state));
}

// Saved succeeds and prints any notice as a warning. NothingToSave and ReadOnly get their own
// wording, and the remaining failures print saveNotice's text as the error.
bool reportSave(Console& console, const AppState& state, const SaveResult& result) {
    const QString notice = saveNotice(result);
    switch (result.status) {
        case SaveStatus::Saved:
            if (!notice.isEmpty()) console.error(notice + QLatin1Char('\n'));
            return true;
        case SaveStatus::NothingToSave:
            fail(console, QStringLiteral("Изменения не сохранены: пароль не открывает базу."));
            return false;
        case SaveStatus::ReadOnly:
            fail(console,
                 QStringLiteral("База открыта только для чтения, изменения не сохранены: ") +
                     state.BasePath);
            return false;
        case SaveStatus::WriteFailed:
        case SaveStatus::TooLarge:
        case SaveStatus::Busy:
        case SaveStatus::ChangedElsewhere:
            fail(console, notice);
            return false;
    }
    // Reached only for a status value outside the listed cases.
    return false;
}

}  // namespace vaultrix::cli
