#include "storage/LoadedBase.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <vector>

#include "storage/BaseFormat.h"
#include "storage/ContentHash.h"

namespace vaultrix::storage {

std::optional<FileIdentity> fileIdentity(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
    return FileIdentity{std::uint64_t(st.st_dev), std::uint64_t(st.st_ino),
                        std::int64_t(st.st_size),
                        std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                        std::int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
}

// In the content hash's order, so that it equals the hash a writer took of what it wrote.
std::optional<std::uint64_t> fileContentHash(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    ContentHash hash;
    std::vector<char> buffer(std::size_t(1) << 20);
    ssize_t n = 0;
    off_t offset = kHeaderSize;
    while ((n = ::pread(fd, buffer.data(), buffer.size(), offset)) > 0) {
        hash.add({buffer.data(), std::size_t(n)});
        offset += n;
    }
    if (n == 0) n = ::pread(fd, buffer.data(), kHeaderSize, 0);
    ::close(fd);
    if (n < 0) return std::nullopt;
    hash.add({buffer.data(), std::size_t(n)});
    return hash.value();
}

}  // namespace vaultrix::storage
