/*
 * Checks that storableText drops the separator characters with codes 1 to 3 and keeps everything
 * else, and that storableComment also ends each line with CR LF.
 */
#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "storage/StorableText.h"

using vaultrix::storage::storableComment;
using vaultrix::storage::storableText;

TEST(StorableText, TheBasesSeparatorsAreDroppedAndEverythingElseKept) {
    const struct {
        QString typed;
        QString stored;
    } cases[] = {
        {QString::fromUtf8("до\x01после\x03хвост"), QString::fromUtf8("допослехвост")},
        {QString::fromUtf8("a\x02"
                           "b"),
         "ab"},
        {QString::fromUtf8("\x01\x02\x03"), ""},
        {QString::fromUtf8("tab\tand\x04 and\r\nlines|pipe"),
         QString::fromUtf8("tab\tand\x04 and\r\nlines|pipe")},
    };
    for (const auto& c : cases) EXPECT_EQ(storableText(c.typed), c.stored);
}

TEST(StorableText, ACommentEndsEveryLineWithCrLfOnce) {
    // A bare LF becomes CR LF, an existing CR LF is not doubled, and a separator before a line
    // break is dropped.
    EXPECT_EQ(storableComment("one\ntwo\n"), "one\r\ntwo\r\n");
    EXPECT_EQ(storableComment("one\r\ntwo"), "one\r\ntwo");
    EXPECT_EQ(storableComment(QString::fromUtf8("a\x01\nb")), "a\r\nb");
}
