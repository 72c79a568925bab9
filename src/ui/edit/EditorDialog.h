#pragma once

#include <QDialog>

#include "platform/Platform.h"
#include "storage/AppState.h"

namespace vaultrix::ui {

// What the editing windows share: a fixed tool window over its owner that takes the program's
// look when activated, stays above other windows while the settings ask for it, and shows its
// messages over itself.
class EditorDialog : public QDialog {
    Q_OBJECT
public:
    EditorDialog(storage::AppState& state, platform::Platform& platform, QWidget* owner);

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    // An empty title is the program's.
    void showMessage(const QString& text, platform::MessageIcon icon, const QString& title = {});

    storage::AppState& m_state;
    platform::Platform& m_platform;
};

}  // namespace vaultrix::ui
