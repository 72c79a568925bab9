#include "storage/LoadedBase.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xxhash.h>

#include <QFile>
#include <memory>
#include <utility>
#include <vector>

#include "storage/SecretText.h"

namespace vaultrix::storage {

std::optional<FileIdentity> fileIdentity(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
    return FileIdentity{std::uint64_t(st.st_dev), std::uint64_t(st.st_ino),
                        std::int64_t(st.st_size),
                        std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                        std::int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
}

std::optional<std::uint64_t> fileContentHash(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::unique_ptr<XXH3_state_t, decltype(&XXH3_freeState)> hash(XXH3_createState(),
                                                                  &XXH3_freeState);
    XXH3_64bits_reset(hash.get());
    std::vector<char> buffer(std::size_t(1) << 20);
    ssize_t n = 0;
    while ((n = ::read(fd, buffer.data(), buffer.size())) > 0)
        XXH3_64bits_update(hash.get(), buffer.data(), std::size_t(n));
    ::close(fd);
    if (n < 0) return std::nullopt;
    return XXH3_64bits_digest(hash.get());
}

LoadedBase& LoadedBase::operator=(const LoadedBase& other) {
    if (this == &other) return *this;
    QString replaced = std::exchange(password, other.password);
    wipeText(replaced);
    known = other.known;
    identity = other.identity;
    contentHash = other.contentHash;
    settings = other.settings;
    records = other.records;
    algorithm = other.algorithm;
    return *this;
}

// The texts are shared, not copied: a move would gain nothing.
LoadedBase& LoadedBase::operator=(LoadedBase&& other) {
    return *this = static_cast<const LoadedBase&>(other);
}

LoadedBase::~LoadedBase() { wipeText(password); }

}  // namespace vaultrix::storage
