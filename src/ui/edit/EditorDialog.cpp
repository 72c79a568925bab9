/*
 * Base for the editing windows. The constructor makes a fixed-size tool window. changeEvent and
 * paintEvent reapply the look and the keep-on-top flag from the shared settings. showMessage sends
 * messages through the platform dialogs with this window as owner.
 */
#include "ui/edit/EditorDialog.h"

#include <QEvent>

#include "ui/common/WindowLook.h"

namespace vaultrix::ui {

EditorDialog::EditorDialog(storage::AppState& state, platform::Platform& platform, QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint),
      m_state(state),
      m_platform(platform) {}

void EditorDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Acts only on becoming active, not on losing activation.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        ApplyWindowLook(this, m_state.SettingsSlots);
    }
}

void EditorDialog::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    SetTopmost(this, m_state.SettingsSlots.flag(storage::Slot::AlwaysOnTop));
}

void EditorDialog::showMessage(const QString& text, platform::MessageIcon icon,
                               const QString& title) {
    platform::MessageRequest request;
    request.text = text;
    // An empty title leaves the request's own default title in place.
    if (!title.isEmpty()) request.title = title;
    request.icon = icon;
    request.owner = this;
    m_platform.dialogs->message(request);
}

}  // namespace vaultrix::ui
