#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "generator/PasswordStrength.h"

namespace {

using vaultrix::generator::estimateStrength;

// The estimator's verdict on passwords whose strength nobody disputes, and on Cyrillic, which
// it must judge by characters rather than by UTF-8 bytes.
TEST(PasswordStrengthTest, LevelsFollowTheEstimator) {
    const struct {
        QString password;
        int level;
    } cases[] = {
        {"", 0},
        {"password", 0},
        {"qwerty123", 0},
        {"hunter2", 1},
        {"Tr0ub4dor&3", 4},
        {"correct horse battery staple", 4},
        {"kX9#mQ2$vL7!pR4z", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password.toStdString());
        const auto strength = estimateStrength(c.password);
        EXPECT_EQ(strength.level, c.level) << strength.bits;
        EXPECT_EQ(strength.word(), vaultrix::generator::kStrengthWords[c.level]);
    }
    // Six Cyrillic letters are six characters, not twelve random bytes.
    EXPECT_LT(estimateStrength("пароль").bits, 45);
    EXPECT_LT(estimateStrength("abc").bits, estimateStrength("abcdefgh1!Q").bits);
}

}  // namespace
