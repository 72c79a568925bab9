/*
 * Implements the show command, which prints an account's fields. With --field it prints one raw
 * value, password included. Otherwise it prints each titled field as "title: value". The option is
 * parsed before openAccount, so a bad --field fails without opening the base. Titles come from the
 * record together with the base's default titles setting.
 */
#include "cli/BaseSession.h"
#include "cli/Commands.h"
#include "storage/RecordList.h"

namespace vaultrix::cli {
namespace {

using namespace vaultrix::storage;

// The mask has a fixed length, so it does not reveal how long the password is.
const QString kMask(20, QLatin1Char('*'));  // how the main window hides a password

class ShowCommand final : public Command {
public:
    QString name() const override { return QStringLiteral("show"); }
    QString summary() const override { return QStringLiteral("Поля аккаунта."); }

    void declare(QCommandLineParser& parser) const override {
        parser.addPositionalArgument(QStringLiteral("БАЗА"), QStringLiteral("Файл базы."));
        parser.addPositionalArgument(QStringLiteral("РАЗДЕЛ"), QStringLiteral("Раздел."));
        parser.addPositionalArgument(QStringLiteral("АККАУНТ"), QStringLiteral("Аккаунт."));
        parser.addOption(
            {QStringLiteral("field"),
             QStringLiteral("Только значение поля N (0-5 или account, login, password, web, "
                            "email, comment), как есть."),
             QStringLiteral("N")});
        parser.addOption({QStringLiteral("show-password"), QStringLiteral("Показать пароль.")});
        parser.addOption(passwordStdinOption());
    }

    int run(const QCommandLineParser& parser, Console& console) const override {
        const auto args = positionals(parser, console, 3, 3);
        if (!args) return kExitUsage;
        // -1 means no --field was given and all fields are printed.
        int only = -1;
        if (parser.isSet(QStringLiteral("field"))) {
            const auto field = titledFieldNamed(parser.value(QStringLiteral("field")));
            if (!field) {
                console.error(kFieldOptionError);
                return kExitUsage;
            }
            // The field is an offset from kAccountNameField. For example, 2 reads record field
            // kAccountNameField + 2.
            only = *field;
        }
        const auto opened = openAccount(parser, console, *args);
        if (!opened) return console.failureStatus();
        const auto& [state, index] = *opened;
        const RecordList& records = state.RecordList;

        // A single field is printed as is, without the password mask.
        if (only >= 0) {
            console.write(records.field(index, kAccountNameField + only) + QLatin1Char('\n'));
            return kExitOk;
        }
        const QString defaults = state.SettingsSlots.value(storage::Slot::DefaultTitles);
        for (int k = 0; k < kTitledFieldCount; ++k) {
            QString value = records.field(index, kAccountNameField + k);
            // An empty password stays empty, so the mask never suggests a password that is not
            // there.
            if (k == titleIndex(Field::Password) &&
                !parser.isSet(QStringLiteral("show-password")) && !value.isEmpty())
                value = kMask;
            console.write(records.title(index, k, defaults) + QStringLiteral(": ") + value +
                          QLatin1Char('\n'));
        }
        return kExitOk;
    }
};

}  // namespace

std::unique_ptr<Command> makeShowCommand() { return std::make_unique<ShowCommand>(); }

}  // namespace vaultrix::cli
