#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>

class QComboBox;

namespace vaultrix::ui {

// Digits typed in quick succession on a closed drop-down list of numbers choose the number they
// spell: "1", "1" chooses 11. (The list's own search takes a repeated key as "the next entry
// beginning with it" and lands on 10 or further.) A pause longer than the system's keyboard
// input interval starts a new number.
class TypedNumberChoice final : public QObject {
    Q_OBJECT
public:
    // Watches `list`, which owns it.
    explicit TypedNumberChoice(QComboBox* list);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QComboBox* m_list;
    QString m_typed;
    QElapsedTimer m_sinceLastDigit;
};

}  // namespace vaultrix::ui
