/*
 * Implements the search window as a modeless tool dialog with a text box, a button and two option
 * boxes. The button's text doubles as its mode: "Найти" runs a new search into m_hits, and "Далее"
 * walks to the next hit. Any edit of the text or change of an option sets it back to "Найти". An
 * event filter on every child handles Esc, Ctrl+F and completion from the search history. A
 * one-second timer closes the window once another window opens.
 */
#include "ui/search/seekf.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "search/FindHits.h"
#include "storage/ProductInfo.h"
#include "ui/common/ScreenPlace.h"
#include "ui/common/Twips.h"
#include "ui/common/WindowLook.h"

namespace vaultrix::ui {

namespace {

// Above the main window's top edge and right of its left edge.
constexpr QPoint kOffsetFromMainWindow{1300 / kTwipsPerPixel, -400 / kTwipsPerPixel};
// Interval at which Timer1_Timer asks whether other windows are open.
constexpr int kTimerMs = 1000;

const QColor kFoundColour{0, 128, 0};
const QColor kNotFoundColour{255, 0, 0};

constexpr QStringView kSearch = u"Найти";
constexpr QStringView kNext = u"Далее";

// Matches Ctrl+F only with Ctrl alone held; Ctrl+Shift+F or Ctrl+Alt+F does not match.
bool isCtrlF(const QKeyEvent* key) {
    return key->key() == Qt::Key_F && (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier |
                                                           Qt::AltModifier)) == Qt::ControlModifier;
}

}  // namespace

seekf::seekf(const storage::AppState& state, search::SearchHistory& history, ShowRecord showRecord,
             OtherWindowsOpen otherWindowsOpen, QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                              Qt::MSWindowsFixedSizeDialogHint),
      m_state(state),
      m_history(history),
      m_showRecord(std::move(showRecord)),
      m_otherWindowsOpen(std::move(otherWindowsOpen)) {
    setObjectName(QStringLiteral("seekf"));
    // The window is deleted when closed, so each opening starts with an empty walk.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(260, 92);
    setWindowTitle(QStringLiteral("Поиск - ") + storage::kProductName.toString());

    m_Label1 = new QLabel(this);
    m_Label1->setObjectName(QStringLiteral("Label1"));
    m_Label1->setAlignment(Qt::AlignCenter);
    m_Label1->setGeometry(6, 2, 248, 16);
    // The result line stays hidden until a search fills it, and endWalk hides it again.
    m_Label1->hide();

    m_Text1 = new QLineEdit(this);
    m_Text1->setObjectName(QStringLiteral("Text1"));
    m_Text1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_Text1->setGeometry(6, 20, 180, 22);
    // Any edit of the text ends the walk, so the next click searches for the new text.
    connect(m_Text1, &QLineEdit::textChanged, this, &seekf::endWalk);

    m_Command1 = new QPushButton(kSearch.toString(), this);
    m_Command1->setObjectName(QStringLiteral("Command1"));
    m_Command1->setToolTip(QStringLiteral("Искать\\Искать далее"));
    m_Command1->setDefault(true);
    m_Command1->setGeometry(192, 19, 62, 24);
    connect(m_Command1, &QPushButton::clicked, this, &seekf::Command1_Click);

    m_Check1 = new QCheckBox(QStringLiteral("Учитывать регистр"), this);
    m_Check1->setObjectName(QStringLiteral("Check1"));
    m_Check1->setGeometry(6, 48, 248, 18);
    m_Check2 = new QCheckBox(QStringLiteral("Искать слово целиком"), this);
    m_Check2->setObjectName(QStringLiteral("Check2"));
    m_Check2->setGeometry(6, 68, 248, 18);
    for (QCheckBox* box : {m_Check1, m_Check2}) {
        // Hits found under the old options no longer hold, so the walk ends; focus returns to the
        // text box for typing on.
        connect(box, &QCheckBox::clicked, this, [this] {
            endWalk();
            m_Text1->setFocus();
        });
    }

    // The window sees every key before the control that has the focus.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);

    // Without a main window the dialog keeps the position Qt gives it.
    if (mainWindow) move(mainWindow->pos() + kOffsetFromMainWindow);
    // Near the top of the screen the offset would put the result line above it.
    keepOnScreen(this);
    m_Timer1.setInterval(kTimerMs);
    connect(&m_Timer1, &QTimer::timeout, this, &seekf::Timer1_Timer);
    m_Timer1.start();
}

void seekf::Command1_Click() {
    m_Text1->setFocus();
    const QString text = m_Text1->text();
    // An empty text neither searches nor enters the history.
    if (text.isEmpty()) return;
    m_Text1->selectAll();
    // The text is remembered on every click, both for a new search and for a step of the walk.
    m_history.remember(text);
    // A walk over records that have changed since would show the wrong accounts: search anew.
    if (m_Command1->text() == kNext && !m_hits.isStale(m_state.RecordList.revision())) {
        showNext();
    } else {
        search();
    }
}

void seekf::search() {
    m_hits = search::findHits(m_state.RecordList, m_Text1->text(),
                              {m_Check1->isChecked(), m_Check2->isChecked()});
    m_Label1->setText(search::resultLine(m_hits.count()));
    QPalette palette = m_Label1->palette();
    // Red when nothing was found, green otherwise.
    palette.setColor(QPalette::WindowText, m_hits.isEmpty() ? kNotFoundColour : kFoundColour);
    m_Label1->setPalette(palette);
    m_Label1->show();
    if (m_hits.isEmpty()) return;
    m_showRecord(m_hits.current());
    // When the walk cannot go on, the button keeps "Найти", and the next click searches again.
    if (m_hits.canWalk()) m_Command1->setText(kNext.toString());
}

void seekf::showNext() {
    m_Text1->setFocus();
    m_Text1->selectAll();
    m_showRecord(m_hits.next());
}

void seekf::endWalk() {
    m_Label1->hide();
    m_Command1->setText(kSearch.toString());
}

void seekf::completeFromHistory(const QKeyEvent* key) {
    if (!search::keyInvitesCompletion(key->key(), key->modifiers())) return;
    const QString typed = m_Text1->text();
    const std::optional<QString> completed = m_history.completionFor(typed);
    if (!completed) return;
    m_Text1->setText(*completed);
    // The added part is selected, so typing on overwrites it.
    m_Text1->setSelection(int(typed.size()), int(completed->size() - typed.size()));
}

bool seekf::eventFilter(QObject* watched, QEvent* event) {
    // ShortcutOverride comes before the key press; accepting it keeps the main window's shortcut
    // from taking the key.
    if (event->type() == QEvent::ShortcutOverride && isCtrlF(static_cast<QKeyEvent*>(event))) {
        // Ctrl+F is also the main window's shortcut for opening this window; here it is the
        // button's key, so that shortcut must not take it first.
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The filter sits on every child, so Esc closes the window from any control.
        if (key->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        if (isCtrlF(key)) {
            Command1_Click();
            return true;
        }
    }
    // Completion runs on release, after the line edit has already taken the typed character.
    if (watched == m_Text1 && event->type() == QEvent::KeyRelease) {
        completeFromHistory(static_cast<QKeyEvent*>(event));
    }
    return QDialog::eventFilter(watched, event);
}

void seekf::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // On each activation the title and look are set again, so settings changed elsewhere meanwhile
    // show.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        setWindowTitle(QStringLiteral("Поиск - ") + storage::kProductName.toString());
        ApplyWindowLook(this, m_state.SettingsSlots);
    }
}

void seekf::paintEvent(QPaintEvent* event) {
    // The always-on-top setting is applied on every paint, so a change of it takes effect without
    // reopening the window.
    SetTopmost(this, m_state.SettingsSlots.flag(storage::Slot::AlwaysOnTop));
    QDialog::paintEvent(event);
}

void seekf::Timer1_Timer() {
    if (!m_otherWindowsOpen()) return;
    close();
    // After closing, the main window gets the focus back.
    if (QWidget* mainWindow = parentWidget()) {
        mainWindow->raise();
        mainWindow->activateWindow();
    }
}

}  // namespace vaultrix::ui
