#include "cli/BaseSession.h"
#include "cli/Commands.h"
#include "storage/RecordList.h"

namespace vaultrix::cli {
namespace {

using namespace vaultrix::storage;

constexpr int kPasswordField = 2;
const QString kMask(20, QLatin1Char('*'));  // how the main window hides a password

class ShowCommand final : public Command {
public:
    QString name() const override { return QStringLiteral("show"); }
    QString summary() const override { return QStringLiteral("Поля аккаунта."); }

    void declare(QCommandLineParser& parser) const override {
        parser.addPositionalArgument(QStringLiteral("BASE"), QStringLiteral("Файл базы."));
        parser.addPositionalArgument(QStringLiteral("SECTION"), QStringLiteral("Раздел."));
        parser.addPositionalArgument(QStringLiteral("ACCOUNT"), QStringLiteral("Аккаунт."));
        parser.addOption({QStringLiteral("field"),
                          QStringLiteral("Только значение поля N (0-5), как есть."),
                          QStringLiteral("N")});
        parser.addOption({QStringLiteral("show-password"), QStringLiteral("Показать пароль.")});
        parser.addOption(passwordStdinOption());
    }

    int run(const QCommandLineParser& parser, Console& console) const override {
        const auto args = positionals(parser, console, 3, 3);
        if (!args) return kExitUsage;
        int only = -1;
        if (parser.isSet(QStringLiteral("field"))) {
            bool number = false;
            only = parser.value(QStringLiteral("field")).toInt(&number);
            if (!number || only < 0 || only >= kTitledFieldCount) {
                console.error(QStringLiteral("--field: номер поля от 0 до 5.\n"));
                return kExitUsage;
            }
        }
        auto state = openUnlocked(parser, console, args->at(0));
        if (!state) return console.failureStatus();
        const RecordList& records = state->RecordList;
        const auto section = listedSection(records, args->at(1));
        const qsizetype index =
            section ? records.findCurrentRecord(*section, args->at(2)) : qsizetype(-1);
        if (index < 0)
            return fail(
                console,
                QStringLiteral("Нет аккаунта «%1» в разделе «%2».").arg(args->at(2), args->at(1)));

        if (only >= 0) {
            console.write(records.field(index, kAccountNameField + only) + QLatin1Char('\n'));
            return kExitOk;
        }
        const QString defaults = state->SettingsSlots.value(storage::Slot::DefaultTitles);
        for (int k = 0; k < kTitledFieldCount; ++k) {
            QString value = records.field(index, kAccountNameField + k);
            if (k == kPasswordField && !parser.isSet(QStringLiteral("show-password")) &&
                !value.isEmpty())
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
