#include "platform/fake/FakeFolders.h"

#include <QFileInfo>

namespace vaultrix::platform {

QString FakeSpecialFolders::path(SpecialFolder folder) const {
    switch (folder) {
        case SpecialFolder::Desktop:
            return m_root + QStringLiteral("/Desktop");
        case SpecialFolder::Startup:
            return m_root + QStringLiteral("/config/autostart");
        case SpecialFolder::StartMenu:
            return m_root + QStringLiteral("/data/applications");
    }
    return {};
}

QString FakeSpecialFolders::installedMenuEntry(const QString& name) const {
    const QString entry =
        m_root + QStringLiteral("/system/applications/") + name + shortcutSuffix();
    return QFileInfo::exists(entry) ? entry : QString();
}

}  // namespace vaultrix::platform
