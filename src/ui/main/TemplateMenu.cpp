/*
 * Builds a pop-up menu with one submenu whose entries are the generator templates currently stored
 * in the settings. Choosing an entry generates a password from that template and puts it on the
 * clipboard as plain text. The entries are reused from one showing to the next: the submenu grows
 * or shrinks to the current template count. Each entry keeps the position it was created for and
 * reads the template at that position when clicked.
 */
#include "ui/main/TemplateMenu.h"

#include <QMenu>

#include "generator/Gener.h"
#include "generator/GeneratorTemplate.h"

namespace vaultrix::ui {

TemplateMenu::TemplateMenu(const storage::SettingsSlots& settings, platform::Clipboard& clipboard,
                           QWidget* window)
    : QObject(window), m_settings(settings), m_clipboard(clipboard) {
    m_men = new QMenu(window);
    m_men->setObjectName(QStringLiteral("men"));
    m_mbuf = m_men->addMenu(QStringLiteral("В буфер обмена"));
    m_mbuf->setObjectName(QStringLiteral("mbuf"));
    m_mbuf->menuAction()->setObjectName(QStringLiteral("mbuf"));
}

void TemplateMenu::showTemplateMenu(QPoint globalPosition) {
    const QList<generator::GeneratorTemplate> templates = generator::readTemplates(m_settings);
    QList<QAction*> entries = m_mbuf->actions();
    m_mbuf->menuAction()->setVisible(!templates.isEmpty());
    if (templates.isEmpty()) return;
    // Only positions beyond the existing entries get a new action, and each lambda captures its
    // own `i`. Surplus entries are therefore deleted from the end, so every remaining entry still
    // matches its index. Example: with 3 entries and 5 templates, entries 3 and 4 are added; with
    // 2 templates, the last entry is deleted.
    for (qsizetype i = entries.size(); i < templates.size(); ++i) {
        QAction* entry = m_mbuf->addAction(QString());
        entry->setObjectName(QStringLiteral("mShabl(%1)").arg(i));
        connect(entry, &QAction::triggered, this, [this, i] { mShabl_Click(int(i)); });
        entries << entry;
    }
    while (entries.size() > templates.size()) delete entries.takeLast();
    // Names are set on every showing, because a template at a given position can be renamed
    // between showings.
    for (qsizetype i = 0; i < templates.size(); ++i) entries[i]->setText(templates[i].name);
    m_men->popup(globalPosition);
}

void TemplateMenu::mShabl_Click(int i) {
    const std::optional<generator::GeneratorTemplate> chosen =
        generator::readTemplate(m_settings, i);
    // The template may be gone since the menu was shown; then nothing is generated and the
    // clipboard keeps its text.
    if (!chosen) return;
    const generator::GenerationResult result =
        generator::GeneratePassword(chosen->settings, m_settings, QString::number(i));
    m_clipboard.setText(result.password, platform::ClipboardText::Plain);
}

}  // namespace vaultrix::ui
