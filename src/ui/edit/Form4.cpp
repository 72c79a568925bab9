/*
 * Builds the password generator dialog and runs its window-level behaviour. The constructor
 * creates three groups of controls: the top row (password field, copy, settings toggle, generate
 * button and progress strip), the template row and the hidden settings frame. It then installs the
 * window as event filter on every child and calls Form_Load, which fills the length box and the
 * template names. Keys reach handleKey before any control, and m_busy silences keys, commands and
 * closing while a list is written. Every close goes through done(), which stores the chosen
 * template, saves the base when templates are usable and keeps the shown password for SaveRet.
 */
#include "ui/edit/Form4.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QToolButton>

#include "generator/Gener.h"
#include "storage/GetSettings.h"
#include "ui/common/Icons.h"
#include "ui/common/IndexedName.h"
#include "ui/common/PictureButton.h"
#include "ui/common/SaveResultShown.h"
#include "ui/common/TypedNumberChoice.h"
#include "ui/common/WindowLook.h"
#include "ui/edit/GeneratorHelp.h"
#include "ui/edit/StrengthBar.h"
#include "ui/viewer/Form5.h"

namespace vaultrix::ui {

namespace {

// 4560 by 1500 twips with the settings closed, 2625 with them open.
constexpr int kWidth = 304;
// settingsOpen() tells the two states apart by comparing the window height with kOpenHeight, so
// the two heights must stay different.
constexpr int kClosedHeight = 100;
constexpr int kOpenHeight = 175;
// How far above the screen's bottom edge the settings push a window that would leave it.
constexpr int kBottomMargin = 27;

// Agrees with the count field's validator, which accepts at most four digits, so a list holds at
// most 9999 passwords.
constexpr int kMaxCountDigits = 4;

// The shrink loop stops once the size is no longer above this, so it can end below it by less than
// one step (5.2 becomes 4.7).
constexpr qreal kSmallestCaptionPoints = 5;
constexpr qreal kCaptionPointStep = 0.5;

// Creates a caption at a fixed place. If the text is wider than the place, the font shrinks in
// steps until the text fits or reaches the size floor.
QLabel* label(QWidget* parent, const QString& text, const QRect& place) {
    auto* shown = new QLabel(text, parent);
    shown->setGeometry(place);
    // The places are the design's; where the font runs wider, the caption is drawn smaller
    // rather than cut off.
    QFont font = shown->font();
    while (QFontMetrics(font).horizontalAdvance(text) > place.width() &&
           font.pointSizeF() > kSmallestCaptionPoints) {
        font.setPointSizeF(font.pointSizeF() - kCaptionPointStep);
    }
    shown->setFont(font);
    return shown;
}

// Makes a checkable push button that acts as an on/off setting. Turning autoDefault off keeps
// Enter going to the default generate button rather than to this toggle.
QPushButton* toggle(QWidget* parent, int index, const QString& text, const QString& tip,
                    const QRect& place) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(indexed("chkL", index));
    button->setCheckable(true);
    button->setAutoDefault(false);
    button->setToolTip(tip);
    button->setGeometry(place);
    return button;
}

// Makes an icon-only command button in the settings frame; like the toggles, it never takes the
// Enter key.
QPushButton* pictureCommand(QWidget* parent, int index, Picture shown, const QString& tip,
                            const QRect& place) {
    auto* button = new QPushButton(parent);
    button->setObjectName(indexed("Cmd", index));
    button->setIcon(picture(shown));
    button->setAutoDefault(false);
    button->setToolTip(tip);
    button->setGeometry(place);
    return button;
}

}  // namespace

// The controls must all exist before the filter loop so that each one gets the filter. Form_Load
// runs last because it uses the template box and the command buttons.
Form4::Form4(storage::AppState& state, platform::Platform& platform, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_state(state),
      m_platform(platform) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Генератор паролей"));
    createTopRow();
    createTemplateRow();
    createSettingsFrame();
    // The window sees every key before the control that has the focus.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
    Form_Load();
}

void Form4::createTopRow() {
    m_Res = new QLineEdit(this);
    m_Res->setObjectName(QStringLiteral("Res"));
    m_Res->setGeometry(6, 6, 196, 22);
    m_Res->setAlignment(Qt::AlignCenter);
    // The field holds no more characters than a generated password can have; the mask field uses
    // the same limit.
    m_Res->setMaxLength(generator::kMaxPasswordLength);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setBold(true);
    m_Res->setFont(fixed);

    m_Img0 = new PictureButton(QStringLiteral("Img(0)"), this);
    m_Img0->setGeometry(206, 8, 18, 18);
    m_Img0->setPicture(picture(Picture::Copy));
    m_Img0->setToolTip(QStringLiteral("Копировать сгенерированный пароль в буфер обмена (Ctrl+C)"));
    // Copying happens on release of the picture button; Ctrl+C reaches the same method through
    // handleKey.
    connect(m_Img0, &PictureButton::released, this, &Form4::copyPassword);

    m_Check2 = new QToolButton(this);
    m_Check2->setObjectName(QStringLiteral("Check2"));
    m_Check2->setCheckable(true);
    m_Check2->setGeometry(228, 6, 22, 22);
    m_Check2->setToolTip(QStringLiteral("Настройки генератора паролей"));
    // clicked fires after the button has flipped its checked state, so Check2_Click reads the new
    // state.
    connect(m_Check2, &QToolButton::clicked, this, &Form4::Check2_Click);

    m_Cmd[0] = new QPushButton(QStringLiteral("Вперед"), this);
    m_Cmd[0]->setObjectName(QStringLiteral("Cmd(0)"));
    m_Cmd[0]->setGeometry(254, 5, 46, 24);
    // The only default button: Enter in any line edit generates, because handleKey does not
    // consume Enter and no other button is autoDefault.
    m_Cmd[0]->setDefault(true);
    m_Cmd[0]->setToolTip(QStringLiteral("Генерировать пароль (Ctrl+G)"));
    connect(m_Cmd[0], &QPushButton::clicked, this, &Form4::Cmd0_Click);

    // The progress of a list being written: it widens as the passwords go out.
    m_Label7 = new QFrame(this);
    m_Label7->setObjectName(QStringLiteral("Label7"));
    m_Label7->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_Label7->setStyleSheet(QStringLiteral("background: palette(highlight)"));
    // Starts with zero width; GenerateToFile resets it to zero, shows it and widens it while the
    // list is written.
    m_Label7->setGeometry(6, 31, 0, 3);
    m_Label7->hide();
}

void Form4::createTemplateRow() {
    auto* templates = label(this, QStringLiteral("<u>Шаблоны:</u>"), QRect(6, 40, 56, 20));
    templates->setObjectName(QStringLiteral("Label1"));
    m_cmbName = new QComboBox(this);
    m_cmbName->setObjectName(QStringLiteral("cmbName"));
    m_cmbName->setGeometry(62, 38, 110, 22);
    // Fills made by code set m_filling, so only a choice by the user (or a selection made after
    // the flag is cleared) applies a template and generates.
    connect(m_cmbName, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling) cmbName_Click();
    });

    m_Label5 = label(this, QStringLiteral("<u>В файл:</u>"), QRect(180, 40, 48, 20));
    m_Label5->setObjectName(QStringLiteral("Label5"));
    m_Cmd[1] = new QPushButton(QStringLiteral("..."), this);
    m_Cmd[1]->setObjectName(QStringLiteral("Cmd(1)"));
    m_Cmd[1]->setGeometry(228, 38, 24, 22);
    m_Cmd[1]->setAutoDefault(false);
    m_Cmd[1]->setToolTip(QStringLiteral("Сохранить список паролей как... "));
    connect(m_Cmd[1], &QPushButton::clicked, this, &Form4::GenerateToFile);

    label(this, QStringLiteral("Кол-во:"), QRect(180, 66, 48, 20))
        ->setObjectName(QStringLiteral("Label6"));
    // The validator lets the field be empty or hold 0; GenerateToFile treats both as no count and
    // puts the focus back here.
    m_Text1 = new QLineEdit(QStringLiteral("100"), this);
    m_Text1->setObjectName(QStringLiteral("Text1"));
    m_Text1->setGeometry(228, 66, 40, 20);
    m_Text1->setMaxLength(kMaxCountDigits);
    m_Text1->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), m_Text1));
    m_Text1->setToolTip(QStringLiteral("Количество генерируемых паролей"));

    m_strength = new StrengthBar(this);
    m_strength->setGeometry(6, 66, 168, 20);
    // Every change of the password field, whether typed or generated, updates the strength bar.
    connect(m_Res, &QLineEdit::textChanged, m_strength, &StrengthBar::setPassword);
}

void Form4::createSettingsFrame() {
    // Lies between y 94 and 172, below the closed height of 100 and inside the open height of 175,
    // so it shows only when the window is tall.
    m_Frame1 = new QGroupBox(QStringLiteral("Настройки"), this);
    m_Frame1->setObjectName(QStringLiteral("Frame1"));
    m_Frame1->setGeometry(4, 94, 296, 78);
    m_Frame1->hide();

    m_chkL[1] = toggle(m_Frame1, 1, QStringLiteral("ABCD..."), QStringLiteral("Прописные"),
                       QRect(6, 16, 56, 20));
    m_chkL[2] = toggle(m_Frame1, 2, QStringLiteral("abcd..."), QStringLiteral("Строчные"),
                       QRect(64, 16, 56, 20));
    m_chkL[3] = toggle(m_Frame1, 3, QStringLiteral("1234..."), QStringLiteral("Цифры"),
                       QRect(122, 16, 56, 20));
    label(m_Frame1, QStringLiteral("Повторы"), QRect(184, 18, 50, 16))
        ->setObjectName(QStringLiteral("Label2(1)"));
    m_chkL[4] = toggle(m_Frame1, 4, QStringLiteral("Да"),
                       QStringLiteral("Присутствие повторяющихся символы в пароле (Да\\Нет)"),
                       QRect(234, 16, 36, 20));
    // Each of the four toggles refreshes the repeats caption, but the caption depends only on the
    // fourth toggle.
    for (int i = 1; i <= 4; ++i) {
        connect(m_chkL[i], &QPushButton::toggled, this, &Form4::refreshRepeatsCaption);
    }
    // Checked after the connections exist, so its toggled signal already runs
    // refreshRepeatsCaption.
    m_chkL[2]->setChecked(true);

    label(m_Frame1, QStringLiteral("Длина"), QRect(6, 40, 36, 16))
        ->setObjectName(QStringLiteral("Label2(0)"));
    m_cmbLen = new QComboBox(m_Frame1);
    m_cmbLen->setObjectName(QStringLiteral("cmbLen"));
    m_cmbLen->setGeometry(42, 38, 52, 20);
    m_cmbLen->setToolTip(QStringLiteral("Количество символов в генерируемом пароле"));
    new TypedNumberChoice(m_cmbLen);

    const std::array<QString, 3> captions = {
        QStringLiteral("Включить:"), QStringLiteral("Исключить:"), QStringLiteral("Маска:")};
    const std::array<QString, 3> tips = {
        QStringLiteral("Напечатайте символы которые будут включены в генерируемый пароль"),
        QStringLiteral("Напечатайте символы которые будут исключены из генерируемого пароля"),
        QStringLiteral("Генерировать по маске. Пример: 'RRR_rrr-555_****_Щщ'")};
    const std::array<QRect, 3> places = {QRect(158, 38, 60, 18), QRect(56, 58, 60, 18),
                                         QRect(158, 58, 60, 18)};
    // Each caption is 54 wide and ends 2 pixels left of its field. For the field at left 158,
    // moveRight(156) gives a caption spanning 103 to 156.
    for (int i = 0; i < 3; ++i) {
        QRect captionPlace = places[i];
        captionPlace.setWidth(54);
        captionPlace.moveRight(places[i].left() - 2);
        label(m_Frame1, captions[i], captionPlace)->setObjectName(indexed("Label3", i));
        m_txtL[i] = new QLineEdit(m_Frame1);
        m_txtL[i]->setObjectName(indexed("txtL", i));
        m_txtL[i]->setGeometry(places[i]);
        m_txtL[i]->setToolTip(tips[i]);
    }
    // A monospace font keeps mask positions lined up with the password characters they produce.
    m_txtL[2]->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_txtL[2]->setMaxLength(generator::kMaxPasswordLength);
    connect(m_txtL[2], &QLineEdit::textChanged, this, &Form4::txtL2_Change);

    m_Cmd[2] =
        pictureCommand(m_Frame1, 2, Picture::Edit, QStringLiteral("Сохранить изменения (Ctrl+S)"),
                       QRect(222, 38, 22, 20));
    m_Cmd[3] = pictureCommand(m_Frame1, 3, Picture::Add, QStringLiteral("Сохранить шаблон как..."),
                              QRect(246, 38, 22, 20));
    m_Cmd[4] = pictureCommand(m_Frame1, 4, Picture::Delete, QStringLiteral("Удалить шаблон"),
                              QRect(270, 38, 22, 20));
    connect(m_Cmd[2], &QPushButton::clicked, this, &Form4::Cmd2_Click);
    connect(m_Cmd[3], &QPushButton::clicked, this, &Form4::Cmd3_Click);
    connect(m_Cmd[4], &QPushButton::clicked, this, &Form4::Cmd4_Click);
}

void Form4::Form_Load() {
    // An empty verifier slot means no base has been read, which makes the window stand-alone.
    m_standAlone = m_state.SettingsSlots.value(storage::Slot::PasswordVerifier).isEmpty();
    MakeComboFlat(m_cmbName);
    // The window always starts with the settings closed and the down arrow shown.
    setFixedSize(kWidth, kClosedHeight);
    m_Check2->setIcon(picture(Picture::Down));
    // Lengths are added in order from 1, so the index is always the length minus one: index 6 is
    // length 7.
    for (int length = 1; length <= generator::kMaxPasswordLength; ++length) {
        m_cmbLen->addItem(QString::number(length));
    }
    // Stand-alone, the window uses default settings and one fixed name, so Cmd0_Click's empty-box
    // check passes. Setting m_filling keeps the add from running cmbName_Click.
    if (m_standAlone) {
        m_cmbLen->setCurrentIndex(6);
        m_chkL[1]->setChecked(true);
        m_chkL[2]->setChecked(true);
        m_filling = true;
        m_cmbName->addItem(QStringLiteral("Слабый"));
        m_filling = false;
    } else {
        fillTemplateNames();
    }
    // Without a verified master password (or stand-alone), templates can be neither chosen nor
    // edited, saved or deleted.
    if (!templatesUsable()) {
        for (int i = 2; i <= 4; ++i) m_Cmd[i]->setEnabled(false);
        m_cmbName->setEnabled(false);
    }
}

void Form4::Form_Activate() {
    // The window look is applied again on every activation, not just the first.
    ApplyWindowLook(this, m_state.SettingsSlots);
    // Only the first activation asks for a first template: closing its message activates the
    // window again.
    if (m_activated || !templatesUsable()) return;
    m_activated = true;
    // m_activated is already set, so a base with templates never reaches the prompt below on later
    // activations.
    if (!m_state.SettingsSlots.value(storage::Slot::GeneratorTemplates).isEmpty()) return;
    m_cmbLen->setCurrentIndex(6);
    m_chkL[1]->setChecked(true);
    m_chkL[2]->setChecked(true);
    showMessage(QStringLiteral("Необходимо создать и сохранить новый шаблон!"), QString(),
                platform::MessageIcon::Information, true);
    // setChecked does not emit clicked, so Check2_Click is called directly to open the frame.
    if (!settingsOpen()) {
        m_Check2->setChecked(true);
        Check2_Click();
    }
}

bool Form4::templatesUsable() const {
    // Templates need both a read base and a master password check that answers Right.
    return !m_standAlone && storage::CheckMasterPassword(m_state) == storage::PasswordCheck::Right;
}

bool Form4::settingsOpen() const { return height() == kOpenHeight; }

void Form4::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Only gaining activation runs Form_Activate; losing it does nothing here.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
}

void Form4::paintEvent(QPaintEvent* event) {
    // Topmost state is reapplied on each paint, so a change to the setting shows without reopening
    // the window.
    SetTopmost(this, m_state.SettingsSlots.flag(storage::Slot::AlwaysOnTop));
    QDialog::paintEvent(event);
}

bool Form4::eventFilter(QObject* watched, QEvent* event) {
    // Keys are tried first. A double-click on the mask field clears it and is consumed, so the
    // field does not select a word.
    if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent*>(event))) {
        return true;
    }
    if (watched == m_txtL[2] && event->type() == QEvent::MouseButtonDblClick) {
        m_txtL[2]->clear();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool Form4::handleKey(const QKeyEvent* key) {
    // While busy, every key is swallowed, Escape included, so the window cannot be closed or given
    // commands.
    if (m_busy) return true;
    // Only Shift, Ctrl and Alt count. ctrl is true for Ctrl alone, so Ctrl+Shift+G does not
    // generate.
    const Qt::KeyboardModifiers held =
        key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool ctrl = held == Qt::ControlModifier;
    switch (key->key()) {
        // reject() ends in done(), the same path as every other close.
        case Qt::Key_Escape:
            reject();
            return true;
        case Qt::Key_F1:
            showHelp();
            return true;
        case Qt::Key_G:
            if (ctrl) Cmd0_Click();
            // Without Ctrl the key is not consumed, so a plain G or C is still typed into the
            // focused field.
            return ctrl;
        case Qt::Key_C:
            if (ctrl) copyPassword();
            return ctrl;
        case Qt::Key_S:
            if (ctrl) Cmd2_Click();
            return ctrl;
        default:
            return false;
    }
}

void Form4::Check2_Click() {
    const bool open = m_Check2->isChecked();
    setFixedSize(kWidth, open ? kOpenHeight : kClosedHeight);
    m_Frame1->setVisible(open);
    m_Check2->setIcon(picture(open ? Picture::Up : Picture::Down));
    const QScreen* screen = this->screen();
    if (!screen) return;
    const int screenHeight = screen->geometry().height();
    // Only the bottom is checked. For example, on a screen 900 high, a 200-high frame is moved to
    // y = 900 − 200 − 27 = 673, keeping x.
    if (frameGeometry().bottom() > screenHeight) {
        move(x(), screenHeight - frameGeometry().height() - kBottomMargin);
    }
}

void Form4::refreshRepeatsCaption() {
    // Checked means no repeats (windowSettings sends "1" as noRepeats), so the caption reads
    // "Нет"; unchecked reads "Да".
    m_chkL[4]->setText(m_chkL[4]->isChecked() ? QStringLiteral("Нет") : QStringLiteral("Да"));
}

void Form4::txtL2_Change() {
    // A mask decides every position itself; only the exclusions still apply to it.
    const bool noMask = m_txtL[2]->text().isEmpty();
    // A non-empty mask clears the repeats toggle, then disables all four toggles, the length and
    // the include field. The exclude field stays usable.
    if (!noMask) m_chkL[4]->setChecked(false);
    for (int i = 1; i <= 4; ++i) m_chkL[i]->setEnabled(noMask);
    m_cmbLen->setEnabled(noMask);
    m_txtL[0]->setEnabled(noMask);
}

void Form4::copyPassword() {
    // Passes the password marked as secret text to the platform clipboard.
    m_platform.clipboard->setText(m_Res->text(), platform::ClipboardText::Secret);
}

void Form4::showHelp() {
    showtext(m_state, m_platform, this, generatorHelpText(), kGeneratorHelpCaption.toString(),
             false, false);
}

void Form4::showMessage(const QString& text, const QString& title, platform::MessageIcon icon,
                        bool systemModal) {
    // An empty title leaves the request's own default title.
    platform::MessageRequest request;
    request.text = text;
    if (!title.isEmpty()) request.title = title;
    request.icon = icon;
    request.systemModal = systemModal;
    request.owner = this;
    m_platform.dialogs->message(request);
}

platform::MessageAnswer Form4::ask(const QString& text, const QString& title) {
    platform::MessageRequest request;
    request.text = text;
    request.title = title;
    request.icon = platform::MessageIcon::Question;
    request.buttons = platform::MessageButtons::OkCancel;
    request.systemModal = true;
    request.owner = this;
    return m_platform.dialogs->message(request);
}

QString Form4::SaveRet() {
    // exec() blocks until done() has run, so m_result is already set when it is returned.
    exec();
    return m_result;
}

void Form4::done(int result) {
    // Refusing here is what keeps the window open while a list is being written.
    if (m_busy) return;
    // Undoes MakeComboFlat from Form_Load before the window closes.
    RemoveComboFlat(m_cmbName);
    // Stand-alone, there is no base to remember anything in.
    if (templatesUsable()) {
        generator::setCurrentTemplateIndex(m_state.SettingsSlots, m_cmbName->currentIndex());
        showSaveResult(storage::SaveBase(m_state, true), *m_platform.dialogs, this);
    }
    // The password is kept whether the window was accepted or rejected, so Escape also returns the
    // shown password.
    m_result = m_Res->text();
    QDialog::done(result);
}

}  // namespace vaultrix::ui
