#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <variant>

namespace vaultrix::storage {

struct WriteOutcome {
    bool ok = false;
    QString error;  // the system's description when not ok
    int code = 0;   // its errno
};

// Replaces the file's whole content so that it is either the old or the new
// content, never a mixture: the data goes to a temporary file in the same
// folder, is flushed to disk and renamed over the target. An existing file
// keeps its permissions; a new one is readable by its owner only. A symbolic
// link stays a link: the file it points to is replaced, in its own folder.
// The temporary file is locked while it is written, so a later cleanup can
// tell the leftover of a killed writer from a live one. A target that exists and is no regular
// file (a device, a pipe) is written through instead, each write and the close checked.
WriteOutcome replaceFileAtomically(const QString& path, const QByteArray& content);

// Bytes of an existing file, copied by the system in bounded steps: a part
// of a large base is carried over without ever being in memory as a whole.
struct FileRange {
    QString path;
    qint64 offset = 0;
    qint64 length = 0;
};

// A piece of new content: bytes at hand, or a range of a file.
using ContentPiece = std::variant<std::string_view, FileRange>;

// The same for content in pieces, written one after another (no joined copy).
// A file range that ends early (the file shrank meanwhile) fails the write.
WriteOutcome replaceFileAtomically(const QString& path, std::initializer_list<ContentPiece> pieces);

// Where new content goes while it is made. Each call returns 0, or the errno that stopped it.
// Every few mebibytes appended are handed to the disk at once, so the flush before the file
// takes the old one's place finds little left to write.
class ContentSink {
public:
    explicit ContentSink(int fd) : m_fd(fd) {}

    int append(const ContentPiece& piece);
    // Over bytes appended before: a head whose lengths are known only at the end.
    int writeAt(qint64 offset, std::string_view bytes);

private:
    void startWriteback();

    int m_fd;
    qint64 m_end = 0;
    qint64 m_handedToDisk = 0;
};

// The same for content made while it is written: `fill` writes it into the sink and returns 0,
// or the errno that stopped it, which fails the write.
WriteOutcome replaceFileAtomically(const QString& path,
                                   const std::function<int(ContentSink&)>& fill);

// Copies the file `source` (followed if a link) over `target` the same way.
WriteOutcome copyFileAtomically(const QString& source, const QString& target);

// Whether the base at `path` may be written (the probe that decides
// read-only mode): a new file can be created in its folder and the file
// itself, when it exists, is writable by us. Uses a unique name, so no file
// of the user's is ever touched.
bool baseIsWritable(const QString& path);

// Removes the temporary files that writers of `path` killed mid-write left in
// its folder: ours by name and owner, and locked by no live writer. Each is a
// whole copy of an earlier content, so none may linger.
void removeStaleTemps(const QString& path);

// Whether any file named like our temporary files of `path` lies in its folder.
bool hasTempFiles(const QString& path);

// The file a write to `path` really replaces: its target when it is a
// symbolic link, else the path itself.
QString writeTarget(const QString& path);

}  // namespace vaultrix::storage
