#pragma once

#include "platform/SpecialFolders.h"
#include "platform/UserStore.h"

namespace vaultrix::platform {

// The user's files below a folder of the test's own, so that no test touches the real ones.
class FakeUserStore final : public UserStore {
public:
    explicit FakeUserStore(const QString& root) : m_root(root) {}

    QString settingsFile() const override { return m_root + QStringLiteral("/config/VX.conf"); }
    QString stateFolder() const override { return m_root + QStringLiteral("/state/vaultrix"); }
    QString tempFolder() const override { return m_root + QStringLiteral("/tmp"); }

private:
    QString m_root;
};

// Desktop, autostart and applications folders below a folder of the test's own.
class FakeSpecialFolders final : public SpecialFolders {
public:
    explicit FakeSpecialFolders(const QString& root) : m_root(root) {}

    QString path(SpecialFolder folder) const override;
    QString shortcutSuffix() const override { return QStringLiteral(".desktop"); }
    // Where the test put one, below "system/applications".
    QString installedMenuEntry(const QString& name) const override;

private:
    QString m_root;
};

}  // namespace vaultrix::platform
