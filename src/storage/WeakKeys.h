#pragma once

#include <QString>
#include <QStringView>

namespace vaultrix::storage {

// Whether the cipher with code `algorithm` makes the same key of `password` as of every other
// password of its length class, so that the base would open with any of them. TwoFish derives
// its all-zero key for every key text of 1 to 4 characters; bases that already have such a key
// still open, but the settings refuse to make new ones.
bool keyIgnoresPassword(QStringView algorithm, const QString& password);

// The shortest password TwoFish keys on.
inline constexpr int kTwofishShortestPassword = 5;

// Why such a password is refused, naming the cipher of code `algorithm`.
QString weakKeyRefusal(QStringView algorithm);

}  // namespace vaultrix::storage
