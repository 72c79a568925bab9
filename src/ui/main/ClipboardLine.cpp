/*
 * Shows the clipboard's text on a small line of the client, with a clear button beside it at fixed
 * geometry. ShowClipboardLine refreshes both from the clipboard and the settings. clearNow empties
 * the clipboard and hides the line. The button stays hidden until a line is shown.
 */
#include "ui/main/ClipboardLine.h"

#include <QLabel>

#include "ui/common/WindowLook.h"
#include "ui/main/HiddenPassword.h"
#include "ui/main/PlacedButton.h"

namespace vaultrix::ui {

namespace {

// Longer text is cut: a 100-character text shows its first 70 characters.
constexpr int kClipboardLineLength = 70;

}  // namespace

ClipboardLine::ClipboardLine(const storage::AppState& state, const RunState& run,
                             platform::Clipboard& clipboard, QWidget* client)
    : QObject(client), m_state(state), m_run(run), m_clipboard(clipboard) {
    m_Label10 = new QLabel(client);
    m_Label10->setObjectName(QStringLiteral("Label10"));
    // Plain text, so clipboard content is never read as markup.
    m_Label10->setTextFormat(Qt::PlainText);
    m_Label10->setGeometry(6, 336, 386, 16);
    m_Label10->setToolTip(QStringLiteral("Текстовое содержимое буфера обмена"));
    QFont tiny = m_Label10->font();
    tiny.setPointSizeF(6.5);
    m_Label10->setFont(tiny);

    m_Pn13 =
        placedButton(client, QStringLiteral("Pn(13)"), QStringLiteral("Очистить буфер обмена (F8)"),
                     QRect(398, 334, 18, 18), Picture::ClearClipboard);
    m_Pn13->hide();
    SetHandCursor(m_Pn13, true);
    // Clearing happens on release, not on press.
    connect(m_Pn13, &PictureButton::released, this, &ClipboardLine::clearNow);
}

void ClipboardLine::ShowClipboardLine() {
    const QString text = m_clipboard.hasText() ? m_clipboard.text() : QString();
    // With the line turned off or an empty clipboard, both the label and the button are cleared
    // away.
    if (!m_state.SettingsSlots.flag(storage::Slot::ShowClipboardLine) || text.isEmpty()) {
        m_Pn13->hide();
        m_Label10->clear();
        return;
    }
    // The text is masked only when it is the program's own password and passwords are hidden; any
    // other text is shown as it is.
    const bool masked = text == m_run.HiddenPasswordInClipboard &&
                        m_state.SettingsSlots.flag(storage::Slot::HidePasswords);
    m_Label10->setText(masked ? hiddenPassword() : text.left(kClipboardLineLength));
    m_Pn13->show();
}

void ClipboardLine::clearNow() {
    m_clipboard.clear();
    m_Label10->clear();
    m_Pn13->hide();
}

}  // namespace vaultrix::ui
