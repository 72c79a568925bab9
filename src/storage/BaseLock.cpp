#include "storage/BaseLock.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <thread>
#include <utility>

#include "storage/AtomicFile.h"

namespace vaultrix::storage {
namespace {

constexpr off_t kWritersByte = 0;
constexpr off_t kOpenByte = 1;
// How often a waiting writer looks again; short against a save, long against a system call.
constexpr std::chrono::milliseconds kRetryStep{20};

// The lock file, created readable by its owner only; read-only where it cannot be written (the
// windows' mark needs no more).
int openLockFile(const QString& basePath) {
    const QByteArray name = QFile::encodeName(lockFilePath(basePath));
    int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
        fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    return fd;
}

struct flock byteRange(short type, off_t start) {
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = start;
    range.l_len = 1;
    return range;
}

bool trySetLock(int fd, short type, off_t start) {
    struct flock range = byteRange(type, start);
    return ::fcntl(fd, F_OFD_SETLK, &range) == 0;
}

void closeDescriptor(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace

QString lockFilePath(const QString& basePath) {
    const QFileInfo target(writeTarget(basePath));
    return target.absolutePath() + QStringLiteral("/.") + target.fileName() +
           QStringLiteral(".lock");
}

BaseLock::BaseLock(BaseLock&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)),
      m_status(std::exchange(other.m_status, Outcome::Unavailable)),
      m_lockFile(std::move(other.m_lockFile)) {}

BaseLock& BaseLock::operator=(BaseLock&& other) noexcept {
    if (this != &other) {
        release();
        m_fd = std::exchange(other.m_fd, -1);
        m_status = std::exchange(other.m_status, Outcome::Unavailable);
        m_lockFile = std::move(other.m_lockFile);
    }
    return *this;
}

BaseLock::~BaseLock() { release(); }

void BaseLock::release() {
    closeDescriptor(m_fd);
    m_status = Outcome::Unavailable;
}

BaseLock BaseLock::acquire(const QString& basePath, std::chrono::milliseconds wait) {
    BaseLock lock;
    lock.m_lockFile = lockFilePath(basePath);
    lock.m_fd = openLockFile(basePath);
    if (lock.m_fd < 0) return lock;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (!trySetLock(lock.m_fd, F_WRLCK, kWritersByte)) {
        // A lock file we may only read is a folder we may not write: no writer can be here.
        if (errno == EBADF) {
            lock.release();
            return lock;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            closeDescriptor(lock.m_fd);
            lock.m_status = Outcome::Busy;
            return lock;
        }
        std::this_thread::sleep_for(kRetryStep);
    }
    lock.m_status = Outcome::Held;
    return lock;
}

bool BaseLock::guards(const QString& basePath) const {
    return held() && m_lockFile == lockFilePath(basePath);
}

void removeStaleTempsIfNoWriter(const QString& basePath) {
    // Opening a base creates nothing beside it unless there is something to clean.
    if (!hasTempFiles(basePath)) return;
    const BaseLock lock = BaseLock::acquire(basePath, std::chrono::milliseconds(0));
    if (lock.held()) removeStaleTemps(basePath);
}

OpenMark::OpenMark(OpenMark&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_shared(other.m_shared) {}

OpenMark& OpenMark::operator=(OpenMark&& other) noexcept {
    if (this != &other) {
        closeDescriptor(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
        m_shared = other.m_shared;
    }
    return *this;
}

OpenMark::~OpenMark() { closeDescriptor(m_fd); }

OpenMark OpenMark::take(const QString& basePath) {
    OpenMark mark;
    mark.m_fd = openLockFile(basePath);
    if (mark.m_fd < 0) return mark;
    // Another open's mark is a shared lock on the same byte: a write lock would conflict with it.
    struct flock probe = byteRange(F_WRLCK, kOpenByte);
    if (::fcntl(mark.m_fd, F_OFD_GETLK, &probe) == 0) mark.m_shared = probe.l_type != F_UNLCK;
    if (!trySetLock(mark.m_fd, F_RDLCK, kOpenByte)) closeDescriptor(mark.m_fd);
    return mark;
}

}  // namespace vaultrix::storage
