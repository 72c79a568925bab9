/*
 * Builds the account editor and stores its result. The constructor lays out the title and value
 * rows, the buttons and the generator menu, then filters every child's events through the window.
 * addakk and editakk fill the fields, remember the shown account and run the window modally. While
 * it runs, OK, "Еще" or their keys call doAddakk or doeditakk. These collect the fields through
 * entry(), check the name in the section, write into the record list, mark the records changed and
 * signal the main window. A refused name keeps the window open with what was typed.
 */
#include "ui/edit/Form3.h"

#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "storage/StorableText.h"
#include "ui/common/Icons.h"
#include "ui/common/PictureButton.h"
#include "ui/common/TypingLimitedEdit.h"
#include "ui/edit/StrengthBar.h"

namespace vaultrix::ui {

namespace {

// Typing limits for the titles and for the single-line values; the comment box gets no limit here.
constexpr int kTitleTypingLimit = 256;
constexpr int kValueTypingLimit = 1024;
using storage::Field;
constexpr int kImageSize = 20;

// Builds object names in indexed form, e.g. indexed("Text4", 2) gives "Text4(2)".
QString indexed(const char* name, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// The default title of one field: sub-field number `field` of the default-titles setting.
QString defaultTitle(const storage::SettingsSlots& settings, int field) {
    return settings.subField(storage::Slot::DefaultTitles, field);
}

}  // namespace

Form3::Form3(storage::AppState& state, platform::Platform& platform, QWidget* owner)
    : EditorDialog(state, platform, owner) {
    // createFields must run first: it creates the window's vertical layout, which the cast below
    // needs in order to append the button row.
    createFields();
    createButtons();
    createMenu();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_CmdOK);
    buttons->addWidget(m_CmdMore);
    buttons->addWidget(m_CmdCancel);
    static_cast<QVBoxLayout*>(layout())->addLayout(buttons);

    // The window sees every key before the control that has the focus.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
    // The comment's mouse and drag events arrive at its viewport, so the filter must watch the
    // viewport for double-clicks and drops.
    m_comment->viewport()->installEventFilter(this);
}

void Form3::createFields() {
    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Each title sits on an even grid row with its value just below, e.g. field 2 has its title on
    // row 4 and its value on row 5.
    for (int k = 0; k < storage::kTitledFieldCount; ++k) {
        auto* title =
            new TypingLimitedEdit(defaultTitle(m_state.SettingsSlots, k), kTitleTypingLimit, this);
        title->setObjectName(indexed("Text4", k));
        title->setFrame(false);
        title->setAlignment(Qt::AlignCenter);
        m_Text4[k] = title;
        grid->addWidget(title, 2 * k, 0);
    }
    // Only the fields before the comment get single-line edits; the comment gets the multi-line
    // box created below.
    for (int k = 0; k < titleIndex(Field::Comment); ++k) {
        auto* value = new TypingLimitedEdit(QString(), kValueTypingLimit, this);
        value->setObjectName(indexed("Text1", k));
        value->setFont(fixed);
        value->setMinimumWidth(320);
        m_Text1[k] = value;
        if (k == titleIndex(Field::Password)) {
            // The password's strength right under it, following what is typed.
            auto* box = new QVBoxLayout;
            box->setSpacing(1);
            box->addWidget(value);
            m_strength = new StrengthBar(this);
            m_strength->setFixedHeight(14);
            // The bar is tied to textChanged, so it follows every change of the password's text.
            connect(value, &QLineEdit::textChanged, m_strength, &StrengthBar::setPassword);
            box->addWidget(m_strength);
            grid->addLayout(box, 2 * k + 1, 0);
        } else {
            grid->addWidget(value, 2 * k + 1, 0);
        }
        // Field 0, the name, gets no generate image, so m_Image3[0] stays null and every menu
        // target is a single-line field from 1 up.
        if (k == 0) continue;
        auto* image = new PictureButton(indexed("Image3", k), this);
        image->setFixedSize(kImageSize, kImageSize);
        image->setPicture(picture(Picture::Generator));
        image->setToolTip(QStringLiteral("Генерировать пароль/логин (Ctrl+G)"));
        // Each image captures its field index. A left click fills that field at once; a right
        // click opens the menu aimed at it.
        connect(image, &PictureButton::released, this, [this, k] { Image3_Click(k); });
        connect(image, &PictureButton::rightReleased, this,
                [this, k](QPoint position) { Image3_RightClick(k, position); });
        m_Image3[k] = image;
        grid->addWidget(image, 2 * k + 1, 1);
    }
    m_comment = new QPlainTextEdit(this);
    m_comment->setObjectName(indexed("Text1", titleIndex(Field::Comment)));
    m_comment->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_comment->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_comment->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_comment->setToolTip(QStringLiteral("Двойной клик для вызова окна редактирования"));
    m_comment->setFixedHeight(90);
    // The comment spans both columns, the image column included.
    grid->addWidget(m_comment, 2 * titleIndex(Field::Comment) + 1, 0, 1, 2);

    // Dropped files become links or, on the comment, an embedded file.
    for (TypingLimitedEdit* value : m_Text1) value->setAcceptDrops(true);
    m_comment->setAcceptDrops(true);
}

void Form3::createButtons() {
    auto button = [this](const char* name, const QString& text, const QString& tip) {
        auto* created = new QPushButton(text, this);
        created->setObjectName(QLatin1String(name));
        created->setToolTip(tip);
        // Enter belongs to the fields: it moves to the next one.
        created->setAutoDefault(false);
        return created;
    };
    m_CmdOK =
        button("CmdOK", QStringLiteral("OK"), QStringLiteral("Выйти с сохранением (Shift+Enter)"));
    m_CmdMore = button("CmdMore", QStringLiteral("Еще"),
                       QStringLiteral("Создать следующий аккаунт (Ctrl+Enter)"));
    m_CmdCancel =
        button("CmdCancel", QStringLiteral("Отмена"), QStringLiteral("Выйти без сохранения (Esc)"));
    connect(m_CmdOK, &QPushButton::clicked, this, &Form3::CmdOK_Click);
    connect(m_CmdMore, &QPushButton::clicked, this, &Form3::CmdMore_Click);
    connect(m_CmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void Form3::addakk(const ShownAccount& shown, bool shiftHeld) {
    m_shown = shown;
    // With Shift, the current account is copied and only its name is cleared. Without Shift, every
    // value is emptied and the titles go back to the defaults. m_shown keeps the section and
    // record for the store step.
    if (shiftHeld) {
        fill(shown);
        m_Text1[0]->clear();
    } else {
        clearForNext(false);
    }
    runModal(Mode::Add, QStringLiteral("Добавление аккаунта"));
}

void Form3::editakk(const ShownAccount& shown) {
    m_shown = shown;
    fill(shown);
    runModal(Mode::Edit, QStringLiteral("Редактирование аккаунта"));
}

void Form3::runModal(Mode mode, const QString& caption) {
    m_mode = mode;
    setWindowTitle(caption);
    // "Еще" is offered only when adding; editing has no next account.
    m_CmdMore->setVisible(mode == Mode::Add);
    m_Text1[0]->setFocus();
    // exec blocks until the window is accepted or rejected; storing happens inside it, from the
    // buttons and keys.
    exec();
}

void Form3::fill(const ShownAccount& shown) {
    for (int k = 0; k < storage::kTitledFieldCount; ++k) {
        // fill goes through setFieldText, so the comment's source and its shown form are both
        // recorded for entry().
        m_Text4[k]->setStoredText(shown.titles[k]);
        setFieldText(k, shown.values[k]);
    }
}

void Form3::clearForNext(bool keepAllButName) {
    m_Text1[0]->clear();
    // With keepAllButName, only the name is cleared; the values and titles stay for the next
    // similar account.
    if (keepAllButName) return;
    for (int k = 0; k < storage::kTitledFieldCount; ++k) {
        setFieldText(k, QString());
        m_Text4[k]->setStoredText(defaultTitle(m_state.SettingsSlots, k));
    }
}

storage::AccountEntry Form3::entry() const {
    storage::AccountEntry entry;
    for (int k = 0; k < storage::kTitledFieldCount; ++k) {
        // Every value and title passes through storableText; the comment's value is overwritten
        // just below.
        entry.values[k] = storage::storableText(fieldText(k));
        entry.titles[k] = storage::storableText(m_Text4[k]->text());
    }
    // The box ends lines with LF alone: a comment left as it was shown keeps its own line ends,
    // so an edit that changes nothing stores the record byte for byte.
    const QString comment = m_comment->toPlainText();
    // The comparison is with the box's own rendering, not with the source. A comment whose line
    // ends the box altered, but which the user never touched, still counts as unchanged.
    entry.values[titleIndex(Field::Comment)] =
        comment == m_commentAsShown ? m_commentSource : storage::storableComment(comment);
    return entry;
}

bool Form3::nameRefused(storage::NameCheck check) {
    // Only an existing name brings a message; any other non-Ok result is refused silently.
    if (check == storage::NameCheck::Exists) {
        showMessage(storage::kAlreadyExists.toString(), platform::MessageIcon::Information);
    }
    return check != storage::NameCheck::Ok;
}

bool Form3::doAddakk(bool more) {
    const storage::AccountEntry account = entry();
    const QString& name = account.values[titleIndex(Field::AccountName)];
    // A refused name returns before anything is written, so the window stays open with the typed
    // text.
    if (nameRefused(m_state.RecordList.checkAccountName(m_shown.section, name))) return false;
    m_state.RecordList.addAccount(m_shown.section, account,
                                  m_state.SettingsSlots.value(storage::Slot::DefaultTitles));
    storage::markChanged(m_state, storage::Change::Records);
    emit accountAdded(name);
    // With `more`, the window stays open; CmdMore_Click then clears the fields for the next
    // account.
    if (!more) accept();
    return true;
}

bool Form3::doeditakk() {
    const storage::AccountEntry account = entry();
    const QString& name = account.values[titleIndex(Field::AccountName)];
    if (nameRefused(
            m_state.RecordList.checkAccountName(m_shown.section, name, m_shown.listedName))) {
        return false;
    }
    // If the record list refuses the edit, nothing is marked changed, no signal goes out and the
    // window stays open.
    if (!m_state.RecordList.editAccount(
            m_shown.record, account, m_state.SettingsSlots.value(storage::Slot::DefaultTitles))) {
        return false;
    }
    storage::markChanged(m_state, storage::Change::Records);
    emit accountEdited(name);
    accept();
    return true;
}

void Form3::CmdOK_Click() {
    if (m_mode == Mode::Add) {
        // The result is not needed here: a refusal simply leaves the window open.
        doAddakk(false);
    } else {
        doeditakk();
    }
}

void Form3::CmdMore_Click() {
    if (m_mode != Mode::Add) return;
    // Shift keeps everything but the name, for a run of similar accounts.
    const bool keep = m_inputModifiers.testFlag(Qt::ShiftModifier);
    // If storing fails, nothing is cleared and the fields stay as typed.
    if (!doAddakk(true)) return;
    clearForNext(keep);
    m_Text1[0]->setFocus();
}

}  // namespace vaultrix::ui
