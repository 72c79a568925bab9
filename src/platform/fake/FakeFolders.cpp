#include "platform/fake/FakeFolders.h"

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

}  // namespace vaultrix::platform
