#include "cli/Console.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "crypto/SecureMemory.h"

namespace vaultrix::cli {
namespace {

constexpr std::size_t kFirstLineCapacity = 256;

// 0, or the errno that stopped the write.
int put(std::FILE* stream, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    errno = 0;
    const bool written = std::fwrite(utf8.constData(), 1, std::size_t(utf8.size()), stream) ==
                         std::size_t(utf8.size());
    if (std::fflush(stream) == 0 && written) return 0;
    return errno != 0 ? errno : EIO;
}

// Turns terminal echo off for its lifetime.
class EchoOff {
public:
    EchoOff() : m_active(::tcgetattr(STDIN_FILENO, &m_saved) == 0) {
        if (!m_active) return;
        termios quiet = m_saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    ~EchoOff() {
        if (m_active) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &m_saved);
    }

private:
    termios m_saved{};
    bool m_active;
};

}  // namespace

int Console::finish(int status) {
    if (m_outputFailure.isEmpty()) return status;
    error(QStringLiteral("Не удалось записать вывод: ") + m_outputFailure + QLatin1Char('\n'));
    return status == kExitOk ? kExitFailure : status;
}

void StdConsole::write(const QString& text) {
    if (const int code = put(stdout, text))
        noteOutputFailure(QString::fromLocal8Bit(std::strerror(code)));
}

// Nowhere is left to report a failure of the error stream itself.
void StdConsole::error(const QString& text) { put(stderr, text); }

std::optional<QString> StdConsole::readLine() {
    // Passwords come this way: read straight from the descriptor a byte at
    // a time (no stream buffer keeps them, and nothing past the line is
    // taken from the next reader), into a buffer wiped whenever it is left.
    std::string line;
    line.reserve(kFirstLineCapacity);
    bool ended = false;
    for (char c = 0;;) {
        const ssize_t n = ::read(STDIN_FILENO, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        if (c == '\n') {
            ended = true;
            break;
        }
        if (line.size() == line.capacity()) {
            std::string larger;
            larger.reserve(2 * line.capacity());
            larger.assign(line);
            line.swap(larger);
            crypto::secureWipe(larger);
        }
        line.push_back(c);
    }
    std::optional<QString> text;
    if (ended || !line.empty()) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        text = QString::fromUtf8(line.data(), qsizetype(line.size()));
    }
    crypto::secureWipe(line);
    return text;
}

bool StdConsole::isInteractive() const { return ::isatty(STDIN_FILENO) != 0; }

std::optional<QString> StdConsole::readSecret(const QString& prompt) {
    error(prompt);
    std::optional<QString> line;
    {
        EchoOff quiet;
        line = readLine();
    }
    error(QStringLiteral("\n"));
    return line;
}

}  // namespace vaultrix::cli
