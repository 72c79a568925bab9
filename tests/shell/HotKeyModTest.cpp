/*
 * Tests HotkeyModifiers, which maps a captured one-digit modifier mask to the system's flag
 * digits, and hotkeyFromSlot, which parses "mask+key" slots. It also tests IdleWatch, which counts
 * whole idle seconds and is reset by horizontal pointer movement.
 */
#include <gtest/gtest.h>

#include "shell/HotKeyMod.h"
#include "shell/IdleWatch.h"

using namespace vaultrix::shell;

namespace {

TEST(HotkeyModifiers, MapsTheCapturedMaskToTheSystemFlags) {
    // The three bits are mirrored: 1 becomes 4, 3 becomes 6 and 6 becomes 3. Inputs of 0 and 7,
    // and anything that is not a single digit, give an empty string.
    const struct {
        const char* captured;
        const char* system;
    } cases[] = {{"1", "4"}, {"2", "2"}, {"3", "6"}, {"4", "1"}, {"5", "5"}, {"6", "3"},
                 {"0", ""},  {"7", ""},  {"", ""},   {"x", ""},  {"01", ""}, {"-1", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(HotkeyModifiers(QString::fromLatin1(c.captured)), QString::fromLatin1(c.system))
            << c.captured;
    }
}

TEST(HotkeyModifiers, ReadsSlotOneOrNothing) {
    const std::optional<HotkeyChoice> ctrlShiftF = hotkeyFromSlot(QStringLiteral("3+70"));
    ASSERT_TRUE(ctrlShiftF);
    // The slot holds the captured mask 3, and the choice carries its system form, 6.
    EXPECT_EQ(ctrlShiftF->modifiers, 6);
    EXPECT_EQ(ctrlShiftF->virtualKey, 70);
    // No modifier would take a plain key from every program of the desktop.
    for (const char* slot : {"", "0+70", "3+", "3+x", "3", "3+70+1"}) {
        EXPECT_FALSE(hotkeyFromSlot(QString::fromLatin1(slot))) << slot;
    }
}

TEST(IdleWatch, OnlyHorizontalPointerMovementCountsAsActivity) {
    IdleWatch watch;
    EXPECT_EQ(watch.check(0, 10'000), 0) << "the first check starts the count";
    EXPECT_EQ(watch.check(0, 13'500), 3);
    // 20'999 minus 10'000 is 10'999 ms, which truncates to 10 whole seconds.
    EXPECT_EQ(watch.check(0, 20'999), 10) << "whole seconds of the tick count";
    EXPECT_EQ(watch.check(7, 21'000), 0) << "a horizontal move starts again";
    EXPECT_EQ(watch.check(7, 25'000), 4);
}

}  // namespace
