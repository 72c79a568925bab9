#include "ui/main/MainMenus.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include "storage/BaseInfo.h"
#include "ui/main/MinimiseToTrayCommand.h"

namespace vaultrix::ui {

namespace {

QAction* entry(QMenu* menu, const char* name, const QString& caption,
               const QKeySequence& shortcut = {}) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    return action;
}

QMenu* submenu(QMenu* menu, const char* name, const QString& caption) {
    QMenu* sub = menu->addMenu(caption);
    sub->setObjectName(QLatin1String(name));
    sub->menuAction()->setObjectName(QLatin1String(name));
    return sub;
}

// A pop-up entry that does what its menu bar entry does, and only while that one may.
void mirrorEntry(QMenu* menu, const char* name, const QString& caption, QAction* original) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    action->setEnabled(original->isEnabled());
    QObject::connect(original, &QAction::enabledChanged, action, &QAction::setEnabled);
    QObject::connect(action, &QAction::triggered, original, &QAction::trigger);
}

void appendShortcutText(QAction* action, const QString& keys) {
    action->setText(action->text() + u'\t' + keys);
}

}  // namespace

MainMenus::MainMenus(QMenuBar* bar, QWidget* window, const storage::SettingsSlots& storedSettings,
                     const platform::Platform& platform, MainCommands commands)
    : QObject(window), m_window(window), m_commands(std::move(commands)) {
    // The access letters are Latin look-alikes of the Cyrillic ones, so Alt takes a Latin key.
    createFileMenu(bar, storedSettings, platform);
    createEditMenu(bar);

    QMenu* settings = bar->addMenu(QStringLiteral("&Hастройки"));
    m_SettFrm = entry(settings, "SettFrm", QStringLiteral("Установки"));
    connect(m_SettFrm, &QAction::triggered, m_window, m_commands.SettFrm);

    QMenu* help = bar->addMenu(QStringLiteral("&Cправка"));
    m_Instr = entry(help, "Instr", QStringLiteral("Инструкция"));
    connect(m_Instr, &QAction::triggered, m_window, m_commands.Instr);
    m_sovet = entry(help, "sovet", QStringLiteral("Подсказка дня"));
    connect(m_sovet, &QAction::triggered, m_window, m_commands.sovet);
    m_about = entry(help, "about", QStringLiteral("О..."));
    connect(m_about, &QAction::triggered, m_window, m_commands.about);
    createPopup(window);
}

void MainMenus::createFileMenu(QMenuBar* bar, const storage::SettingsSlots& settings,
                               const platform::Platform& platform) {
    QMenu* file = bar->addMenu(QStringLiteral("Ф&aйл"));
    m_basaop = entry(file, "basaop", QStringLiteral("Открыть"), QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(m_basaop, &QAction::triggered, m_window, m_commands.basaop);
    m_createnew = entry(file, "createnew", QStringLiteral("Создать новую"),
                        QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(m_createnew, &QAction::triggered, m_window, m_commands.createnew);
    file->addSeparator();
    m_basainfo = entry(file, "basainfo", storage::kBaseInfoTitle.toString());
    connect(m_basainfo, &QAction::triggered, m_window, m_commands.basainfo);
    file->addSeparator();
    m_Sav = entry(file, "Sav", QStringLiteral("Сохранить"), QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(m_Sav, &QAction::triggered, m_window, m_commands.Sav);
    m_Savebak = entry(file, "Savebak", QStringLiteral("Сохранить как..."));
    connect(m_Savebak, &QAction::triggered, m_window, m_commands.Savebak);
    file->addSeparator();
    m_imp = entry(file, "imp", QStringLiteral("Импорт"), QKeySequence(Qt::CTRL | Qt::Key_I));
    connect(m_imp, &QAction::triggered, m_window, m_commands.imp);
    m_importCsv = entry(file, "importCsv", QStringLiteral("Импорт из CSV…"));
    connect(m_importCsv, &QAction::triggered, m_window, m_commands.importCsv);
    QMenu* exports = submenu(file, "exp", QStringLiteral("Экспорт"));
    m_export = entry(exports, "export", QStringLiteral("Экспорт в *.txt"));
    connect(m_export, &QAction::triggered, m_window,
            [this] { m_commands.exportBase(exchange::ExportFormat::Text); });
    m_exportxml = entry(exports, "exportxml", QStringLiteral("Экспорт в *.xml"));
    connect(m_exportxml, &QAction::triggered, m_window,
            [this] { m_commands.exportBase(exchange::ExportFormat::Xml); });
    m_exporthtml = entry(exports, "exporthtml", QStringLiteral("Экспорт в *.html"));
    connect(m_exporthtml, &QAction::triggered, m_window,
            [this] { m_commands.exportBase(exchange::ExportFormat::Html); });
    m_exportcsv = entry(exports, "exportcsv", QStringLiteral("Экспорт в *.csv"));
    connect(m_exportcsv, &QAction::triggered, m_window,
            [this] { m_commands.exportBase(exchange::ExportFormat::Csv); });
    file->addSeparator();
    QMenu* synchronise = submenu(file, "mSynchr", QStringLiteral("Синхронизация"));
    m_mSynCurOunt = entry(synchronise, "mSynCurOunt", QStringLiteral("Синхронизировать"));
    connect(m_mSynCurOunt, &QAction::triggered, m_window, m_commands.mSynCurOunt);
    file->addSeparator();
    m_Poisk = entry(file, "Poisk", QStringLiteral("Поиск"), QKeySequence(Qt::CTRL | Qt::Key_F));
    connect(m_Poisk, &QAction::triggered, m_window, m_commands.Poisk);
    m_gen =
        entry(file, "gen", QStringLiteral("Генератор паролей"), QKeySequence(Qt::CTRL | Qt::Key_G));
    connect(m_gen, &QAction::triggered, m_window, m_commands.gen);
    file->addSeparator();
    new MinimiseToTrayCommand(m_window, file, settings, platform, m_commands.minimiseToTray);
    m_mexit = entry(file, "mexit", QStringLiteral("Выход"));
    connect(m_mexit, &QAction::triggered, m_window, m_commands.mexit);
}

void MainMenus::createEditMenu(QMenuBar* bar) {
    QMenu* edit = bar->addMenu(QStringLiteral("П&pавка"));
    m_addraz = entry(edit, "addraz", QStringLiteral("Добавить раздел"),
                     QKeySequence(Qt::CTRL | Qt::Key_Insert));
    connect(m_addraz, &QAction::triggered, m_window, m_commands.addraz);
    m_Editraz = entry(edit, "Editraz", QStringLiteral("Редактировать раздел"));
    connect(m_Editraz, &QAction::triggered, m_window, m_commands.Editraz);
    m_Delraz = entry(edit, "Delraz", QStringLiteral("Удалить раздел"));
    connect(m_Delraz, &QAction::triggered, m_window, m_commands.Delraz);
    edit->addSeparator();
    m_addakk = entry(edit, "addakk", QStringLiteral("Добавить аккаунт"));
    connect(m_addakk, &QAction::triggered, m_window, m_commands.addakk);
    m_Editak = entry(edit, "Editak", QStringLiteral("Редактировать аккаунт"));
    connect(m_Editak, &QAction::triggered, m_window, m_commands.Editak);
    m_muvakk = entry(edit, "muvakk", QStringLiteral("Переместить аккаунт"),
                     QKeySequence(Qt::CTRL | Qt::Key_M));
    connect(m_muvakk, &QAction::triggered, m_window, m_commands.muvakk);
    m_Delakk =
        entry(edit, "Delakk", QStringLiteral("Удалить аккаунт"), QKeySequence(Qt::Key_Delete));
    connect(m_Delakk, &QAction::triggered, m_window, m_commands.Delakk);
    edit->addSeparator();
    m_passwordCheck = entry(edit, "passwordCheck", QStringLiteral("Проверка паролей…"));
    connect(m_passwordCheck, &QAction::triggered, m_window, m_commands.passwordCheck);
}

void MainMenus::createPopup(QWidget* window) {
    m_pop = new QMenu(window);
    m_pop->setObjectName(QStringLiteral("pop"));
    mirrorEntry(m_pop, "addakk2", QStringLiteral("Добавить"), m_addakk);
    mirrorEntry(m_pop, "Editak2", QStringLiteral("Редактировать"), m_Editak);
    mirrorEntry(m_pop, "muvakk2", QStringLiteral("Переместить"), m_muvakk);
    mirrorEntry(m_pop, "Delakk2", QStringLiteral("Удалить"), m_Delakk);
}

void MainMenus::appendShortcutTexts() {
    // These keys are the window's own, not the menu's, so the menu only names them.
    appendShortcutText(m_Editraz, QStringLiteral("Ctrl+Enter"));
    appendShortcutText(m_addakk, QStringLiteral("Ins"));
    appendShortcutText(m_Editak, QStringLiteral("Enter"));
    appendShortcutText(m_mexit, QStringLiteral("Esc"));
    appendShortcutText(m_Savebak, QStringLiteral("Ctrl+Alt+S"));
}

bool MainMenus::handleWindowKey(const QKeyEvent* key) {
    const Qt::KeyboardModifiers held =
        key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Ctrl counts only when neither Shift nor Alt is held with it.
    const bool ctrl = held == Qt::ControlModifier;
    switch (key->key()) {
        case Qt::Key_Escape:
            m_commands.mexit();
            return true;
        case Qt::Key_Insert:
            // Ctrl+Ins belongs to the menu: adding a section.
            if (ctrl) return false;
            m_addakk->trigger();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            (ctrl ? m_Editraz : m_Editak)->trigger();
            return true;
        case Qt::Key_S:
            if (held != (Qt::ControlModifier | Qt::AltModifier)) return false;
            m_Savebak->trigger();
            return true;
        case Qt::Key_F1:
            m_commands.Instr();
            return true;
        case Qt::Key_F8:
            m_commands.clearClipboard();
            return true;
        default:
            return false;
    }
}

void MainMenus::popupAccountMenu(QPoint globalPosition) { m_pop->popup(globalPosition); }

void MainMenus::editAccount() { m_Editak->trigger(); }

void MainMenus::allowDeletingAccount(bool allowed) { m_Delakk->setEnabled(allowed); }

}  // namespace vaultrix::ui
