#include "shell/KeyboardIndicators.h"

namespace vaultrix::shell {

namespace {

const QColor kRussianBackground{0, 0, 255};
const QColor kOtherLayoutBackground{192, 0, 192};
const QColor kUnknownLayoutBackground{125, 43, 7};
const QColor kLockOn{0, 192, 0};
const QColor kLockOff{128, 128, 128};

// Driver file names are "KBD", the country code and ".DLL": nine characters hold a two-letter
// code, longer names a three-letter one.
constexpr qsizetype kTwoLetterFileNameLength = 9;
constexpr qsizetype kCodeStart = 3;

// The system's layout codes are mostly the driver files' country codes; Great Britain's is not.
QString countryCode(const QString& layoutCode) {
    const QString upper = layoutCode.toUpper();
    return upper == QStringLiteral("GB") ? QStringLiteral("UK") : upper;
}

}  // namespace

QString layoutFileName(const QString& layoutCode) {
    if (layoutCode.isEmpty()) return {};
    return QStringLiteral("KBD") + countryCode(layoutCode) + QStringLiteral(".DLL");
}

LayoutIndicator layoutIndicator(const std::optional<platform::KeyboardLayout>& layout) {
    const QString fileName = layout ? layoutFileName(layout->code) : QString();
    const qsizetype letters = fileName.size() == kTwoLetterFileNameLength ? 2 : 3;
    const QString text = fileName.mid(kCodeStart, letters).toUpper();

    if (text.isEmpty()) return {QStringLiteral("??"), kUnknownLayoutBackground};
    if (text == QStringLiteral("RU")) return {text, kRussianBackground};
    if (text == QStringLiteral("US") || text == QStringLiteral("UK"))
        return {QStringLiteral("EN"), kOtherLayoutBackground};
    return {text, kOtherLayoutBackground};
}

QColor lockKeyColour(bool on) { return on ? kLockOn : kLockOff; }

}  // namespace vaultrix::shell
