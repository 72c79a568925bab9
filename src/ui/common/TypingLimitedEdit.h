#pragma once

#include <QLineEdit>

namespace vaultrix::ui {

// A one-line text box whose length limit holds back typing only. A longer text shown in it (a
// title written by another build) stays whole, so nothing stored is cut by being shown; the
// user may shorten such a text but not lengthen it.
class TypingLimitedEdit final : public QLineEdit {
    Q_OBJECT
public:
    TypingLimitedEdit(const QString& text, int typingLimit, QWidget* parent);

    // Shows `text` whole, however long.
    void setStoredText(const QString& text);

private:
    // The limit is never below the text held: Qt cuts a text to its box's limit.
    void fitLimitTo(qsizetype length);

    const int m_typingLimit;
};

}  // namespace vaultrix::ui
