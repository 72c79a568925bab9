#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// The secrets of the self-decrypting HTML page. The page holds its texts RC4-encrypted under the
// base's password, and a random page key encrypted the same way with a check number, so the
// page's script can tell a wrong password without the password being in the page.
namespace vaultrix::exchange {

inline constexpr int kPageKeyLength = 128;

// A new random page key: 128 characters drawn from the Latin capitals, Latin small letters and
// digits, repeats allowed: the password generator's rules for these switches, each character
// drawn uniformly from the operating system's random source.
QString makePageKey();

// The sum over the key's positions p (from 1) of p times the character's code.
qint64 pageCheckNumber(QStringView key);

// E(text): the code page 1251 bytes of `text` RC4-encrypted under those of `password`, with a
// fresh key schedule for each text, then Base64 on one line. Empty for an empty text.
QByteArray pageEncoded(const QString& text, QStringView password);

}  // namespace vaultrix::exchange
