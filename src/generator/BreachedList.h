#pragma once

#include <QFile>
#include <QString>
#include <optional>

// A breached-passwords list in the widely used offline form: one line per password, the
// upper-case hex SHA-1 of its UTF-8 bytes, a colon and how often it was seen, sorted by hash.
// Such files run to tens of gigabytes, so a look-up seeks through the file by binary search and
// reads a few lines, never the whole file.
namespace vaultrix::generator {

class BreachedList {
public:
    // False (with errorString) when the file cannot be read.
    bool open(const QString& path);
    QString errorString() const { return m_file.errorString(); }

    // How often the password was seen; nothing when it is not in the list.
    std::optional<qint64> timesSeen(const QString& password);

private:
    std::optional<qint64> find(const QByteArray& hash);
    // The line starting at `start`, without its line end; `next` gets where the next one starts.
    QByteArray lineAt(qint64 start, qint64& next);

    QFile m_file;
};

}  // namespace vaultrix::generator
