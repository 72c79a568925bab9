#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QString>

// A folder nobody can add files to while the object lives, the test's own user included: the
// mode alone does not stop root, which tests run as, so where the file system has it the folder
// is also made immutable. Put back on destruction, so that the folder can be removed.
namespace vaultrix::test {

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& folder) : m_folder(QFile::encodeName(folder)) {
        ::chmod(m_folder.constData(), 0555);
        setImmutable(true);
    }
    ~ReadOnlyFolder() {
        setImmutable(false);
        ::chmod(m_folder.constData(), 0755);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // Whether a file can still be made in the folder: then the test proves nothing.
    bool holds() const {
        const QByteArray probe = m_folder + "/.write-probe";
        const int fd = ::open(probe.constData(), O_CREAT | O_EXCL | O_WRONLY, 0600);
        if (fd < 0) return true;
        ::close(fd);
        ::unlink(probe.constData());
        return false;
    }

private:
    void setImmutable(bool on) const {
        const int fd = ::open(m_folder.constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return;
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        ::close(fd);
    }

    QByteArray m_folder;
};

}  // namespace vaultrix::test
