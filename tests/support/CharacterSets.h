/*
 * Character classes for checking generated passwords, written out by hand instead of taken from
 * the generator, with helpers that check a text uses only allowed characters and repeats none.
 */
#pragma once

#include <QSet>
#include <QString>

// The character classes written out independently of the code under test, for checking what the
// generator produces.
namespace vaultrix::test {

inline const QString kCapitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline const QString kSmall = "abcdefghijklmnopqrstuvwxyz";
inline const QString kDigitChars = "0123456789";
inline const QString kRussianCaps = "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯЁ";
inline const QString kRussianSmall = "абвгдежзийклмнопрстуфхцчшщъыьэюяё";

inline QString specialCharacters() {
    // The special characters, given by code and appended in the order listed.
    const int codes[] = {96, 126, 33, 64,  35, 36, 37, 94, 38, 42, 40, 41, 95, 45, 43, 61, 124,
                         92, 123, 91, 125, 93, 58, 59, 32, 60, 44, 62, 46, 63, 47, 39, 34};
    QString text;
    for (const int code : codes) text.append(QChar(code));
    return text;
}

inline QSet<QChar> charSet(const QString& text) { return QSet<QChar>(text.begin(), text.end()); }

inline bool allIn(const QString& text, const QString& allowed) {
    for (const QChar c : text)
        if (!allowed.contains(c)) return false;
    return true;
}

// True when no character repeats, since a repeat makes the text's set smaller than the text.
inline bool allDistinct(const QString& text) { return charSet(text).size() == text.size(); }

}  // namespace vaultrix::test
