/*
 * Opens a clicked field value by the class classifyLink gives it, through the platform shell, and
 * may then type the field's title script into what was opened. Links branch into instant-messaging
 * pages, mail addresses and, failing both, the desktop opener that paths also use; programs run as
 * command lines. Failures reach the user through a WindowMessage, titled with `caption` for paths
 * and with the product name for programs.
 */
#include "ui/main/FieldOpening.h"

#include "storage/ProductInfo.h"
#include "ui/main/FieldLinks.h"
#include "ui/main/TitleScript.h"
#include "ui/main/WindowMessage.h"

namespace vaultrix::ui {

namespace {

using platform::MessageIcon;

// The number shown with a program that could not be started for another reason than a missing
// file: the code for a file or path that cannot be used.
constexpr int kStartFailedNumber = 75;

void message(platform::Platform& platform, QWidget* owner, const QString& text,
             const QString& title, MessageIcon icon) {
    WindowMessage(*platform.dialogs, owner)(text, title, icon);
}

// A script keyed to the title runs only when the title has a piece starting with "p:".
void runScriptAfterOpening(const QString& title, platform::Platform& platform) {
    // The leading space is part of the test, so a title that starts with "p:" does not match.
    if (title.contains(QStringLiteral(" p:"))) runTitleScript(title, *platform.syntheticInput);
}

void openPath(const QString& text, const QString& title, platform::Platform& platform,
              QWidget* owner, const QString& caption) {
    // The expanded "~/" form is what gets opened, while the message shows the text as written.
    if (!platform.shell->open(expandHome(text)).ok()) {
        message(platform, owner,
                QStringLiteral("Unable to execute") + text +
                    QStringLiteral("\nFile not found or system is not properly set up for the "
                                   "Internet."),
                caption, MessageIcon::Warning);
        return;
    }
    runScriptAfterOpening(title, platform);
}

void openLink(const QString& text, const QString& title, platform::Platform& platform,
              QWidget* owner, const QString& caption) {
    // The mark is matched case-sensitively and removed wherever it occurs; the rest, trimmed, is
    // appended to the page address. No failure is reported here and no title script runs.
    if (text.contains(kInstantMessagingMark)) {
        QString number = text;
        number.remove(kInstantMessagingMark.toString());
        platform.shell->open(kInstantMessagingPage.toString() + number.trimmed());
        return;
    }
    if (isMailAddress(text)) {
        // The outcome of opening the "mailto:" address is not checked; the script runs regardless.
        platform.shell->open(QStringLiteral("mailto:") + text);
        runScriptAfterOpening(title, platform);
        return;
    }
    openPath(text, title, platform, owner, caption);
}

void runProgram(const QString& text, const QString& title, platform::Platform& platform,
                QWidget* owner) {
    const platform::ShellResult result = platform.shell->runCommandLine(expandHome(text));
    const QString programTitle = storage::kProductName.toString();
    // A missing program gets its own warning; any other failure gets an error with the fixed
    // number and the shell's description.
    if (result.error == platform::ShellError::NotFound) {
        message(platform, owner, QStringLiteral("Путь ") + text + QStringLiteral(" не найден!"),
                programTitle, MessageIcon::Warning);
        return;
    }
    if (!result.ok()) {
        message(platform, owner,
                QStringLiteral("Ошибка № %1, ").arg(kStartFailedNumber) + result.description,
                programTitle, MessageIcon::Error);
        return;
    }
    // Programs use hasTitleScript rather than the " p:" test used for opened links and paths.
    if (hasTitleScript(title)) runTitleScript(title, *platform.syntheticInput);
}

}  // namespace

void openField(const QString& text, const QString& title, platform::Platform& platform,
               QWidget* owner, const QString& caption) {
    switch (classifyLink(text)) {
        case LinkClass::Link:
            openLink(text, title, platform, owner, caption);
            break;
        case LinkClass::Path:
            openPath(text, title, platform, owner, caption);
            break;
        case LinkClass::Program:
            runProgram(text, title, platform, owner);
            break;
        case LinkClass::Plain:
            break;
    }
}

}  // namespace vaultrix::ui
