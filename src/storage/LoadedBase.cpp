#include "storage/LoadedBase.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xxhash.h>

#include <QFile>
#include <algorithm>
#include <memory>
#include <vector>

namespace vaultrix::storage {

std::optional<FileIdentity> fileIdentity(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
    return FileIdentity{std::uint64_t(st.st_dev), std::uint64_t(st.st_ino),
                        std::int64_t(st.st_size),
                        std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                        std::int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
}

std::optional<std::uint64_t> fileContentHash(const QString& path, BytesAt known) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::unique_ptr<XXH3_state_t, decltype(&XXH3_freeState)> hash(XXH3_createState(),
                                                                  &XXH3_freeState);
    XXH3_64bits_reset(hash.get());
    std::vector<char> buffer(std::size_t(1) << 20);
    const std::int64_t knownEnd = known.offset + std::int64_t(known.bytes.size());
    std::int64_t at = 0;
    ssize_t n = 1;
    while (n > 0) {
        if (at == known.offset && !known.bytes.empty()) {
            XXH3_64bits_update(hash.get(), known.bytes.data(), known.bytes.size());
            at = knownEnd;
            continue;
        }
        // Up to the known bytes, never into them.
        std::size_t most = buffer.size();
        if (at < known.offset) most = std::size_t(std::min<std::int64_t>(most, known.offset - at));
        n = ::pread(fd, buffer.data(), most, off_t(at));
        if (n > 0) XXH3_64bits_update(hash.get(), buffer.data(), std::size_t(n));
        at += std::max<ssize_t>(n, 0);
    }
    ::close(fd);
    if (n < 0) return std::nullopt;
    return XXH3_64bits_digest(hash.get());
}

}  // namespace vaultrix::storage
