/*
 * Fills one MessageRequest from the arguments and the owning window, and hands it to Dialogs so
 * that each message appears over that window.
 */
#include "ui/main/WindowMessage.h"

namespace vaultrix::ui {

platform::MessageAnswer WindowMessage::operator()(const QString& text, const QString& title,
                                                  platform::MessageIcon icon,
                                                  platform::MessageButtons buttons,
                                                  bool systemModal) const {
    platform::MessageRequest request;
    request.text = text;
    request.title = title;
    request.icon = icon;
    request.buttons = buttons;
    request.systemModal = systemModal;
    request.owner = m_owner;
    return m_dialogs.message(request);
}

}  // namespace vaultrix::ui
