#pragma once

#include <QString>
#include <QStringView>
#include <array>

// How hard a password is to guess, from the zxcvbn estimator (Debian's libzxcvbn): the guesses
// it needs as bits, and the estimator's usual five levels of them.
namespace vaultrix::generator {

inline constexpr std::array<QStringView, 5> kStrengthWords = {
    u"очень слабый", u"слабый", u"средний", u"сильный", u"очень сильный"};

struct PasswordStrength {
    double bits = 0;  // log2 of the estimated guesses
    int level = 0;    // 0 to 4, an index into kStrengthWords

    QString word() const { return kStrengthWords[level].toString(); }
};

PasswordStrength estimateStrength(const QString& password);

}  // namespace vaultrix::generator
