#pragma once

#include <QString>

#include "platform/Dialogs.h"

class QWidget;

namespace vaultrix::ui {

// The messages and questions of one window, each over that window.
class WindowMessage {
public:
    WindowMessage(platform::Dialogs& dialogs, QWidget* owner)
        : m_dialogs(dialogs), m_owner(owner) {}

    platform::MessageAnswer operator()(
        const QString& text, const QString& title, platform::MessageIcon icon,
        platform::MessageButtons buttons = platform::MessageButtons::Ok,
        bool systemModal = false) const;

private:
    platform::Dialogs& m_dialogs;
    QWidget* m_owner;
};

}  // namespace vaultrix::ui
