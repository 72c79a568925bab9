#include "platform/fake/FakePlatform.h"

namespace vaultrix::platform {

FakePlatform::FakePlatform(const QString& root) {
    m_platform.dialogs = std::make_unique<FakeDialogs>(m_log);
    m_platform.clipboard = std::make_unique<FakeClipboard>(m_log);
    m_platform.shell = std::make_unique<FakeShell>(m_log);
    m_platform.userStore = std::make_unique<FakeUserStore>(root);
    m_platform.specialFolders = std::make_unique<FakeSpecialFolders>(root);
    m_platform.systemInfo = std::make_unique<FakeSystemInfo>(m_log);
    m_platform.syntheticInput = std::make_unique<FakeSyntheticInput>(m_log);
    m_platform.sessionActions = std::make_unique<FakeSessionActions>(m_log);
    m_platform.trayIcon = std::make_unique<FakeTrayIcon>(m_log);
    m_platform.hotkeys = std::make_unique<FakeHotkeys>(m_log);
    m_platform.sessionWatch = std::make_unique<FakeSessionWatch>();
}

}  // namespace vaultrix::platform
