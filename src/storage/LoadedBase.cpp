#include "storage/LoadedBase.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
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

namespace {

// Feeds `hash` the file's bytes from `at` up to `end` (the file's end when negative), and those
// in `range` to its taker as well. False when the file cannot be read or the taker stopped.
bool hashRange(int fd, std::int64_t at, std::int64_t end, const RangeTaker& range,
               std::vector<char>& buffer, ContentHash& hash) {
    const std::int64_t rangeEnd = range.offset + range.length;
    while (end < 0 || at < end) {
        // A piece lies wholly inside the range or wholly outside it.
        const bool inRange = range.take && at >= range.offset && at < rangeEnd;
        std::int64_t most = std::int64_t(buffer.size());
        if (inRange) most = std::min(most, rangeEnd - at);
        if (range.take && at < range.offset) most = std::min(most, range.offset - at);
        if (end >= 0) most = std::min(most, end - at);
        const ssize_t n = ::pread(fd, buffer.data(), std::size_t(most), off_t(at));
        if (n < 0) return false;
        if (n == 0) break;
        hash.add({buffer.data(), std::size_t(n)});
        if (inRange && !range.take({buffer.data(), std::size_t(n)})) return false;
        at += n;
    }
    return true;
}

}  // namespace

// In the content hash's order, so that it equals the hash a writer took of what it wrote.
std::optional<std::uint64_t> fileContentHash(const QString& path, const RangeTaker& range) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    ContentHash hash;
    std::vector<char> buffer(std::size_t(1) << 20);
    const bool read = hashRange(fd, kHeaderSize, -1, range, buffer, hash) &&
                      hashRange(fd, 0, kHeaderSize, range, buffer, hash);
    ::close(fd);
    if (!read) return std::nullopt;
    return hash.value();
}

}  // namespace vaultrix::storage
