#pragma once

#include <QString>

namespace vaultrix::storage {

struct KeptOriginal {
    bool ok = false;
    int code = 0;  // errno when not ok
    QString path;  // the copy, when ok
};

// Copies the base file beside itself under a name no file has yet
// ("NAME.original", then "NAME.original.2", ...), so an earlier copy is never
// overwritten. The copy is the owner's only.
KeptOriginal keepOriginal(const QString& basePath);

}  // namespace vaultrix::storage
