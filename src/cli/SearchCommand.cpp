/*
 * Implements the search command, which prints every account matching a text. findHits walks the
 * records with the --case and --word options and returns record indexes. Each hit is printed as
 * the section name, a tab and the account name, in the order hits() gives them.
 */
#include "cli/BaseSession.h"
#include "cli/Commands.h"
#include "search/FindHits.h"
#include "storage/RecordList.h"

namespace vaultrix::cli {
namespace {

using namespace vaultrix::storage;

class SearchCommand final : public Command {
public:
    QString name() const override { return QStringLiteral("search"); }
    QString summary() const override { return QStringLiteral("Найти аккаунты по тексту."); }

    void declare(QCommandLineParser& parser) const override {
        // The long description replaces the application description only for this command's help
        // text.
        parser.setApplicationDescription(
            summary() +
            QStringLiteral("\n\nИщет в имени аккаунта, логине, пароле, web, e-mail, комментарии и "
                           "собственном заголовке поля «Аккаунт»; имя раздела не просматривается.\n"
                           "Каждое совпадение — строка «раздел<TAB>аккаунт», в том порядке, в "
                           "каком их показывает окно поиска.\n"
                           "Если ничего не найдено, вывод пуст, а код выхода 0."));
        parser.addPositionalArgument(QStringLiteral("БАЗА"), QStringLiteral("Файл базы."));
        parser.addPositionalArgument(QStringLiteral("ТЕКСТ"),
                                     QStringLiteral("Текст поиска, как есть (пробелы значимы)."));
        parser.addOption({QStringLiteral("case"), QStringLiteral("Учитывать регистр.")});
        parser.addOption({QStringLiteral("word"), QStringLiteral("Искать слово целиком.")});
        parser.addOption(passwordStdinOption());
    }

    int run(const QCommandLineParser& parser, Console& console) const override {
        const auto args = positionals(parser, console, 2, 2);
        if (!args) return kExitUsage;
        const QString& text = args->at(1);
        // An empty search text is refused before the base is opened, so no password is asked for.
        if (text.isEmpty()) {
            console.error(QStringLiteral("Пустой текст поиска.\n"));
            return kExitUsage;
        }
        const auto state = openUnlocked(parser, console, args->at(0));
        if (!state) return console.failureStatus();
        // The order is case-sensitive first, then whole word, matching MatchOptions' initialiser
        // order.
        const search::MatchOptions options{parser.isSet(QStringLiteral("case")),
                                           parser.isSet(QStringLiteral("word"))};
        const RecordList& records = state->RecordList;
        const search::HitWalk walk = search::findHits(records, text, options);
        // With no hits this loop prints nothing, and the exit status is still kExitOk.
        for (const qsizetype index : walk.hits()) {
            console.write(records.field(index, kSectionField) + QLatin1Char('\t') +
                          records.field(index, kAccountNameField) + QLatin1Char('\n'));
        }
        return kExitOk;
    }
};

}  // namespace

std::unique_ptr<Command> makeSearchCommand() { return std::make_unique<SearchCommand>(); }

}  // namespace vaultrix::cli
