#pragma once

#include <QObject>
#include <QPoint>

#include "platform/Clipboard.h"
#include "storage/SettingsSlots.h"

class QMenu;
class QWidget;

namespace vaultrix::ui {

// The pop-up menu of the generator button: a fresh password from one of the base's generator
// templates, straight into the clipboard.
class TemplateMenu : public QObject {
    Q_OBJECT
public:
    TemplateMenu(const storage::SettingsSlots& settings, platform::Clipboard& clipboard,
                 QWidget* window);

    // Offers the templates the base has now; without any, the menu offers nothing.
    void showTemplateMenu(QPoint globalPosition);

private:
    void mShabl_Click(int i);

    const storage::SettingsSlots& m_settings;
    platform::Clipboard& m_clipboard;
    QMenu* m_men = nullptr;
    QMenu* m_mbuf = nullptr;
};

}  // namespace vaultrix::ui
