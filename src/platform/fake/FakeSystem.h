#pragma once

#include <QList>

#include "platform/SessionActions.h"
#include "platform/SyntheticInput.h"
#include "platform/SystemInfo.h"
#include "platform/fake/CallLog.h"

namespace vaultrix::platform {

// A machine whose clock, pointer and keyboard the test sets.
class FakeSystemInfo final : public SystemInfo {
public:
    explicit FakeSystemInfo(CallLog& log) : m_log(log) {}

    void setTickCount(qint64 ms) { m_ticks = ms; }
    void advance(qint64 ms) { m_ticks += ms; }
    void setPointerPosition(QPoint position) { m_pointer = position; }
    // Nothing makes the platform unable to read that part of the keyboard state.
    void setKeyboardLayout(const std::optional<KeyboardLayout>& layout) { m_layout = layout; }
    void setLockKeys(const std::optional<LockKeys>& keys) { m_lockKeys = keys; }
    void setDefaultPrinter(const QString& name) { m_printer = name; }
    // As a Wayland session would answer with false.
    void setReportsMinimising(bool reports) { m_reportsMinimising = reports; }

    qint64 tickCount() const override { return m_ticks; }
    QPoint pointerPosition() const override { return m_pointer; }
    bool canReadKeyboardState() const override { return m_layout || m_lockKeys; }
    std::optional<KeyboardLayout> keyboardLayout() const override { return m_layout; }
    std::optional<LockKeys> lockKeys() const override { return m_lockKeys; }
    bool reportsMinimising() const override { return m_reportsMinimising; }
    QString computerName() const override { return QStringLiteral("TESTPC"); }
    QString userName() const override { return QStringLiteral("tester"); }
    QString defaultPrinter() const override { return m_printer; }
    void beep() override { m_log.add(QStringLiteral("system.beep")); }

private:
    CallLog& m_log;
    qint64 m_ticks = 1'000'000;
    QPoint m_pointer;
    std::optional<KeyboardLayout> m_layout =
        KeyboardLayout{QStringLiteral("us"), QStringLiteral("English (US)")};
    std::optional<LockKeys> m_lockKeys = LockKeys{};
    QString m_printer;
    bool m_reportsMinimising = true;
};

struct InputEvent {
    enum Kind { Key, Text, Click, Pause } kind = Key;
    Qt::Key key = Qt::Key_unknown;
    KeyAction action = KeyAction::Press;
    QString text;
    QPoint position;
    int milliseconds = 0;

    friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

// Keeps the keys and clicks it was asked to send.
class FakeSyntheticInput final : public SyntheticInput {
public:
    explicit FakeSyntheticInput(CallLog& log) : m_log(log) {}

    const QList<InputEvent>& events() const { return m_events; }
    // As a session without synthetic input (Wayland) would answer.
    void setAvailable(bool available) { m_available = available; }

    bool canSynthesize() const override { return m_available; }
    bool sendKey(Qt::Key key, KeyAction action) override;
    bool typeText(const QString& text) override;
    bool clickAt(QPoint screenPosition) override;
    // Returns at once: the test's clock does not move.
    void pause(int milliseconds) override;

private:
    CallLog& m_log;
    QList<InputEvent> m_events;
    bool m_available = true;
};

// Records lock, reboot and power-off requests; the machine carries on.
class FakeSessionActions final : public SessionActions {
public:
    explicit FakeSessionActions(CallLog& log) : m_log(log) {}

    // Turns all three actions on or off, as a platform with or without logind would offer them.
    void setAvailable(bool available) { m_available = available; }

    bool canLockSession() const override { return m_available; }
    bool canReboot() const override { return m_available; }
    bool canPowerOff() const override { return m_available; }
    bool lockSession() override { return request(QStringLiteral("session.lock")); }
    bool reboot() override { return request(QStringLiteral("session.reboot")); }
    bool powerOff() override { return request(QStringLiteral("session.powerOff")); }

private:
    bool request(const QString& call) {
        m_log.add(call);
        return m_available;
    }

    CallLog& m_log;
    bool m_available = true;
};

}  // namespace vaultrix::platform
