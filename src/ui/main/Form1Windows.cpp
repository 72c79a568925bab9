#include <QComboBox>
#include <QListWidget>

#include "ui/common/OpenWindows.h"
#include "ui/edit/Form4.h"
#include "ui/edit/PasswordCheckWindow.h"
#include "ui/main/Form1.h"
#include "ui/search/seekf.h"

namespace vaultrix::ui {

void Form1::gen_Click() {
    Form4 generator(m_state, m_platform, this);
    generator.exec();
}

void Form1::Poisk_Click() {
    if (m_seekf) {
        m_seekf->raise();
        m_seekf->activateWindow();
        return;
    }
    m_seekf = new seekf(
        m_state, m_run.SearchHistory, [this](qsizetype record) { showFoundRecord(record); },
        [this] { return otherWindowShown(this, m_seekf); }, this);
    m_seekf->show();
    // The search window is for typing into at once.
    m_seekf->activateWindow();
}

void Form1::showFoundRecord(qsizetype record) {
    if (record < 0 || record >= m_state.RecordList.size()) return;
    const QString section = m_state.RecordList.field(record, storage::kSectionField);
    int sectionIndex = m_Combo1->findText(section, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // The list shows spellings that differ only in letter case as one section.
    if (sectionIndex < 0) sectionIndex = m_Combo1->findText(section, Qt::MatchFixedString);
    if (sectionIndex < 0) return;
    if (m_Combo1->currentIndex() != sectionIndex) m_Combo1->setCurrentIndex(sectionIndex);
    const QString account = m_state.RecordList.field(record, storage::kAccountNameField);
    const QList<QListWidgetItem*> items = m_List1->findItems(account, Qt::MatchExactly);
    if (!items.isEmpty()) m_List1->setCurrentItem(items.first());
}

void Form1::passwordCheck_Click() {
    // Modal: the report's record numbers hold only while nothing edits the records.
    PasswordCheckWindow check(
        m_state, m_platform, [this](qsizetype record) { showFoundRecord(record); }, this);
    check.exec();
}

}  // namespace vaultrix::ui
