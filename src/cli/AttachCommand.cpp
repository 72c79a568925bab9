/*
 * Takes four positionals (base, section, account, file) and opens that account for writing.
 * embedFile turns the file into a comment value and a title. Only the comment's value and title
 * are replaced in the entry that shownEntry builds, and the record is rewritten through
 * editAccount and saved.
 */
#include "cli/BaseSession.h"
#include "cli/Commands.h"
#include "storage/EmbeddedFile.h"
#include "storage/RecordList.h"

namespace vaultrix::cli {
namespace {

using namespace vaultrix::storage;

// Embeds a file into an account's comment, as dropping it on the account editor's comment does:
// the comment becomes the file, its title the file's name.
class AttachCommand final : public Command {
public:
    QString name() const override { return QStringLiteral("attach"); }
    QString summary() const override {
        return QStringLiteral("Вложить файл (до 45 КБ) в комментарий аккаунта.");
    }

    void declare(QCommandLineParser& parser) const override {
        declareAccountArguments(parser);
        parser.addPositionalArgument(QStringLiteral("ФАЙЛ"), QStringLiteral("Вкладываемый файл."));
        parser.addOption(passwordStdinOption());
    }

    int run(const QCommandLineParser& parser, Console& console) const override {
        const auto args = positionals(parser, console, 4, 4);
        if (!args) return kExitUsage;
        auto opened = openAccount(parser, console, *args, Access::Write);
        if (!opened) return console.failureStatus();
        auto& [state, index] = *opened;
        RecordList& records = state.RecordList;
        const EmbeddedFile embedded = embedFile(args->at(3));
        // A file that embedFile refuses stops the command before the base is changed.
        if (!embedded.ok) return fail(console, kEmbeddedFileRefused.toString());

        const QString defaults = state.SettingsSlots.value(storage::Slot::DefaultTitles);
        // Starting from the entry as the editor shows it means editAccount writes back every other
        // field and title unchanged.
        AccountEntry entry = shownEntry(records, index, defaults);
        entry.values[titleIndex(Field::Comment)] = embedded.comment;
        entry.titles[titleIndex(Field::Comment)] = embedded.title;
        records.editAccount(index, entry, defaults);
        markChanged(state, Change::Records);
        return save(console, state) ? kExitOk : kExitFailure;
    }
};

}  // namespace

std::unique_ptr<Command> makeAttachCommand() { return std::make_unique<AttachCommand>(); }

}  // namespace vaultrix::cli
