#pragma once

#include <QIcon>

#include "platform/Hotkeys.h"
#include "platform/SessionWatch.h"
#include "platform/TrayIcon.h"
#include "platform/fake/CallLog.h"

namespace vaultrix::platform {

// A notification area the test can take away and bring back, and click on.
class FakeTrayIcon final : public TrayIcon {
public:
    explicit FakeTrayIcon(CallLog& log) : m_log(log) {}

    void setAvailable(bool available) { m_available = available; }
    void click(TrayClick click) {
        if (m_handler) m_handler(click);
    }
    bool shown() const { return m_shown; }
    const QString& tip() const { return m_tip; }
    qint64 iconKey() const { return m_icon.cacheKey(); }
    QMenu* menu() const { return m_menu; }

    bool isAvailable() const override { return m_available; }
    bool show(const QIcon& icon, const QString& tip) override;
    void update(const QIcon& icon, const QString& tip) override;
    void hide() override;
    void setMenu(QMenu* menu) override { m_menu = menu; }
    void setClickHandler(std::function<void(TrayClick)> handler) override {
        m_handler = std::move(handler);
    }

private:
    CallLog& m_log;
    bool m_available = true;
    bool m_shown = false;
    QIcon m_icon;
    QString m_tip;
    QMenu* m_menu = nullptr;
    std::function<void(TrayClick)> m_handler;
};

// A global hotkey the test presses.
class FakeHotkeys final : public Hotkeys {
public:
    explicit FakeHotkeys(CallLog& log) : m_log(log) {}

    void press() {
        if (m_registered && m_handler) m_handler();
    }
    bool registered() const { return m_registered; }
    // As a session without global hotkeys (Wayland) would answer.
    void setAvailable(bool available) { m_available = available; }

    bool canRegister() const override { return m_available; }
    bool registerHotkey(int modifiers, int virtualKey) override;
    void unregisterHotkey() override;
    void setPressHandler(std::function<void()> handler) override { m_handler = std::move(handler); }

private:
    CallLog& m_log;
    bool m_registered = false;
    bool m_available = true;
    std::function<void()> m_handler;
};

// A desktop whose locking the test announces.
class FakeSessionWatch final : public SessionWatch {
public:
    void announceLeaving() {
        if (m_handler) m_handler();
    }

    bool canWatch() const override { return true; }
    void setLeavingHandler(std::function<void()> handler) override {
        m_handler = std::move(handler);
    }

private:
    std::function<void()> m_handler;
};

}  // namespace vaultrix::platform
