#pragma once

#include <QString>
#include <QStringView>

namespace vaultrix::storage {

// The shortest password TwoFish keys on, counted in the code page bytes its key is made of.
inline constexpr int kTwofishShortestPassword = 5;

// Why `password` cannot become the master password of a base with the cipher of code
// `algorithm`; empty when it can. Every cipher keys on the password's code page 1251 bytes, so a
// character the code page lacks would be stored as "?" and the base would open with "?" in its
// place. TwoFish derives its all-zero key from every key of 1 to 4 bytes, so the base would open
// with any of them; bases that already have such a key still open, but none is made anew.
QString masterPasswordRefusal(QStringView algorithm, const QString& password);

}  // namespace vaultrix::storage
