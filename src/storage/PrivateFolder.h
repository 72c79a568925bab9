#pragma once

#include <QFileDevice>
#include <QString>

// Backups, the failed-attempt log and the remembered path are readable by their owner only.
namespace vaultrix::storage {

inline constexpr QFileDevice::Permissions kOwnerOnlyFile =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner;
inline constexpr QFileDevice::Permissions kOwnerOnlyFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// True when the folder exists afterwards. Missing parents are created; the folder itself, when
// created here, is open to its owner only. An existing folder keeps its permissions.
bool makePrivateFolder(const QString& path);

// For the program's own data and state folders: as makePrivateFolder, and an existing folder
// that others could read is tightened to its owner, since what lies there names the bases.
bool makeOwnFolder(const QString& path);

}  // namespace vaultrix::storage
