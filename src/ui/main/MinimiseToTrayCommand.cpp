#include "ui/main/MinimiseToTrayCommand.h"

#include <QEvent>
#include <QMenu>

#include "ui/common/SessionLimits.h"

namespace vaultrix::ui {

namespace {

constexpr QStringView kTrayTurnedOff =
    u"Сворачивание в трей выключено: «Настройки → Установки», вкладка «Разное 2»";

}  // namespace

MinimiseToTrayCommand::MinimiseToTrayCommand(QWidget* window, QMenu* menu,
                                             const storage::SettingsSlots& settings,
                                             const platform::Platform& platform,
                                             std::function<void()> minimise)
    : QObject(menu), m_settings(settings), m_platform(platform) {
    m_action = menu->addAction(QStringLiteral("Свернуть в трей"));
    m_action->setObjectName(QStringLiteral("mtray"));
    m_action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    connect(m_action, &QAction::triggered, this, std::move(minimise));
    // A disabled entry says why in its tooltip, which a menu shows only when asked to.
    menu->setToolTipsVisible(true);
    connect(menu, &QMenu::aboutToShow, this, &MinimiseToTrayCommand::refresh);
    // The key works only while the entry is on: it is brought up to date whenever the window
    // comes back, from the settings window for one.
    window->installEventFilter(this);
    refresh();
}

void MinimiseToTrayCommand::refresh() {
    m_action->setVisible(!m_platform.systemInfo->reportsMinimising());
    QStringView reason;
    if (!m_platform.trayIcon->isAvailable()) {
        reason = kNoNotificationArea;
    } else if (!m_settings.flag(storage::Slot::MinimiseToTray)) {
        reason = kTrayTurnedOff;
    }
    m_action->setEnabled(reason.isEmpty());
    m_action->setToolTip(reason.toString());
}

bool MinimiseToTrayCommand::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ActivationChange || event->type() == QEvent::Show) refresh();
    return QObject::eventFilter(watched, event);
}

}  // namespace vaultrix::ui
