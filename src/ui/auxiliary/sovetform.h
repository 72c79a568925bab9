#pragma once

#include <QDialog>

#include "storage/AppState.h"

class QCheckBox;
class QLabel;

namespace vaultrix::ui {

// The tip of the day: one of twenty short tips, paged through with the buttons, and the box
// that decides whether a tip greets the user at start-up.
class sovetform : public QDialog {
    Q_OBJECT
public:
    sovetform(storage::AppState& state, QWidget* owner);

    int tipIndex() const { return m_index; }

private:
    void showTip(int index);
    void Check1_Click(bool ticked);

    storage::AppState& m_state;
    int m_index = 0;
    QLabel* m_Label1 = nullptr;
    QCheckBox* m_Check1 = nullptr;
};

}  // namespace vaultrix::ui
