#include "platform/fake/FakeSystem.h"

namespace vaultrix::platform {

bool FakeSyntheticInput::sendKey(Qt::Key key, KeyAction action) {
    m_events << InputEvent{InputEvent::Key, key, action, {}, {}};
    m_log.add(QStringLiteral("input.key %1 %2")
                  .arg(int(key), 0, 16)
                  .arg(action == KeyAction::Press ? u"press" : u"release"));
    return true;
}

bool FakeSyntheticInput::typeText(const QString& text) {
    m_events << InputEvent{InputEvent::Text, Qt::Key_unknown, KeyAction::Press, text, {}};
    m_log.add(QStringLiteral("input.text ") + text);
    return true;
}

bool FakeSyntheticInput::clickAt(QPoint screenPosition) {
    m_events << InputEvent{
        InputEvent::Click, Qt::Key_unknown, KeyAction::Press, {}, screenPosition};
    m_log.add(QStringLiteral("input.click %1,%2").arg(screenPosition.x()).arg(screenPosition.y()));
    return true;
}

void FakeSyntheticInput::pause(int milliseconds) {
    m_events << InputEvent{InputEvent::Pause, Qt::Key_unknown, KeyAction::Press, {}, {},
                           milliseconds};
    m_log.add(QStringLiteral("input.pause %1").arg(milliseconds));
}

}  // namespace vaultrix::platform
