/*
 * Implements the info command, which reports a base's format, version, cipher, number of settings
 * and file size without writing anything. The report comes only from the settings and the file's
 * first bytes. When --password-stdin is set, the command also tries the master password and
 * reports whether it is right and, if so, how many records the base holds.
 */
#include <QFile>
#include <QFileInfo>

#include "cli/BaseSession.h"
#include "cli/Commands.h"
#include "storage/OpenBase.h"

namespace vaultrix::cli {
namespace {

using namespace vaultrix::storage;

// What a base is, without changing anything: not even an old base's copy.
class InfoCommand final : public Command {
public:
    QString name() const override { return QStringLiteral("info"); }
    QString summary() const override { return QStringLiteral("Сведения о базе."); }

    void declare(QCommandLineParser& parser) const override {
        parser.addPositionalArgument(QStringLiteral("БАЗА"), QStringLiteral("Файл базы."));
        parser.addOption(passwordStdinOption());
    }

    int run(const QCommandLineParser& parser, Console& console) const override {
        const auto args = positionals(parser, console, 1, 1);
        if (!args) return kExitUsage;
        const QString path = args->at(0);
        auto state = openSettings(console, path, OldVersionCopy::Skip);
        if (!state) return console.failureStatus();

        QFile file(path);
        // When the file cannot be opened, head stays empty and a current-format base then shows an
        // empty version.
        const QByteArray head = file.open(QIODevice::ReadOnly) ? file.read(5) : QByteArray();
        auto line = [&](const QString& key, const QString& value) {
            console.write(key + QStringLiteral(": ") + value + QLatin1Char('\n'));
        };
        line(QStringLiteral("формат"),
             state->OldFormatFlag ? QStringLiteral("старый") : QStringLiteral("текущий"));
        // For a current-format base the version is the first five bytes of the file, read as
        // Latin-1. An old-format base shows "-".
        line(QStringLiteral("версия"),
             state->OldFormatFlag ? QStringLiteral("-") : QString::fromLatin1(head));
        line(QStringLiteral("шифр"), state->SettingsSlots.value(storage::Slot::Algorithm));
        line(QStringLiteral("настроек"), QString::number(state->SettingsSlots.count()));
        line(QStringLiteral("размер"), QString::number(QFileInfo(path).size()));
        // Without --password-stdin the command never prompts, so this is where a report-only run
        // ends.
        if (!parser.isSet(passwordStdinOption())) return kExitOk;

        const auto password = readSecret(parser, console, QStringLiteral("Мастер-пароль"));
        if (!password) return console.failureStatus();
        const OpenResult unlocked = unlockBase(*state, *password);
        // The report stands either way; the status lets a script check a password with it.
        if (unlocked.status == OpenStatus::WrongPassword) {
            line(QStringLiteral("пароль"), QStringLiteral("неверный"));
            return kExitWrongPassword;
        }
        // Any failure other than a wrong password is reported as a bad base.
        if (!unlocked.ok()) return fail(console, unlocked.message, kExitBadBase);
        line(QStringLiteral("пароль"), QStringLiteral("верный"));
        // The record count is only known once the base is unlocked.
        line(QStringLiteral("записей"), QString::number(state->RecordList.size()));
        return kExitOk;
    }
};

}  // namespace

std::unique_ptr<Command> makeInfoCommand() { return std::make_unique<InfoCommand>(); }

}  // namespace vaultrix::cli
