#pragma once

#include <QProgressBar>
#include <QTimer>

#include "generator/PasswordStrength.h"

// The estimated strength of the password being typed or generated: a bar filled and coloured by
// level, with the guesses as bits and the level's word on it.
namespace vaultrix::ui {

class StrengthBar final : public QProgressBar {
    Q_OBJECT
public:
    explicit StrengthBar(QWidget* parent = nullptr);

    // Estimates `password` once typing pauses, so a fast typist never waits for the estimator.
    void setPassword(const QString& password);
    // What the bar shows now.
    const generator::PasswordStrength& shown() const { return m_shown; }

private:
    void estimate();
    void display(const generator::PasswordStrength& strength);

    QString m_password;
    QTimer m_pause;
    generator::PasswordStrength m_shown;
};

}  // namespace vaultrix::ui
