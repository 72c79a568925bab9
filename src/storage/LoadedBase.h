#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "storage/LockedText.h"
#include "storage/RecordList.h"
#include "storage/SettingsSlots.h"

// What a process read of its base, kept to tell at the next save whether another program wrote
// the file meanwhile, and to merge with it when it did: the file's identity and content, and the
// settings and records as they were read or last written.
namespace vaultrix::storage {

// Which file a path names and in what state: a replacement by rename changes the inode, a write
// in place the times or the size.
struct FileIdentity {
    std::uint64_t device = 0, inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0, changedNs = 0;

    bool operator==(const FileIdentity&) const = default;
};

// The identity of the file at `path` (a link followed); nothing when it cannot be looked at.
std::optional<FileIdentity> fileIdentity(const QString& path);

// A range of a file handed to `take` a piece at a time while the file is read for its hash:
// [offset, offset + length), in order, each piece after it was hashed, so `take` may change it
// in place. False from `take` stops the reading. The hash reads the header last, so the range
// lies either within the header or after it, as a base's blocks do.
struct RangeTaker {
    std::int64_t offset = 0, length = 0;
    std::function<bool(std::span<char> piece)> take;
};

// A hash of the whole file's bytes, read in bounded steps; nothing when it cannot be read or
// `range.take` stopped it. A large base's records block is taken through `range` as the hash
// reads it, so the block is read once, and the hash is of the very bytes taken.
std::optional<std::uint64_t> fileContentHash(const QString& path, const RangeTaker& range = {});

struct LoadedBase {
    bool known = false;  // false until the records were read or written
    FileIdentity identity;
    std::uint64_t contentHash = 0;
    SettingsSlots settings;
    RecordList records;
    // The key the records on disk are under: the master password and the cipher they were read
    // or written with. A new password or cipher chosen since is not on disk yet.
    LockedText password;
    QString algorithm;
};

}  // namespace vaultrix::storage
