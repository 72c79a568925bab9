/*
 * Checks that changeMasterKey commits the new password, cipher code and the settings edited during
 * the call only when the base file is rewritten under them. Each case creates a base with password
 * "старый" and code "rc", opens it and leaves a records change pending. In the Busy case a second
 * lock holds the file. On success the file must open with the new password only and carry the new
 * code, hint and section. On Busy the file bytes, password, settings and change flags must stay as
 * they were.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <chrono>

#include "TempFiles.h"
#include "crypto/Kode.h"
#include "storage/BaseLock.h"
#include "storage/MasterKeyChange.h"
#include "storage/NewBase.h"
#include "storage/OpenBase.h"
#include "storage/TextCodec.h"

namespace vaultrix::storage {
namespace {

using vaultrix::test::readFile;

// A new key reaches the state only with a base written under it; the settings changed alongside
// and the changes that were pending go back with it when the save fails.
TEST(MasterKeyChangeTest, TheNewKeyHoldsOnlyOnceTheBaseIsWrittenUnderIt) {
    // Each case gives the password to set, whether a second lock holds the base during the change,
    // and the status changeMasterKey must report.
    const struct {
        const char* name;
        QString password;
        bool otherWriter;
        SaveStatus status;
    } cases[] = {
        {"saved", "новый пароль", false, SaveStatus::Saved},
        {"empty password", "", false, SaveStatus::Saved},
        {"another writer holds the base", "новый пароль", true, SaveStatus::Busy},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath("base.dat");
        ASSERT_TRUE(createBase(path, "старый", "rc", {}).ok());
        // Kept so the Busy case can show that the file was not touched, byte for byte.
        const QByteArray before = readFile(path);
        AppState state;
        ASSERT_TRUE(openBase(state, path, u"старый").ok());
        state.RecordList.addSection("Новый");
        // Leaves a records change pending; the failure path checks that it is still marked while
        // the settings change made inside the call is not.
        markChanged(state, Change::Records);
        const SettingsSlots oldSettings = state.SettingsSlots;
        state.WriterLockWait = std::chrono::milliseconds(50);
        // Declared outside the if so the second lock stays held until the end of the iteration,
        // across the whole changeMasterKey call.
        BaseLock stuck;
        if (c.otherWriter) {
            stuck = BaseLock::acquire(path);
            ASSERT_TRUE(stuck.held());
        }

        const SaveResult saved = changeMasterKey(state, c.password, "bf", [&] {
            state.SettingsSlots.setValue(Slot::PasswordHint, "подсказка");
        });
        EXPECT_EQ(saved.status, c.status);

        if (c.status == SaveStatus::Saved) {
            EXPECT_FALSE(state.BaseChanged);
            // An empty password stands for the built-in one, as in every encryption.
            EXPECT_EQ(state.MasterPassword.toQString(),
                      c.password.isEmpty() ? fromUtf16(crypto::kBuiltInPassword) : c.password);
            AppState reopened;
            ASSERT_TRUE(openBase(reopened, path, c.password).ok());
            EXPECT_EQ(reopened.SettingsSlots.value(Slot::Algorithm), "bf");
            EXPECT_EQ(reopened.SettingsSlots.value(Slot::PasswordHint), "подсказка");
            EXPECT_TRUE(reopened.RecordList.sections().contains("Новый"));
            AppState withOldPassword;
            // The old password must no longer open the file, which shows it was rewritten under
            // the new key.
            EXPECT_FALSE(openBase(withOldPassword, path, u"старый").ok());
        } else {
            EXPECT_EQ(readFile(path), before);
            EXPECT_EQ(state.MasterPassword.toQString(), "старый");
            EXPECT_EQ(state.SettingsSlots.value(Slot::Algorithm), "rc");
            EXPECT_EQ(state.SettingsSlots.value(Slot::PasswordHint),
                      oldSettings.value(Slot::PasswordHint));
            EXPECT_EQ(CheckMasterPassword(state), PasswordCheck::Right);
            EXPECT_TRUE(state.BaseChanged.has(Change::Records));
            EXPECT_FALSE(state.BaseChanged.has(Change::Settings));
        }
    }
}

}  // namespace
}  // namespace vaultrix::storage
