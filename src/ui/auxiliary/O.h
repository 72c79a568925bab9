#pragma once

#include <QDialog>

#include "platform/Platform.h"
#include "storage/AppState.h"

class QLabel;

namespace vaultrix::ui {

// The About window: product, version, build date, two lines of the program's own, a mail link
// to the author and a link to the product's page.
class O : public QDialog {
    Q_OBJECT
public:
    O(storage::AppState& state, platform::Platform& platform, QWidget* owner);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void showEncipheredLines();

    storage::AppState& m_state;
    platform::Platform& m_platform;
    QLabel* m_Lbl0 = nullptr;
    QLabel* m_Lbl6 = nullptr;
    QLabel* m_mailLink = nullptr;
    QLabel* m_pageLink = nullptr;
};

}  // namespace vaultrix::ui
