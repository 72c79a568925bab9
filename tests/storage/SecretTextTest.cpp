#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "storage/AppState.h"
#include "storage/SecretText.h"

using namespace vaultrix::storage;

namespace {

TEST(SecretText, OnlyATextsSoleHolderIsWipedAndEveryHolderIsEmptied) {
    QString secret = QStringLiteral("пароль ") + QString::number(4711);
    const QString other = secret;  // shared: its holder still needs it
    wipeText(secret);
    EXPECT_TRUE(secret.isEmpty());
    EXPECT_EQ(other, QStringLiteral("пароль 4711"));

    // Constant and raw texts are never written to (the first would fault).
    QString constant = QStringLiteral("Kiwo");
    wipeText(constant);
    EXPECT_TRUE(constant.isEmpty());
    EXPECT_EQ(QStringLiteral("Kiwo"), QString::fromLatin1("Kiwo"));
    static const QChar raw[] = {u'a', u'b'};
    QString view = QString::fromRawData(raw, 2);
    wipeText(view);
    EXPECT_EQ(raw[1], u'b');

    QStringList list{QStringLiteral("a") + QString::number(1), other};
    wipeTexts(list);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(other, QStringLiteral("пароль 4711"));
}

TEST(SecretText, ReplacingTheMasterPasswordKeepsTheNewOneWhateverItShares) {
    AppState state;
    replaceMasterPassword(state, QStringLiteral("first ") + QString::number(1));
    EXPECT_EQ(state.MasterPassword, QStringLiteral("first 1"));
    // The state's own text given again (a known password opening the base) survives.
    replaceMasterPassword(state, state.MasterPassword.view());
    EXPECT_EQ(state.MasterPassword, QStringLiteral("first 1"));
    const QString typed = QStringLiteral("second ") + QString::number(2);
    replaceMasterPassword(state, typed);
    EXPECT_EQ(state.MasterPassword, typed);
    EXPECT_EQ(typed, QStringLiteral("second 2"));

    // A copy of a state keeps its password when the original goes.
    AppState copy;
    {
        AppState original;
        replaceMasterPassword(original, QStringLiteral("third ") + QString::number(3));
        copy = original;
    }
    EXPECT_EQ(copy.MasterPassword, QStringLiteral("third 3"));
}

}  // namespace
