#include "generator/BreachedList.h"

#include <QCryptographicHash>

#include "storage/SecretText.h"

namespace vaultrix::generator {

namespace {

constexpr int kHashDigits = 40;
// Below this many bytes the remaining lines are read one by one.
constexpr qint64 kScanSpan = 4096;

}  // namespace

bool BreachedList::open(const QString& path) {
    m_file.setFileName(path);
    return m_file.open(QIODevice::ReadOnly);
}

std::optional<qint64> BreachedList::timesSeen(const QString& password) {
    QByteArray utf8 = password.toUtf8();
    const QByteArray hash =
        QCryptographicHash::hash(utf8, QCryptographicHash::Sha1).toHex().toUpper();
    storage::wipeText(utf8);
    return find(hash);
}

QByteArray BreachedList::lineAt(qint64 start, qint64& next) {
    QByteArray line;
    if (m_file.seek(start)) line = m_file.readLine(kScanSpan);
    next = start + line.size();
    while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
    return line;
}

std::optional<qint64> BreachedList::find(const QByteArray& hash) {
    // The line of `hash`, if any, starts in [low, high).
    qint64 low = 0;
    qint64 high = m_file.size();
    while (high - low > kScanSpan) {
        const qint64 middle = low + (high - low) / 2;
        // The first line that starts at `middle` or after it.
        qint64 start = middle;
        lineAt(middle - 1, start);
        if (start >= high) {
            high = middle;
            continue;
        }
        qint64 next = 0;
        const QByteArray key = lineAt(start, next).left(kHashDigits);
        if (key < hash) {
            low = next;
        } else if (key > hash) {
            high = start;
        } else {
            low = start;
            break;
        }
    }
    for (qint64 start = low; start < high;) {
        qint64 next = 0;
        const QByteArray line = lineAt(start, next);
        if (next == start) break;  // the end of the file
        const QByteArray key = line.left(kHashDigits);
        if (key == hash) {
            bool number = false;
            const qint64 count = line.mid(kHashDigits + 1).toLongLong(&number);
            return number ? count : 1;
        }
        if (key > hash) break;
        start = next;
    }
    return std::nullopt;
}

}  // namespace vaultrix::generator
