#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

#include "platform/Platform.h"
#include "search/SearchHistory.h"
#include "storage/AppState.h"

class QWidget;

namespace vaultrix::ui {

class seekf;

// The windows the main window opens over the base: the password generator, the search window
// and the password check.
class ToolWindows final : public QObject {
public:
    // Shows record number `record` in the main window: its section, then its account.
    using ShowRecord = std::function<void(qsizetype record)>;

    // `history` outlives the part: the texts searched for during the whole run.
    ToolWindows(storage::AppState& state, search::SearchHistory& history,
                platform::Platform& platform, QWidget* window, ShowRecord showRecord);

    void gen_Click();
    // Opens the search window, or brings it forward while it is open.
    void Poisk_Click();
    void passwordCheck_Click();

private:
    storage::AppState& m_state;
    search::SearchHistory& m_history;
    platform::Platform& m_platform;
    QWidget* m_window;
    ShowRecord m_showRecord;

    // The search window while it is open; it deletes itself when closed.
    QPointer<seekf> m_seekf;
};

}  // namespace vaultrix::ui
