#pragma once

#include <QString>
#include <QStringView>
#include <chrono>

// Several programs may hold one base: windows, the terminal tool, a file-sync tool. Writers take
// turns on a lock file beside the base (".NAME.lock"), which outlives every atomic replacement of
// the base itself. Its first byte is the writers' lock, held from reading the base to writing it;
// its second byte is shared by every window that has the base open, so a window can tell that
// another one has it too. The locks are open-file-description locks: they belong to the one open
// of the lock file, go with it when it is closed or its holder dies, and two opens in one
// process exclude each other like two processes.
namespace vaultrix::storage {

// How long a writer waits for another one before it gives up and keeps its change.
inline constexpr std::chrono::milliseconds kWriterLockWait{10000};

inline constexpr QStringView kBaseBusy =
    u"База занята другой программой, которая сейчас её записывает. Изменения не сохранены, они "
    u"остались в памяти: повторите попытку позже.";

// The lock file of the base at `basePath` (beside the file a symbolic link points to).
QString lockFilePath(const QString& basePath);

class BaseLock {
public:
    // Not "Status": Xlib, which some test programs include, defines that word as a macro.
    enum class Outcome {
        Held,         // this object holds the writers' lock
        Busy,         // another writer held it for the whole wait
        Unavailable,  // the lock file cannot be opened or created (a read-only folder)
    };

    BaseLock() = default;
    BaseLock(BaseLock&& other) noexcept;
    BaseLock& operator=(BaseLock&& other) noexcept;
    BaseLock(const BaseLock&) = delete;
    BaseLock& operator=(const BaseLock&) = delete;
    ~BaseLock();

    // Takes the writers' lock of the base, waiting for another writer at most `wait`.
    static BaseLock acquire(const QString& basePath,
                            std::chrono::milliseconds wait = kWriterLockWait);

    Outcome status() const { return m_status; }
    bool held() const { return m_status == Outcome::Held; }
    // Whether this lock guards the base at `basePath`.
    bool guards(const QString& basePath) const;

private:
    void release();

    int m_fd = -1;
    Outcome m_status = Outcome::Unavailable;
    QString m_lockFile;
};

// Removes the temporary files killed writers left beside the base, when no writer is at work:
// a live writer's file may not be locked yet in the moment after its creation.
void removeStaleTempsIfNoWriter(const QString& basePath);

// A window's mark that it has the base open, held for as long as it keeps the mark.
class OpenMark {
public:
    OpenMark() = default;
    OpenMark(OpenMark&& other) noexcept;
    OpenMark& operator=(OpenMark&& other) noexcept;
    OpenMark(const OpenMark&) = delete;
    OpenMark& operator=(const OpenMark&) = delete;
    ~OpenMark();

    // Marks the base open; nothing is marked where the lock file cannot be had.
    static OpenMark take(const QString& basePath);

    // Whether another program (another window) had the base open when this mark was taken.
    bool sharedWithOthers() const { return m_shared; }

private:
    int m_fd = -1;
    bool m_shared = false;
};

}  // namespace vaultrix::storage
