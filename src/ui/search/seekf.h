#pragma once

#include <QDialog>
#include <QTimer>
#include <functional>

#include "search/HitWalk.h"
#include "search/SearchHistory.h"
#include "storage/AppState.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vaultrix::ui {

// The search window: finds the accounts whose contents hold a text and shows them one after
// the other in the main window. Modeless; it is thrown away when it closes.
class seekf final : public QDialog {
    Q_OBJECT
public:
    // Shows record number `record` in the main window: its section, then its account.
    using ShowRecord = std::function<void(qsizetype record)>;
    // Whether windows other than the main window and this one are open, which closes it.
    using OtherWindowsOpen = std::function<bool()>;

    // `history` outlives the window: the texts searched for during the whole run.
    seekf(const storage::AppState& state, search::SearchHistory& history, ShowRecord showRecord,
          OtherWindowsOpen otherWindowsOpen, QWidget* mainWindow);

    // Search, or show the next hit while the button reads "Далее".
    void Command1_Click();
    const search::HitWalk& hits() const { return m_hits; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void search();
    void showNext();
    void endWalk();
    void completeFromHistory(const QKeyEvent* key);
    void Timer1_Timer();

    const storage::AppState& m_state;
    search::SearchHistory& m_history;
    ShowRecord m_showRecord;
    OtherWindowsOpen m_otherWindowsOpen;
    search::HitWalk m_hits;

    QLineEdit* m_Text1 = nullptr;
    QPushButton* m_Command1 = nullptr;
    QCheckBox* m_Check1 = nullptr;
    QCheckBox* m_Check2 = nullptr;
    QLabel* m_Label1 = nullptr;
    QTimer m_Timer1;
};

}  // namespace vaultrix::ui
