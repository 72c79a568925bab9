/*
 * Copies one field of one account to the clipboard, then waits in a local event loop. Options are
 * checked first, then whether a clipboard exists, and only then is the base opened for reading.
 * The opened base is released as soon as the field text has been copied out. The loop ends on the
 * timer, on an interrupt, or when another owner takes the clipboard. Only the timer and the
 * interrupt go through clearIfOurs, and the copied text is wiped when the loop returns.
 */
#include <QClipboard>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

#include "cli/BaseSession.h"
#include "cli/Commands.h"
#include "platform/QtClipboard.h"
#include "platform/TerminalClipboard.h"
#include "storage/RecordList.h"
#include "storage/SecretText.h"

namespace vaultrix::cli {
namespace {

using namespace vaultrix::storage;

// Seconds before clearing when --timeout is not given.
constexpr int kDefaultTimeout = 10;

const QCommandLineOption kFieldOption{
    QStringLiteral("field"),
    QStringLiteral("Поле: 0-5 или account, login, password, web, email, comment (по умолчанию "
                   "password)."),
    QStringLiteral("NAME|N")};
const QCommandLineOption kTimeoutOption{
    QStringLiteral("timeout"),
    QStringLiteral("Через сколько секунд очистить буфер (по умолчанию 10; 0 — не очищать)."),
    QStringLiteral("SECONDS")};

// Puts one field on the clipboard and keeps it there, as the owner of the clipboard must on
// X11, until the time is up, Ctrl+C, or another program takes the clipboard over. Only a
// clipboard that still holds our text is cleared: what the person copied since stays.
class ClipCommand final : public Command {
public:
    QString name() const override { return QStringLiteral("clip"); }
    QString summary() const override {
        return QStringLiteral("Скопировать поле аккаунта в буфер обмена и очистить его потом.");
    }

    void declare(QCommandLineParser& parser) const override {
        declareAccountArguments(parser);
        parser.addOption(kFieldOption);
        parser.addOption(kTimeoutOption);
        parser.addOption(passwordStdinOption());
    }

    int run(const QCommandLineParser& parser, Console& console) const override {
        const auto args = positionals(parser, console, 3, 3);
        if (!args) return kExitUsage;
        // The password field is copied unless --field names another one.
        int field = titleIndex(Field::Password);
        if (parser.isSet(kFieldOption)) {
            const auto named = titledFieldNamed(parser.value(kFieldOption));
            if (!named) {
                console.error(kFieldOptionError);
                return kExitUsage;
            }
            field = *named;
        }
        int timeout = kDefaultTimeout;
        if (parser.isSet(kTimeoutOption)) {
            bool number = false;
            timeout = parser.value(kTimeoutOption).toInt(&number);
            // Accepts 0 through 86400 inclusive; 0 starts no timer.
            if (!number || timeout < 0 || timeout > 24 * 3600) {
                console.error(QStringLiteral("--timeout: число секунд от 0 до 86400.\n"));
                return kExitUsage;
            }
        }
        // Checked before the base is opened, so no password is asked for when nothing could be
        // copied.
        if (!platform::hasClipboard())
            return fail(console, QStringLiteral("Нет буфера обмена: не найден X-сервер (DISPLAY); "
                                                "в Wayland нужен XWayland."));

        auto opened = openAccount(parser, console, *args);
        if (!opened) return console.failureStatus();
        // Field numbers are offsets from kAccountNameField, so the default password field reads
        // field kAccountNameField + 2.
        QString text = opened->state.RecordList.field(opened->index, kAccountNameField + field);
        // Releases the unlocked base and its records; from here on only the copied text remains.
        opened.reset();

        platform::QtClipboard clipboard;
        // Only the password field is marked Secret, whether it was chosen by default or by
        // --field.
        clipboard.setText(text, field == titleIndex(Field::Password)
                                    ? platform::ClipboardText::Secret
                                    : platform::ClipboardText::Plain);
        console.error(timeout > 0
                          ? QStringLiteral("Скопировано; буфер обмена очистится через %1 с "
                                           "(Ctrl+C — сразу).\n")
                                .arg(timeout)
                          : QStringLiteral("Скопировано; буфер обмена не очищается (Ctrl+C — "
                                           "очистить).\n"));
        QEventLoop loop;
        // Clears only when the clipboard still holds exactly our text, and ends the loop in both
        // cases.
        const auto clearIfOurs = [&] {
            if (clipboard.text() == text) clipboard.clear();
            loop.quit();
        };
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &loop, clearIfOurs);
        // With a timeout of 0 the timer never starts, so only Ctrl+C or a takeover ends the wait.
        if (timeout > 0) timer.start(timeout * 1000);
        // The watch lives until run returns, so Ctrl+C during the wait runs clearIfOurs.
        const platform::InterruptWatch interrupts(clearIfOurs);
        QClipboard* system = QGuiApplication::clipboard();
        // A change of another mode, or one the program still owns, is ignored. A takeover ends the
        // loop without clearing, which leaves the other program's text in place.
        QObject::connect(system, &QClipboard::changed, &loop, [&](QClipboard::Mode mode) {
            if (mode == QClipboard::Clipboard && !system->ownsClipboard()) loop.quit();
        });
        loop.exec();
        // The text is wiped once the wait is over, whatever ended it.
        wipeText(text);
        return kExitOk;
    }
};

}  // namespace

std::unique_ptr<Command> makeClipCommand() { return std::make_unique<ClipCommand>(); }

}  // namespace vaultrix::cli
