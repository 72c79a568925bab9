#include "ui/main/DragTyping.h"

#include <optional>

namespace vaultrix::ui {

namespace {

using platform::KeyAction;

constexpr int kKeyPauseMs = 5;
constexpr int kStepPauseMs = 10;

// Ctrl with a letter, each edge apart, in the order some programs need to see the combination:
// Ctrl down, letter down, Ctrl up, letter up.
void typeControlWith(Qt::Key letter, platform::SyntheticInput& input) {
    input.sendKey(Qt::Key_Control, KeyAction::Press);
    input.pause(kKeyPauseMs);
    input.sendKey(letter, KeyAction::Press);
    input.pause(kKeyPauseMs);
    input.sendKey(Qt::Key_Control, KeyAction::Release);
    input.pause(kKeyPauseMs);
    input.sendKey(letter, KeyAction::Release);
    input.pause(kKeyPauseMs);
}

}  // namespace

void pasteIntoActiveField(const QString& value, platform::ClipboardText kind,
                          platform::Clipboard& clipboard, platform::SyntheticInput& input) {
    const std::optional<QString> kept =
        clipboard.hasText() ? std::optional<QString>(clipboard.text()) : std::nullopt;
    clipboard.clear();
    input.pause(kStepPauseMs);
    typeControlWith(Qt::Key_A, input);
    input.sendKey(Qt::Key_Backspace, KeyAction::Press);
    input.pause(kKeyPauseMs);
    input.sendKey(Qt::Key_Backspace, KeyAction::Release);
    input.pause(kStepPauseMs);
    clipboard.setText(value, kind);
    input.pause(kKeyPauseMs);
    typeControlWith(Qt::Key_V, input);
    input.pause(kPasteSettleMs);
    clipboard.setText(kept.value_or(QString()), platform::ClipboardText::Plain);
}

}  // namespace vaultrix::ui
