// Any bytes as a base file: the format check, the settings, the password check and the records,
// for the current format and the old one (HE3 stream and legacy scheme) alike.
#include <unistd.h>

#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

#include "storage/OpenBase.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("base.dat"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.close();

    vaultrix::storage::AppState state;
    vaultrix::storage::openBase(state, path, QString(), vaultrix::storage::OldVersionCopy::Skip);
    return 0;
}
