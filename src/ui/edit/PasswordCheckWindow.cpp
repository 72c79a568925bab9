/*
 * Builds a read-only list of the password health report once, at construction, and leaves it
 * unchanged while the window is open. Health is computed from the records at the default weak
 * level with no breach list, and each report line becomes one item. Every item keeps its record
 * index under kRecordRole, and headings keep a negative one. Activating an item that carries an
 * index of zero or more hands it to the ShowRecord callback, and headings do nothing.
 */
#include "ui/edit/PasswordCheckWindow.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "generator/PasswordHealth.h"

namespace vaultrix::ui {

namespace {

// The record a line names, kept on its list item; headings carry none.
constexpr int kRecordRole = Qt::UserRole;

}  // namespace

PasswordCheckWindow::PasswordCheckWindow(storage::AppState& state, platform::Platform& platform,
                                         ShowRecord showRecord, QWidget* owner)
    : EditorDialog(state, platform, owner), m_showRecord(std::move(showRecord)) {
    setObjectName(QStringLiteral("PasswordCheckWindow"));
    setWindowTitle(QStringLiteral("Проверка паролей"));

    m_List1 = new QListWidget(this);
    m_List1->setObjectName(QStringLiteral("List1"));
    m_List1->setMinimumSize(420, 300);
    m_List1->setToolTip(QStringLiteral("Двойной клик или Enter: показать аккаунт"));
    // No breach list is given, and the report is told that breaches were not checked, so no breach
    // results appear.
    const generator::PasswordHealth health = generator::checkPasswords(
        m_state.RecordList, generator::kDefaultWeakLevel, /*breachedList=*/nullptr);
    for (const generator::HealthReportLine& line :
         generator::healthReport(health, m_state.RecordList, generator::kDefaultWeakLevel,
                                 /*breachesChecked=*/false)) {
        auto* item = new QListWidgetItem(line.text, m_List1);
        // Headings store their negative index too, so List1_Activated can tell them from accounts
        // by value alone.
        item->setData(kRecordRole, line.record);
        if (line.record < 0) {
            // A heading: set apart, and never taken for an account.
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
            // Enabled but not selectable, so a heading can never become the selected line.
            item->setFlags(Qt::ItemIsEnabled);
        } else if (!m_List1->currentItem()) {
            m_List1->setCurrentItem(item);
        }
    }
    connect(m_List1, &QListWidget::itemActivated, this, &PasswordCheckWindow::List1_Activated);

    m_CmdClose = new QPushButton(QStringLiteral("Закрыть"), this);
    m_CmdClose->setObjectName(QStringLiteral("CmdClose"));
    // Enter belongs to the list's lines, not to this button.
    m_CmdClose->setAutoDefault(false);
    connect(m_CmdClose, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_CmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_List1);
    layout->addLayout(buttons);
    m_List1->setFocus();
}

void PasswordCheckWindow::List1_Activated(const QListWidgetItem* item) {
    const qsizetype record = item->data(kRecordRole).value<qsizetype>();
    // A heading can still be activated by a double click; its negative index stops it here.
    if (record >= 0) m_showRecord(record);
}

}  // namespace vaultrix::ui
