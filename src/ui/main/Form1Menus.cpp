/*
 * Builds the main window's menu bar, the account pop-up menu and the window's own key handling.
 * createMenus stores each menu bar action in a member and connects it to its Form1 handler;
 * createPopup and appendShortcutTexts read those members, so they must run after it. Each pop-up
 * entry is tied to a menu bar action: it follows that action's enabled state and triggers it.
 * handleWindowKey serves the keys that appendShortcutTexts only names in captions, and passes on
 * any key it does not consume.
 */
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include "storage/BaseInfo.h"
#include "ui/main/Form1.h"
#include "ui/main/MinimiseToTrayCommand.h"

namespace vaultrix::ui {

namespace {

// The QMenu::addAction overload used here makes the menu own the action. The object name comes
// from the C string, and the default empty key sequence leaves the action without a shortcut.
QAction* entry(QMenu* menu, const char* name, const QString& caption,
               const QKeySequence& shortcut = {}) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    return action;
}

// The submenu and the action that opens it in the parent menu share one object name.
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
    // enabledChanged only reports later changes, so the current state is copied once here.
    action->setEnabled(original->isEnabled());
    QObject::connect(original, &QAction::enabledChanged, action, &QAction::setEnabled);
    // The mirror has no handler of its own: triggering it triggers the original, so the original's
    // connected slot runs.
    QObject::connect(action, &QAction::triggered, original, &QAction::trigger);
}

void appendShortcutText(QAction* action, const QString& keys) {
    // QMenu draws the text after the tab in its shortcut column, so the key shows without being
    // bound to the action.
    action->setText(action->text() + u'\t' + keys);
}

}  // namespace

// menuBar()->addMenu appends, so the bar reads file, edit, settings, help in the order of these
// calls.
void Form1::createMenus() {
    // The access letters are Latin look-alikes of the Cyrillic ones, so Alt takes a Latin key.
    createFileMenu();
    createEditMenu();

    // The settings menu has a single entry, which opens the settings window.
    QMenu* settings = menuBar()->addMenu(QStringLiteral("&Hастройки"));
    m_SettFrm = entry(settings, "SettFrm", QStringLiteral("Установки"));
    connect(m_SettFrm, &QAction::triggered, this, &Form1::SettFrm_Click);

    // F1 in handleWindowKey calls the same handler as the first help entry, without going through
    // the menu.
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Cправка"));
    m_Instr = entry(help, "Instr", QStringLiteral("Инструкция"));
    connect(m_Instr, &QAction::triggered, this, &Form1::Instr_Click);
    m_sovet = entry(help, "sovet", QStringLiteral("Подсказка дня"));
    connect(m_sovet, &QAction::triggered, this, &Form1::sovet_Click);
    m_about = entry(help, "about", QStringLiteral("О..."));
    connect(m_about, &QAction::triggered, this, &Form1::about_Click);
}

// Ctrl+O, Ctrl+N, Ctrl+S, Ctrl+I, Ctrl+F and Ctrl+G are real action shortcuts here;
// handleWindowKey returns false for Ctrl+S, so that key reaches the save entry.
void Form1::createFileMenu() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("Ф&aйл"));
    m_basaop = entry(file, "basaop", QStringLiteral("Открыть"), QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(m_basaop, &QAction::triggered, this, &Form1::basaop_Click);
    m_createnew = entry(file, "createnew", QStringLiteral("Создать новую"),
                        QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(m_createnew, &QAction::triggered, this, &Form1::createnew_Click);
    file->addSeparator();
    m_basainfo = entry(file, "basainfo", storage::kBaseInfoTitle.toString());
    connect(m_basainfo, &QAction::triggered, this, &Form1::basainfo_Click);
    file->addSeparator();
    m_Sav = entry(file, "Sav", QStringLiteral("Сохранить"), QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(m_Sav, &QAction::triggered, this, &Form1::Sav_Click);
    m_Savebak = entry(file, "Savebak", QStringLiteral("Сохранить как..."));
    connect(m_Savebak, &QAction::triggered, this, &Form1::Savebak_Click);
    file->addSeparator();
    m_imp = entry(file, "imp", QStringLiteral("Импорт"), QKeySequence(Qt::CTRL | Qt::Key_I));
    connect(m_imp, &QAction::triggered, this, &Form1::imp_Click);
    m_importCsv = entry(file, "importCsv", QStringLiteral("Импорт из CSV…"));
    connect(m_importCsv, &QAction::triggered, this, &Form1::importCsv_Click);
    // The four export entries share exportBase and differ only in the format each passes.
    QMenu* exports = submenu(file, "exp", QStringLiteral("Экспорт"));
    m_export = entry(exports, "export", QStringLiteral("Экспорт в *.txt"));
    connect(m_export, &QAction::triggered, this,
            [this] { exportBase(exchange::ExportFormat::Text); });
    m_exportxml = entry(exports, "exportxml", QStringLiteral("Экспорт в *.xml"));
    connect(m_exportxml, &QAction::triggered, this,
            [this] { exportBase(exchange::ExportFormat::Xml); });
    m_exporthtml = entry(exports, "exporthtml", QStringLiteral("Экспорт в *.html"));
    connect(m_exporthtml, &QAction::triggered, this,
            [this] { exportBase(exchange::ExportFormat::Html); });
    m_exportcsv = entry(exports, "exportcsv", QStringLiteral("Экспорт в *.csv"));
    connect(m_exportcsv, &QAction::triggered, this,
            [this] { exportBase(exchange::ExportFormat::Csv); });
    file->addSeparator();
    QMenu* synchronise = submenu(file, "mSynchr", QStringLiteral("Синхронизация"));
    m_mSynCurOunt = entry(synchronise, "mSynCurOunt", QStringLiteral("Синхронизировать"));
    connect(m_mSynCurOunt, &QAction::triggered, this, &Form1::mSynCurOunt_Click);
    file->addSeparator();
    m_Poisk = entry(file, "Poisk", QStringLiteral("Поиск"), QKeySequence(Qt::CTRL | Qt::Key_F));
    connect(m_Poisk, &QAction::triggered, this, &Form1::Poisk_Click);
    m_gen =
        entry(file, "gen", QStringLiteral("Генератор паролей"), QKeySequence(Qt::CTRL | Qt::Key_G));
    connect(m_gen, &QAction::triggered, this, &Form1::gen_Click);
    file->addSeparator();
    // The command is handed the file menu before the exit entry is added, so anything it adds
    // there comes before exit. Minimising itself is delegated to m_control.gotomin.
    new MinimiseToTrayCommand(this, file, m_state.SettingsSlots, m_platform,
                              [this] { m_control.gotomin(); });
    m_mexit = entry(file, "mexit", QStringLiteral("Выход"));
    // Esc in handleWindowKey closes the window the same way.
    connect(m_mexit, &QAction::triggered, this, &Form1::close);
}

// Ctrl+Ins is bound here to adding a section; handleWindowKey declines Ctrl+Ins so that this
// shortcut gets it, while a plain Ins adds an account.
void Form1::createEditMenu() {
    QMenu* edit = menuBar()->addMenu(QStringLiteral("П&pавка"));
    m_addraz = entry(edit, "addraz", QStringLiteral("Добавить раздел"),
                     QKeySequence(Qt::CTRL | Qt::Key_Insert));
    connect(m_addraz, &QAction::triggered, this, &Form1::addraz_Click);
    m_Editraz = entry(edit, "Editraz", QStringLiteral("Редактировать раздел"));
    connect(m_Editraz, &QAction::triggered, this, &Form1::Editraz_Click);
    m_Delraz = entry(edit, "Delraz", QStringLiteral("Удалить раздел"));
    connect(m_Delraz, &QAction::triggered, this, &Form1::Delraz_Click);
    edit->addSeparator();
    m_addakk = entry(edit, "addakk", QStringLiteral("Добавить аккаунт"));
    connect(m_addakk, &QAction::triggered, this, &Form1::addakk_Click);
    m_Editak = entry(edit, "Editak", QStringLiteral("Редактировать аккаунт"));
    connect(m_Editak, &QAction::triggered, this, &Form1::Editak_Click);
    m_muvakk = entry(edit, "muvakk", QStringLiteral("Переместить аккаунт"),
                     QKeySequence(Qt::CTRL | Qt::Key_M));
    connect(m_muvakk, &QAction::triggered, this, &Form1::muvakk_Click);
    m_Delakk =
        entry(edit, "Delakk", QStringLiteral("Удалить аккаунт"), QKeySequence(Qt::Key_Delete));
    connect(m_Delakk, &QAction::triggered, this, &Form1::Delakk_Click);
    edit->addSeparator();
    m_passwordCheck = entry(edit, "passwordCheck", QStringLiteral("Проверка паролей…"));
    connect(m_passwordCheck, &QAction::triggered, this, &Form1::passwordCheck_Click);
}

// The pop-up holds only the four account entries; mirrorEntry keeps each one enabled exactly while
// its menu bar entry is.
void Form1::createPopup() {
    m_pop = new QMenu(this);
    m_pop->setObjectName(QStringLiteral("pop"));
    mirrorEntry(m_pop, "addakk2", QStringLiteral("Добавить"), m_addakk);
    mirrorEntry(m_pop, "Editak2", QStringLiteral("Редактировать"), m_Editak);
    mirrorEntry(m_pop, "muvakk2", QStringLiteral("Переместить"), m_muvakk);
    mirrorEntry(m_pop, "Delakk2", QStringLiteral("Удалить"), m_Delakk);
}

void Form1::appendShortcutTexts() {
    // These keys are the window's own, not the menu's, so the menu only names them.
    appendShortcutText(m_Editraz, QStringLiteral("Ctrl+Enter"));
    appendShortcutText(m_addakk, QStringLiteral("Ins"));
    appendShortcutText(m_Editak, QStringLiteral("Enter"));
    appendShortcutText(m_mexit, QStringLiteral("Esc"));
    // The Key_S case in handleWindowKey accepts exactly Ctrl+Alt, so Ctrl+S stays with the save
    // entry.
    appendShortcutText(m_Savebak, QStringLiteral("Ctrl+Alt+S"));
}

// Returns true when the key was consumed and false to let it go on to other handlers.
bool Form1::handleWindowKey(const QKeyEvent* key) {
    // Meta and the keypad flag are masked out, so Enter on the keypad, which carries
    // Qt::KeypadModifier, counts the same as Return.
    const Qt::KeyboardModifiers held =
        key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Ctrl counts only when neither Shift nor Alt is held with it.
    const bool ctrl = held == Qt::ControlModifier;
    switch (key->key()) {
        // Esc closes the window whatever modifiers are held.
        case Qt::Key_Escape:
            close();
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
            // Plain S and Ctrl+S return false, so typing and the save shortcut are not swallowed.
            if (held != (Qt::ControlModifier | Qt::AltModifier)) return false;
            m_Savebak->trigger();
            return true;
        case Qt::Key_F1:
            Instr_Click();
            return true;
        // F8 empties the clipboard at once rather than waiting.
        case Qt::Key_F8:
            clearClipboardNow();
            return true;
        // Unlisted keys are left for the focused control.
        default:
            return false;
    }
}

}  // namespace vaultrix::ui
