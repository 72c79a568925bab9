/*
 * Attaches a hidden QObject to a window that watches only that window's events. Each time the
 * window becomes active, the follower reapplies the common look. Each paint reapplies the
 * keep-on-top flag, read from the settings at that moment. The follower is the window's child, so
 * Qt deletes it together with the window.
 */
#include "ui/common/WindowLookFollower.h"

#include <QEvent>
#include <QWidget>

#include "ui/common/WindowLook.h"

namespace vaultrix::ui {

namespace {

// Lives as the window's child, so it goes with the window.
class WindowLookFollower final : public QObject {
public:
    WindowLookFollower(QWidget* window, const storage::SettingsSlots& settings)
        : QObject(window), m_window(window), m_settings(settings) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_window) return false;
        if (event->type() == QEvent::ActivationChange && m_window->isActiveWindow())
            ApplyWindowLook(m_window, m_settings);
        if (event->type() == QEvent::Paint)
            SetTopmost(m_window, m_settings.flag(storage::Slot::AlwaysOnTop));
        // The event always passes on, so the window still handles it as usual.
        return false;
    }

private:
    QWidget* m_window;
    const storage::SettingsSlots& m_settings;
};

}  // namespace

void followWindowLook(QWidget* window, const storage::SettingsSlots& settings) {
    new WindowLookFollower(window, settings);
}

}  // namespace vaultrix::ui
