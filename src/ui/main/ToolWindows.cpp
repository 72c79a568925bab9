#include "ui/main/ToolWindows.h"

#include "ui/common/OpenWindows.h"
#include "ui/edit/Form4.h"
#include "ui/edit/PasswordCheckWindow.h"
#include "ui/search/seekf.h"

namespace vaultrix::ui {

ToolWindows::ToolWindows(storage::AppState& state, search::SearchHistory& history,
                         platform::Platform& platform, QWidget* window, ShowRecord showRecord)
    : QObject(window),
      m_state(state),
      m_history(history),
      m_platform(platform),
      m_window(window),
      m_showRecord(std::move(showRecord)) {}

void ToolWindows::gen_Click() {
    Form4 generator(m_state, m_platform, m_window);
    generator.exec();
}

void ToolWindows::Poisk_Click() {
    if (m_seekf) {
        m_seekf->raise();
        m_seekf->activateWindow();
        return;
    }
    m_seekf = new seekf(
        m_state, m_history, m_showRecord, [this] { return otherWindowShown(m_window, m_seekf); },
        m_window);
    m_seekf->show();
    // The search window is for typing into at once.
    m_seekf->activateWindow();
}

void ToolWindows::passwordCheck_Click() {
    // Modal: the report's record numbers hold only while nothing edits the records.
    PasswordCheckWindow check(m_state, m_platform, m_showRecord, m_window);
    check.exec();
}

}  // namespace vaultrix::ui
