/*
 * Tests SplitCommandLine, which splits one line into arguments and moves the first quoted text to
 * the end, and its round trip through joinCommandLine. It also tests applyOptions, which turns
 * arguments into StartOptions: master password, hand-over, base path and flags. The ApplyOptions
 * fixture provides a program folder holding two empty files, and a hand-over function that records
 * what it receives.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "shell/CommandLine.h"

namespace vaultrix::shell {
namespace {

TEST(SplitCommandLine, QuotedArgumentComesLastAndOthersSplitAtBlanks) {
    struct Case {
        const char* line;
        QStringList expected;
    };
    // "\"  padded \" x" yields "padded", so quoted text loses its surrounding blanks. "a\"b"
    // yields "ab", so a lone quote is simply dropped.
    const Case cases[] = {
        {"-t \"/home/u/my bases/a.dat\"", {"-t", "/home/u/my bases/a.dat"}},
        {"\"/x y/a.dat\" -t -p:pw", {"-t", "-p:pw", "/x y/a.dat"}},
        {"a  b", {"a", "b"}},
        {"\"  padded \" x", {"x", "padded"}},
        // Only the first quoted text counts; later quotes are dropped from the pieces.
        {"\"one\" \"two three\"", {"two", "three", "one"}},
        // An empty pair is no quoted argument.
        {"\"\" a", {"a"}},
        {"a\"b", {"ab"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplitCommandLine(QString::fromUtf8(c.line)), c.expected) << c.line;
    }
}

TEST(SplitCommandLine, ReadsBackTheJoinedArgumentsOfARestart) {
    const QStringList arguments{"-t", "-p2:vaultrix-handover-00", "/home/u/my base.dat"};
    // The path holding a blank is the only argument that must be quoted, and it is already last.
    // Splitting puts the quoted piece last, so the original order comes back.
    EXPECT_EQ(SplitCommandLine(joinCommandLine(arguments)), arguments);
}

class ApplyOptions : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_folder.isValid());
        // The trailing slash lets file names be appended directly.
        m_appFolder = m_folder.path() + QLatin1Char('/');
        for (const char* name : {"own.dat", "second base.dat"}) {
            QFile file(m_appFolder + QString::fromUtf8(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }

    StartOptions apply(const QStringList& arguments) {
        // The returned text carries a prefix, so a test can tell a handed-over password from a
        // plain one.
        return applyOptions(arguments, m_appFolder, [this](const QString& text) {
            m_handOvers << text;
            return QStringLiteral("handed-") + text;
        });
    }

    QTemporaryDir m_folder;
    QString m_appFolder;
    QStringList m_handOvers;
};

TEST_F(ApplyOptions, PasswordsAreTheTextBetweenTheFirstTwoColons) {
    struct Case {
        QStringList arguments;
        std::optional<QString> password;
    };
    // "x-p:secret:rest" still gives "secret", so the marker need not start the argument. "-p:"
    // gives an empty password rather than none. A later -p replaces an earlier one, and no -p
    // leaves nullopt.
    const Case cases[] = {
        {{"-p:secret"}, QStringLiteral("secret")},
        {{"x-p:secret:rest"}, QStringLiteral("secret")},
        {{"-p:"}, QString()},
        {{"-p:first", "-p:second"}, QStringLiteral("second")},
        {{"-t"}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(apply(c.arguments).masterPassword, c.password)
            << c.arguments.join(' ').toStdString();
    }
}

TEST_F(ApplyOptions, HandOverTextGoesToTheTakeOver) {
    // "-p2:abc:def" passes only "abc", the text between the first two colons, to the hand-over.
    // The password becomes the hand-over's result.
    const StartOptions options = apply({"-p2:abc:def"});
    EXPECT_EQ(m_handOvers, QStringList{"abc"});
    EXPECT_EQ(options.masterPassword, QStringLiteral("handed-abc"));
}

// A bare name resolves below the program folder, and a full path is used as given. The last path
// that exists wins, so a missing later path does not displace an earlier one. No existing path
// leaves basePath empty.
TEST_F(ApplyOptions, BaseIsTheLastExistingPathAsGivenOrBelowTheProgramFolder) {
    EXPECT_EQ(apply({"own.dat"}).basePath, m_appFolder + "own.dat");
    EXPECT_EQ(apply({m_appFolder + "second base.dat"}).basePath, m_appFolder + "second base.dat");
    EXPECT_EQ(apply({"own.dat", "missing.dat"}).basePath, m_appFolder + "own.dat");
    EXPECT_EQ(apply({"own.dat", m_appFolder + "second base.dat"}).basePath,
              m_appFolder + "second base.dat");
    EXPECT_TRUE(apply({"missing.dat"}).basePath.isEmpty());
}

TEST_F(ApplyOptions, ExactFlags) {
    const StartOptions flags = apply({"-g", "-t"});
    EXPECT_TRUE(flags.generatorOnly);
    EXPECT_TRUE(flags.startInTray);
    // "-gt", "x-t" and "-g2" set no flag: flags must match a whole argument, unlike the -p
    // password.
    const StartOptions lookAlikes = apply({"-gt", "x-t", "-g2"});
    EXPECT_FALSE(lookAlikes.generatorOnly);
    EXPECT_FALSE(lookAlikes.startInTray);
}

}  // namespace
}  // namespace vaultrix::shell
