/*
 * Shows a password's estimated strength as a coloured progress bar. setPassword keeps a copy of
 * the password and restarts a single-shot timer. When the timer fires, estimate scores the copy,
 * displays the result and wipes the copy.
 */
#include "ui/edit/StrengthBar.h"

#include <cmath>

#include "storage/SecretText.h"

namespace vaultrix::ui {

namespace {

// Red to green, one colour a level.
constexpr const char* kLevelColours[] = {"#d32f2f", "#f57c00", "#fbc02d", "#7cb342", "#2e7d32"};
// A typing pause this long starts the estimate.
constexpr int kPauseMs = 150;

}  // namespace

StrengthBar::StrengthBar(QWidget* parent) : QProgressBar(parent) {
    setObjectName(QStringLiteral("StrengthBar"));
    // One step per strength word; display sets level + 1, so with five words level 0 fills one
    // step and level 4 fills all five.
    setRange(0, int(generator::kStrengthWords.size()));
    setTextVisible(true);
    setAlignment(Qt::AlignCenter);
    setFocusPolicy(Qt::NoFocus);
    setToolTip(QStringLiteral("Оценка стойкости пароля (zxcvbn)"));
    m_pause.setSingleShot(true);
    m_pause.setInterval(kPauseMs);
    connect(&m_pause, &QTimer::timeout, this, &StrengthBar::estimate);
    // Until the first estimate, the bar shows a default-constructed strength.
    display(generator::PasswordStrength{});
}

void StrengthBar::setPassword(const QString& password) {
    // The previous copy is wiped before it is overwritten.
    storage::wipeText(m_password);
    m_password = password;
    // start() restarts a running timer, so every keystroke pushes the estimate another 150 ms
    // away.
    m_pause.start();
}

void StrengthBar::estimate() {
    display(generator::estimateStrength(m_password));
    storage::wipeText(m_password);
}

void StrengthBar::display(const generator::PasswordStrength& strength) {
    m_shown = strength;
    setValue(strength.level + 1);
    // Bits are rounded to the nearest whole number, e.g. 41.6 shows as 42.
    setFormat(QStringLiteral("%1 бит, %2").arg(std::lround(strength.bits)).arg(strength.word()));
    setStyleSheet(QStringLiteral("QProgressBar { border: 1px solid gray; text-align: center; }"
                                 "QProgressBar::chunk { background: %1; }")
                      .arg(QLatin1String(kLevelColours[strength.level])));
}

}  // namespace vaultrix::ui
