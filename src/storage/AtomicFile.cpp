#include "storage/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <vector>

#include "storage/BaseFileReader.h"

namespace vaultrix::storage {
namespace {

constexpr int kTempSuffixLength = 6;  // mkstemp's "XXXXXX"
// How much is appended before it is handed to the disk.
constexpr qint64 kWritebackStep = qint64(1) << 20;

QString systemError(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

WriteOutcome failure(int code) { return {false, systemError(code), code}; }

QByteArray tempTemplate(const QString& path) {
    const QFileInfo info(path);
    return QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                             QStringLiteral(".XXXXXX"));
}

// A temporary file of ours, locked for as long as we write it.
int createLockedTemp(QByteArray& name) {
    const int fd = mkostemp(name.data(), O_CLOEXEC);  // created 0600
    if (fd >= 0) ::flock(fd, LOCK_EX);
    return fd;
}

bool isTempName(const QString& entry, const QString& prefix) {
    if (entry.size() != prefix.size() + kTempSuffixLength || !entry.startsWith(prefix))
        return false;
    for (qsizetype i = prefix.size(); i < entry.size(); ++i)
        if (!entry[i].isLetterOrNumber() || entry[i].unicode() > 127) return false;
    return true;
}

// What a write step returns: 0, or the errno that stopped it.
int writeAll(int fd, std::string_view bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno != EINTR) return errno;
        if (n > 0) done += std::size_t(n);
    }
    return 0;
}

// Through a small buffer, where the system cannot copy between the two files itself.
int copyThroughBuffer(int from, off_t offset, int to, qint64 length) {
    constexpr std::size_t kStep = std::size_t(1) << 20;
    std::vector<char> buffer(std::size_t(std::min<qint64>(length, qint64(kStep))));
    while (length > 0) {
        const ssize_t n = ::pread(from, buffer.data(),
                                  std::size_t(std::min<qint64>(length, qint64(kStep))), offset);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return EIO;  // the file is shorter than it was measured
        if (const int error = writeAll(to, std::string_view(buffer.data(), std::size_t(n))))
            return error;
        offset += n;
        length -= n;
    }
    return 0;
}

int copyRange(int to, const FileRange& range) {
    const int from =
        ::open(QFile::encodeName(range.path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (from < 0) return errno;
    struct stat st {};
    int error = ::fstat(from, &st) != 0 ? errno : S_ISREG(st.st_mode) ? 0 : EINVAL;
    loff_t offset = range.offset;
    qint64 left = range.length;
    // The kernel copies (or shares, on file systems that can) without our memory.
    while (!error && left > 0) {
        const ssize_t n = ::copy_file_range(from, &offset, to, nullptr, std::size_t(left), 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 &&
            (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL)) {
            error = copyThroughBuffer(from, off_t(offset), to, left);
            break;
        }
        if (n < 0) error = errno;
        if (n == 0) error = EIO;  // the file is shorter than it was measured
        if (n > 0) left -= n;
    }
    ::close(from);
    return error;
}

int writePiece(int fd, const ContentPiece& piece) {
    if (const auto* bytes = std::get_if<std::string_view>(&piece)) return writeAll(fd, *bytes);
    return copyRange(fd, std::get<FileRange>(piece));
}

qint64 pieceLength(const ContentPiece& piece) {
    if (const auto* bytes = std::get_if<std::string_view>(&piece)) return qint64(bytes->size());
    return std::get<FileRange>(piece).length;
}

// A device or a pipe named as the target (/dev/stdout, a FIFO) is written through: renaming a
// file over it would replace the node itself, and an atomic device has no meaning anyway.
WriteOutcome writeThrough(const QByteArray& target, const std::function<int(ContentSink&)>& fill) {
    const int fd = ::open(target.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return failure(errno);
    ContentSink sink(fd);
    int error = fill(sink);
    if (::close(fd) != 0 && !error) error = errno;
    if (error) return failure(error);
    return {true, {}, 0};
}

}  // namespace

QString writeTarget(const QString& path) {
    const QFileInfo info(path);
    if (!info.isSymLink()) return path;
    const QString canonical = info.canonicalFilePath();
    // A dangling link: the file it names is created where it points.
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

WriteOutcome replaceFileAtomically(const QString& path, const QByteArray& content) {
    return replaceFileAtomically(
        path, {std::string_view(content.constData(), std::size_t(content.size()))});
}

WriteOutcome replaceFileAtomically(const QString& path,
                                   std::initializer_list<ContentPiece> pieces) {
    return replaceFileAtomically(path, [pieces](ContentSink& sink) {
        for (const ContentPiece& piece : pieces) {
            if (const int error = sink.append(piece)) return error;
        }
        return 0;
    });
}

int ContentSink::append(const ContentPiece& piece) {
    if (const int error = writePiece(m_fd, piece)) return error;
    m_end += pieceLength(piece);
    if (m_end - m_handedToDisk >= kWritebackStep) startWriteback();
    return 0;
}

int ContentSink::writeAt(qint64 offset, std::string_view bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n =
            ::pwrite(m_fd, bytes.data() + done, bytes.size() - done, off_t(offset + qint64(done)));
        if (n < 0 && errno != EINTR) return errno;
        if (n > 0) done += std::size_t(n);
    }
    return 0;
}

// Only a hint: the flush before the rename is what makes the content durable, and reports
// what went wrong. A pipe or a device just ignores it.
void ContentSink::startWriteback() {
    ::sync_file_range(m_fd, m_handedToDisk, m_end - m_handedToDisk, SYNC_FILE_RANGE_WRITE);
    m_handedToDisk = m_end;
}

WriteOutcome replaceFileAtomically(const QString& path,
                                   const std::function<int(ContentSink&)>& fill) {
    const QString resolved = writeTarget(path);
    const QByteArray target = QFile::encodeName(resolved);
    struct stat existing {};
    const bool exists = ::stat(target.constData(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) return writeThrough(target, fill);

    QByteArray temp = tempTemplate(resolved);
    const int fd = createLockedTemp(temp);
    if (fd < 0) return failure(errno);
    int error = 0;
    if (exists) {
        // Keep the owner too where we may (saving as root must not take the file away).
        [[maybe_unused]] const int ignored = ::fchown(fd, existing.st_uid, existing.st_gid);
        if (::fchmod(fd, existing.st_mode & 07777) != 0) error = errno;
    }
    if (!error) {
        ContentSink sink(fd);
        error = fill(sink);
    }
    if (!error && ::fsync(fd) != 0) error = errno;
    if (!error && ::rename(temp.constData(), target.constData()) != 0) error = errno;
    if (error) ::unlink(temp.constData());
    // Closed only now: the lock tells a cleanup the file is still being written.
    if (::close(fd) != 0 && !error) error = errno;
    if (error) return failure(error);
    // Make the rename itself durable.
    const int dir = ::open(QFile::encodeName(QFileInfo(resolved).absolutePath()).constData(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {true, {}, 0};
}

WriteOutcome copyFileAtomically(const QString& source, const QString& target) {
    std::string none;
    const FileRead read = readFileRange(source, 0, 0, none);
    if (!read.ok) return {false, read.error, EIO};
    return replaceFileAtomically(target, {FileRange{source, 0, read.size}});
}

bool baseIsWritable(const QString& path) {
    const QString resolved = writeTarget(path);
    QByteArray probe = tempTemplate(resolved);
    const int fd = createLockedTemp(probe);
    if (fd < 0) return false;
    ::unlink(probe.constData());
    ::close(fd);
    const QByteArray file = QFile::encodeName(resolved);
    // Renaming over a file the user may not write would replace it anyway; it
    // is read-only to us all the same.
    return ::access(file.constData(), F_OK) != 0 ||
           ::faccessat(AT_FDCWD, file.constData(), W_OK, AT_EACCESS) == 0;
}

namespace {

// The paths of the files named like our temporary files of the base at `path`.
QStringList tempFiles(const QString& path) {
    const QFileInfo info(writeTarget(path));
    const QString prefix = QStringLiteral(".") + info.fileName() + QStringLiteral(".");
    const QDir folder(info.absolutePath());
    QStringList found;
    for (const QString& entry : folder.entryList({prefix + QStringLiteral("*")},
                                                 QDir::Files | QDir::Hidden | QDir::System))
        if (isTempName(entry, prefix)) found.append(folder.filePath(entry));
    return found;
}

}  // namespace

bool hasTempFiles(const QString& path) { return !tempFiles(path).isEmpty(); }

void removeStaleTemps(const QString& path) {
    for (const QString& file : tempFiles(path)) {
        const QByteArray name = QFile::encodeName(file);
        const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        // Only a regular file of ours that no writer holds any more.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(name.constData());
        ::close(fd);
    }
}

}  // namespace vaultrix::storage
