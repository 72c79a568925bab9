/*
 * Reads part of a file by opening it read-only and non-blocking, then checks that descriptor with
 * fstat. It must be a regular file no larger than kMaxBaseFileSize, and the range is then read
 * with pread. The checks run on the descriptor that is later read, not on the path again.
 * ReadOnlyFd closes that descriptor on every return. readWholeFile is readFileRange from offset 0
 * with the largest count allowed.
 */
#include "storage/BaseFileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>

#include "crypto/LargeBuffer.h"

namespace vaultrix::storage {
namespace {

QString systemError(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

FileRead failed(const QString& error) { return {false, error, 0}; }

class ReadOnlyFd {
public:
    explicit ReadOnlyFd(const QString& path)
        // Non-blocking, so opening a FIFO cannot wait for a writer that never comes.
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}
    ~ReadOnlyFd() {
        if (m_fd >= 0) ::close(m_fd);
    }
    ReadOnlyFd(const ReadOnlyFd&) = delete;
    ReadOnlyFd& operator=(const ReadOnlyFd&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

FileRead checkedSize(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return failed(systemError(errno));
    // A directory is reported with the system's EISDIR text. Other non-regular files get their own
    // message.
    if (S_ISDIR(st.st_mode)) return failed(systemError(EISDIR));
    if (!S_ISREG(st.st_mode))
        return failed(QStringLiteral("это не обычный файл (устройство, канал или сокет)"));
    // A file larger than any base the format can describe is refused with the EFBIG text before
    // anything is read.
    if (st.st_size > kMaxBaseFileSize) return failed(systemError(EFBIG));
    return {true, {}, qint64(st.st_size)};
}

}  // namespace

FileRead readFileRange(const QString& path, qint64 offset, qint64 count, std::string& bytes) {
    // Cleared first, so every failure leaves the caller an empty buffer.
    bytes.clear();
    const ReadOnlyFd file(path);
    if (file.fd() < 0) return failed(systemError(errno));
    FileRead read = checkedSize(file.fd());
    if (!read.ok) return read;

    // Clamped to the bytes that exist. For a file of 100 bytes, offset 30 and count 200 give
    // min(200, 70) = 70. Offset 150 gives -50, which becomes 0: nothing is read and the call still
    // succeeds.
    const qint64 wanted = std::max<qint64>(0, std::min(count, read.size - offset));
    // A large records block on huge pages: faulting it in 4 KiB at a time
    // costs more than decrypting it.
    crypto::reserveFresh(bytes, std::size_t(wanted));
    bytes.resize(std::size_t(wanted));
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::pread(file.fd(), bytes.data() + done, bytes.size() - done,
                                  off_t(offset) + off_t(done));
        // An interrupted read is simply retried at the same position.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return failed(systemError(errno));
        // The returned size is still the fstat length. A caller can spot the shrink by comparing
        // it with bytes.size().
        if (n == 0) {  // shrunk since it was measured
            bytes.resize(done);
            break;
        }
        done += std::size_t(n);
    }
    return read;
}

FileRead readWholeFile(const QString& path, std::string& bytes) {
    return readFileRange(path, 0, kMaxBaseFileSize, bytes);
}

}  // namespace vaultrix::storage
