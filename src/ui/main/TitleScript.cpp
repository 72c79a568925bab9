/*
 * Splits a field title at single blanks and runs each piece's commands in order through
 * SyntheticInput: pauses, key sequences in sendKeys notation, and single virtual-key presses.
 * hasTitleScript uses the same substring test that runTitleScript uses to find commands.
 */
#include "ui/main/TitleScript.h"

#include <QList>
#include <optional>

#include "ui/main/SendKeys.h"

namespace vaultrix::ui {

namespace {

// The text after the piece's first `command`, or nothing when it has none.
std::optional<QStringView> argumentOf(QStringView piece, QStringView command) {
    // The command may stand anywhere in the piece, and its argument is everything after it.
    // Example: in "w:100p:a" the pause argument is "100p:a", which is no number, so no pause
    // happens, while the keys argument is "a".
    const qsizetype at = piece.indexOf(command);
    if (at < 0) return std::nullopt;
    return piece.mid(at + command.size());
}

}  // namespace

void runTitleScript(QStringView title, platform::SyntheticInput& input) {
    for (const QStringView piece : title.split(u' ')) {
        // One piece can hold several commands; they always run in the order pause, keys, key code,
        // whatever their order in the piece.
        if (const auto wait = argumentOf(piece, u"w:")) {
            bool isNumber = false;
            // A value outside 0 to 65535 fails the conversion, and the piece then pauses not at
            // all.
            const ushort milliseconds = wait->toUShort(&isNumber);
            if (isNumber) input.pause(milliseconds);
        }
        if (const auto keys = argumentOf(piece, u"p:")) sendKeys(input, *keys);
        if (const auto code = argumentOf(piece, u"k:")) {
            bool isNumber = false;
            const int number = code->toInt(&isNumber);
            // Codes outside 0 to 255, and codes keyOfVirtualCode does not know, press nothing.
            const Qt::Key key = isNumber && number >= 0 && number <= 255 ? keyOfVirtualCode(number)
                                                                         : Qt::Key_unknown;
            // The release is sent only after a press that succeeded, so a failed press leaves no
            // stray release.
            if (key != Qt::Key_unknown && input.sendKey(key, platform::KeyAction::Press)) {
                input.sendKey(key, platform::KeyAction::Release);
            }
        }
    }
}

bool hasTitleScript(QStringView title) {
    return title.contains(u"p:") || title.contains(u"w:") || title.contains(u"k:");
}

}  // namespace vaultrix::ui
