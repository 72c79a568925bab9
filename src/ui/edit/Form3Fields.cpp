/*
 * Handles the account editor's input beyond plain typing. Every child's events pass through
 * eventFilter. It records the held modifiers, turns Enter variants into moving on, OK or "Еще",
 * opens the comment editor on a double-click and routes drags to handleDrop. The generate images
 * fill their field directly or, on a right click, open a menu of templates, the generator window
 * and link choices, all aimed at m_menuField. All field writes go through setFieldText, which
 * keeps the comment's source in step with the box.
 */
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "generator/Gener.h"
#include "generator/GeneratorTemplate.h"
#include "platform/opfldr.h"
#include "ui/common/PictureButton.h"
#include "ui/common/TypingLimitedEdit.h"
#include "ui/common/opfile.h"
#include "ui/edit/AttachedFiles.h"
#include "ui/edit/Form3.h"
#include "ui/edit/Form4.h"
#include "ui/viewer/Form5.h"

namespace vaultrix::ui {

namespace {

using storage::Field;

// ModalTmr: how long after the pop-up menu's command the generator window opens.
constexpr int kModalDelayMs = 100;

// Generator errors stay errors; any other generator icon becomes a warning.
platform::MessageIcon messageIcon(generator::MessageIcon icon) {
    return icon == generator::MessageIcon::Error ? platform::MessageIcon::Error
                                                 : platform::MessageIcon::Warning;
}

}  // namespace

void Form3::createMenu() {
    m_men = new QMenu(this);
    m_men->setObjectName(QStringLiteral("men"));
    m_mShabl = m_men->addMenu(QStringLiteral("Шаблон"));
    m_mShabl->setObjectName(QStringLiteral("mShabl"));
    m_mShabl->menuAction()->setObjectName(QStringLiteral("mShabl"));
    m_opgen = m_men->addAction(QStringLiteral("Открыть генератор"));
    m_opgen->setObjectName(QStringLiteral("opgen"));
    // The generator opens once the pop-up menu has closed, so its modal loop does not run
    // inside the menu's.
    connect(m_opgen, &QAction::triggered, this,
            [this] { QTimer::singleShot(kModalDelayMs, this, &Form3::opgen_Click); });
    QMenu* link = m_men->addMenu(QStringLiteral("Добавить ссылку"));
    link->setObjectName(QStringLiteral("sslink"));
    QAction* file = link->addAction(QStringLiteral("Файл"));
    file->setObjectName(QStringLiteral("ssfile"));
    connect(file, &QAction::triggered, this, &Form3::ssfile_Click);
    QAction* folder = link->addAction(QStringLiteral("Папка"));
    folder->setObjectName(QStringLiteral("sspapka"));
    connect(folder, &QAction::triggered, this, &Form3::sspapka_Click);
}

QString Form3::fieldText(int field) const {
    // The comment's index reads the multi-line box; every other index reads a line edit.
    return field == titleIndex(Field::Comment) ? m_comment->toPlainText() : m_Text1[field]->text();
}

void Form3::setFieldText(int field, const QString& text) {
    if (field == titleIndex(Field::Comment)) {
        m_comment->setPlainText(text);
        // Both the given text and the box's own form of it are kept. This lets entry() recognise
        // an untouched comment and store the source unchanged.
        m_commentSource = text;
        m_commentAsShown = m_comment->toPlainText();
    } else {
        m_Text1[field]->setStoredText(text);
    }
}

void Form3::showFailures(const QList<generator::UserMessage>& failures) {
    for (const generator::UserMessage& failure : failures) {
        showMessage(failure.text, messageIcon(failure.icon), failure.title);
    }
}

bool Form3::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
            // Modifiers are recorded on key press and release and on mouse press and release,
            // before any handling. So CmdMore_Click sees the keys that were held at the click.
            m_inputModifiers = static_cast<QKeyEvent*>(event)->modifiers();
            if (handleKey(watched, static_cast<QKeyEvent*>(event))) return true;
            break;
        case QEvent::KeyRelease:
            m_inputModifiers = static_cast<QKeyEvent*>(event)->modifiers();
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            m_inputModifiers = static_cast<QMouseEvent*>(event)->modifiers();
            break;
        case QEvent::MouseButtonDblClick:
            // A double-click on the comment is swallowed and opens the larger editor instead of
            // selecting a word.
            if (watched == m_comment->viewport()) {
                Text1_DblClick();
                return true;
            }
            break;
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            // The drag goes to handleDrop for whichever field's widget it is over; for the
            // comment, that widget is its viewport.
            for (int k = 0; k < storage::kTitledFieldCount; ++k) {
                QObject* target =
                    k == titleIndex(Field::Comment) ? m_comment->viewport() : m_Text1[k];
                if (watched == target) return handleDrop(k, event);
            }
            break;
        default:
            break;
    }
    return QDialog::eventFilter(watched, event);
}

bool Form3::handleKey(QObject* watched, const QKeyEvent* key) {
    // Any key other than Return and Enter passes on unhandled.
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    const Qt::KeyboardModifiers held =
        key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (held == Qt::ShiftModifier) {
        CmdOK_Click();
        return true;
    }
    if (held == Qt::ControlModifier) {
        // Without "Еще" (editing) the key does nothing at all.
        if (m_mode == Mode::Add) CmdMore_Click();
        return true;
    }
    // Alt, or any mix of modifiers, is left to the control.
    if (held != Qt::NoModifier) return false;
    for (int k = 0; k < titleIndex(Field::Comment); ++k) {
        if (watched != m_Text1[k]) continue;
        // Plain Enter moves to the next value field; from the last single-line field it moves to
        // the comment.
        if (k + 1 < titleIndex(Field::Comment)) {
            m_Text1[k + 1]->setFocus();
        } else {
            m_comment->setFocus();
        }
        return true;
    }
    // Enter in the comment starts a new line; on a button it does nothing.
    return watched != m_comment && qobject_cast<QPushButton*>(watched) != nullptr;
}

void Form3::Image3_Click(int field) {
    const generator::GenerationResult result =
        generator::GeneratePassword({}, m_state.SettingsSlots);
    showFailures(result.failures);
    // An empty result leaves the field as it was, unlike a template chosen from the menu.
    if (!result.password.isEmpty()) setFieldText(field, result.password);
}

void Form3::Image3_RightClick(int field, QPoint globalPosition) {
    m_menuField = field;
    // Templates may have been added or deleted in the generator window meanwhile.
    m_mShabl->clear();
    const QList<generator::GeneratorTemplate> templates =
        generator::readTemplates(m_state.SettingsSlots);
    // Each action carries only its index; mShabl_Click reads the template again by that index when
    // it is chosen.
    for (qsizetype k = 0; k < templates.size(); ++k) {
        QAction* entry = m_mShabl->addAction(templates[k].name);
        entry->setObjectName(QStringLiteral("mShabl(%1)").arg(k));
        connect(entry, &QAction::triggered, this, [this, k] { mShabl_Click(k); });
    }
    // With no templates, the submenu is hidden rather than shown empty.
    m_mShabl->menuAction()->setVisible(!templates.isEmpty());
    // popup does not block; m_menuField, set above, tells whichever command is chosen which field
    // to fill.
    m_men->popup(globalPosition);
}

void Form3::mShabl_Click(qsizetype templateIndex) {
    const std::optional<generator::GeneratorTemplate> chosen =
        generator::readTemplate(m_state.SettingsSlots, templateIndex);
    // A template that no longer exists at that index does nothing.
    if (!chosen) return;
    const generator::GenerationResult result =
        generator::GeneratePassword(chosen->settings, m_state.SettingsSlots);
    showFailures(result.failures);
    // A template chosen by name replaces the field even with nothing.
    setFieldText(m_menuField, result.password);
}

void Form3::opgen_Click() {
    Form4 generator(m_state, m_platform, this);
    // Whatever the generator showed last replaces the field, also nothing.
    setFieldText(m_menuField, generator.SaveRet());
    if (m_menuField == titleIndex(Field::Comment)) {
        m_comment->setFocus();
    } else {
        m_Text1[m_menuField]->setFocus();
    }
}

void Form3::putLink(int field, const QString& path, const QString& title) {
    setFieldText(field, path);
    // A plain file brings no title, so the field keeps its own title.
    if (!title.isEmpty()) m_Text4[field]->setStoredText(title);
}

void Form3::ssfile_Click() {
    const QString chosen = ui::ShowOpenDialog(*m_platform.dialogs, m_state, this,
                                              {{QStringLiteral("Все"), QStringLiteral("*.*")}},
                                              QString(), QStringLiteral("Добавить ссылку на файл"));
    if (chosen.isEmpty()) return;
    const LinkedFile link = resolveLink(chosen);
    if (!link.ok()) {
        showMessage(kCannotDoPrefix.toString() + link.error, platform::MessageIcon::Error);
        return;
    }
    putLink(m_menuField, link.path, link.title);
    // m_menuField always indexes a line edit here, because only fields 1 and up have a generate
    // image.
    m_Text1[m_menuField]->setFocus();
}

void Form3::sspapka_Click() {
    const QString folder = platform::BrowseForFolder(*m_platform.dialogs, this);
    // A blank answer counts as a cancel, but a non-blank folder is stored untrimmed.
    if (folder.trimmed().isEmpty()) return;
    setFieldText(m_menuField, folder);
    m_Text1[m_menuField]->setFocus();
}

bool Form3::handleDrop(int field, QEvent* event) {
    auto* drop = static_cast<QDropEvent*>(event);
    // Only dropped files are ours; dropped text goes into the field as usual.
    if (!drop->mimeData()->hasUrls()) return false;
    // Drag enter and drag move are only accepted, which lets the drop happen; the work is done on
    // Drop.
    if (event->type() != QEvent::Drop) {
        drop->acceptProposedAction();
        return true;
    }
    drop->acceptProposedAction();
    const LinkedFile link = firstDroppedFile(*drop->mimeData());
    if (!link.ok()) {
        showMessage(kCannotDoPrefix.toString() + link.error, platform::MessageIcon::Error);
        // A refused drop still returns true, so the field does not insert the URL as text.
        return true;
    }
    if (field != titleIndex(Field::Comment)) {
        putLink(field, link.path, link.title);
        return true;
    }
    // On the comment, the file is embedded whole rather than linked. Its text and title go in
    // through putLink, so the comment's title changes too.
    const EmbeddedFile embedded = embedFile(link.path);
    if (!embedded.ok) {
        showMessage(kEmbeddedFileRefused.toString(), platform::MessageIcon::Information);
        return true;
    }
    putLink(titleIndex(Field::Comment), embedded.comment, embedded.title);
    return true;
}

void Form3::Text1_DblClick() {
    // The caption joins section, name and comment title with backslashes, e.g. section Mail, name
    // box and title Note give "Редактирование: Mail\box\Note".
    const QString caption = QStringLiteral("Редактирование: ") + m_shown.section + u'\\' +
                            m_Text1[0]->text() + u'\\' +
                            m_Text4[titleIndex(Field::Comment)]->text();
    // setPlainText is used directly, not setFieldText, so the recorded source stays. If the text
    // changed, entry() sees the difference and stores the new text through storableComment.
    m_comment->setPlainText(
        showtext(m_state, m_platform, this, m_comment->toPlainText(), caption, true, false));
}

}  // namespace vaultrix::ui
