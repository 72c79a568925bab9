/*
 * Carries out clicked comment snippets and saves files embedded in comments. runSnippet picks the
 * route by classifySnippet: "cmd:" text goes to the platform shell, "js:" text is written to a
 * private temporary file and handed to Node.js through /bin/sh, and "vbs:" only yields an error.
 * Each failure ends in a message box over `owner`. saveEmbeddedFile decodes the comment's bytes
 * first, so the save dialog opens only for a comment that really carries a file; it then asks
 * before replacing and writes through an atomic replacement.
 */
#include "ui/main/CommentSnippets.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "storage/AtomicFile.h"
#include "storage/EmbeddedFile.h"
#include "ui/common/opfile.h"
#include "ui/main/WindowMessage.h"

namespace vaultrix::ui {

namespace {

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

// Runs the script file and then removes its folder, also when this program has ended by then.
// The paths go in as arguments of the shell, never into its command text.
const QString kRunAndRemove = QStringLiteral("\"$1\" \"$2\"; rm -rf -- \"$3\"");

// Shows a one-off WindowMessage over `owner`, with a single OK button unless the caller asks for
// others, and returns the button the user pressed.
platform::MessageAnswer message(platform::Platform& platform, QWidget* owner, const QString& text,
                                QStringView title, MessageIcon icon,
                                MessageButtons buttons = MessageButtons::Ok) {
    return WindowMessage(*platform.dialogs, owner)(text, title.toString(), icon, buttons);
}

platform::ShellResult runScript(const QString& script, platform::Platform& platform) {
    // Node.js is looked up before anything is written, so a missing host leaves no temporary
    // folder behind.
    const QString host = QStandardPaths::findExecutable(kScriptHost.toString());
    if (host.isEmpty()) {
        return platform::ShellResult{
            platform::ShellError::NotFound,
            QStringLiteral("Node.js не установлен: сценарии js: выполнять нечем.")};
    }
    // The folder is removed when `folder` goes out of scope, unless auto-removal is turned off
    // below.
    QTemporaryDir folder;
    if (!folder.isValid()) return {platform::ShellError::Failed, folder.errorString()};
    QFile file(folder.filePath(QStringLiteral("snippet.js")));
    // NewOnly refuses a file that already exists, and the owner-only permissions are set before
    // any script text is written; the added newline ends the script's last line.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write((script + u'\n').toUtf8()) < 0 || !file.flush()) {
        return {platform::ShellError::Failed, file.errorString()};
    }
    file.close();
    // With "sh" as $0, the shell sees $1 as the Node.js path, $2 as the script file and $3 as the
    // folder, which is what kRunAndRemove expects. If the start fails, auto-removal stays on and
    // `folder` removes the folder when it is destroyed.
    const platform::ShellResult result = platform.shell->startProgram(
        QStringLiteral("/bin/sh"), {QStringLiteral("-c"), kRunAndRemove, QStringLiteral("sh"), host,
                                    file.fileName(), folder.path()});
    // Once started, the script removes its folder itself.
    folder.setAutoRemove(!result.ok());
    return result;
}

}  // namespace

SnippetKind classifySnippet(QStringView comment) {
    if (comment.startsWith(u"cmd:")) return SnippetKind::Command;
    if (comment.startsWith(u"vbs:")) return SnippetKind::VBScript;
    if (comment.startsWith(u"file:")) return SnippetKind::EmbeddedFile;
    if (comment.startsWith(u"js:")) return SnippetKind::JavaScript;
    return SnippetKind::None;
}

void runSnippet(const QString& comment, platform::Platform& platform, QWidget* owner) {
    platform::ShellResult result;
    switch (classifySnippet(comment)) {
        case SnippetKind::Command:
            // mid(4) drops the "cmd:" prefix, and mid(3) below drops "js:".
            result = platform.shell->runSnippet(comment.mid(4));
            break;
        case SnippetKind::JavaScript:
            result = runScript(comment.mid(3), platform);
            break;
        case SnippetKind::VBScript:
            result = {platform::ShellError::Failed,
                      QStringLiteral("Сценарии vbs: здесь выполнять нечем: в системе нет "
                                     "программы для VBScript.")};
            break;
        // Embedded files are saved by saveEmbeddedFile and plain comments do nothing, so both
        // leave without a message.
        case SnippetKind::EmbeddedFile:
        case SnippetKind::None:
            return;
    }
    if (!result.ok())
        message(platform, owner, result.description, kSnippetTitle, MessageIcon::Error);
}

void saveEmbeddedFile(const QString& comment, const QString& title, storage::AppState& state,
                      platform::Platform& platform, QWidget* owner) {
    // An empty optional means the comment carries no file, so the function returns before any
    // dialog appears.
    const std::optional<QByteArray> bytes = storage::embeddedBytes(comment);
    if (!bytes) return;
    const QString path = ui::ShowSaveDialog(
        *platform.dialogs, state, owner, {{QStringLiteral("Все"), QStringLiteral("*.*")}},
        QString(), QStringLiteral("Сохранить файл как..."), title);
    if (path.isEmpty()) return;
    if (QFile::exists(path) &&
        message(platform, owner, QStringLiteral("Файл уже существует. Перезаписать?"),
                kSaveFileTitle, MessageIcon::Question,
                MessageButtons::OkCancel) != MessageAnswer::Ok) {
        return;
    }
    // The old file stays whole until the new one is completely written; a new one is its
    // owner's alone, as exports are: it came out of the encrypted base.
    const storage::WriteOutcome written = storage::replaceFileAtomically(path, *bytes);
    if (!written.ok) {
        message(platform, owner, written.error, kSaveFileTitle, MessageIcon::Error);
        return;
    }
    // The beep is the only sign of success.
    platform.systemInfo->beep();
}

}  // namespace vaultrix::ui
