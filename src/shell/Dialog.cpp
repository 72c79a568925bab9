#include "shell/Dialog.h"

#include <QComboBox>
#include <QDropEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

#include "platform/ShellLink.h"
#include "shell/AttemptActions.h"
#include "shell/BaseList.h"
#include "shell/KeyboardIndicators.h"
#include "shell/OpenFailure.h"
#include "storage/AppFolder.h"
#include "storage/AttemptLog.h"
#include "storage/DefaultSettings.h"
#include "storage/NewBase.h"
#include "storage/OpenBase.h"
#include "storage/ProductInfo.h"
#include "ui/common/FileFilters.h"
#include "ui/common/Icons.h"
#include "ui/common/PictureButton.h"
#include "ui/common/WindowLook.h"
#include "ui/common/opfile.h"

namespace vaultrix::shell {

namespace {

constexpr int kMaxPasswordLength = 999;

const QString kCaption = storage::kProductName.toString();
const QString kShowText = QStringLiteral("Показать");
const QString kHideText = QStringLiteral("Спрятать");
const QString kHintTitle = QStringLiteral("Подсказка для пароля");
const QString kNewBaseTitle = QStringLiteral("Создать новую базу");
const QString kDropFailure = QStringLiteral("Невозможно выполнить (Dialog: drag'n'drop) , ");

const QColor kHintColour{0, 0, 192};
const QColor kHotHintColour{0, 0, 255};

QLabel* indicatorLabel(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    label->setMargin(2);
    return label;
}

void paintLabel(QLabel* label, const QColor& background, const QColor& text) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    label->setPalette(palette);
}

QPushButton* button(const QString& name, const QString& text, QWidget* parent) {
    auto* result = new QPushButton(text, parent);
    result->setObjectName(name);
    return result;
}

}  // namespace

Dialog::Dialog(storage::AppState& state, ui::RunState& run, platform::Platform& platform,
               ui::AppControl& control, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_state(state),
      m_run(run),
      m_platform(platform),
      m_control(control),
      m_programName(storage::programFileName()) {
    setWindowTitle(kCaption);
    buildControls();
    watchChildEvents();

    // Set before the window is first shown, so that showing it needs no second native window.
    ui::SetTopmost(this, true);

    setWindowIcon(ui::picture(ui::Picture::Program));
    ui::MakeComboFlat(m_Combo1);
    chl();
    FillBaseList();
    centreOnScreen();
}

void Dialog::centreOnScreen() {
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

void Dialog::buildControls() {
    auto* baseCaption = new QLabel(QStringLiteral("База:"), this);
    baseCaption->setObjectName(QStringLiteral("Label1(0)"));
    m_Combo1 = new QComboBox(this);
    m_Combo1->setObjectName(QStringLiteral("Combo1"));
    m_Combo1->setEditable(false);
    m_Combo1->setMinimumContentsLength(24);
    m_Combo1->setAcceptDrops(true);
    m_CmdBasa = button(QStringLiteral("CmdBasa"), QStringLiteral("..."), this);
    showTip(m_CmdBasa, QStringLiteral("Выбрать/Открыть"));
    m_Pn = new ui::PictureButton(QStringLiteral("Pn"), this);
    m_Pn->setPicture(ui::picture(ui::Picture::NewBase));
    showTip(m_Pn, kNewBaseTitle);

    auto* passwordCaption = new QLabel(QStringLiteral("Пароль:"), this);
    passwordCaption->setObjectName(QStringLiteral("Label1(1)"));
    m_Text1 = new QLineEdit(this);
    m_Text1->setObjectName(QStringLiteral("Text1"));
    m_Text1->setMaxLength(kMaxPasswordLength);
    m_Text1->setEchoMode(QLineEdit::Password);
    m_Text1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_Check1 = button(QStringLiteral("Check1"), kShowText, this);
    m_Check1->setCheckable(true);
    m_Check1->setAutoDefault(false);
    showTip(m_Check1, QStringLiteral("Показать / спрятать набираемые символы"));

    m_Label2 = indicatorLabel(QStringLiteral("Label2"), QStringLiteral("EN"), this);
    showTip(m_Label2, QStringLiteral("Раскладка клавиатуры"));
    m_Label6 = indicatorLabel(QStringLiteral("Label6"), QStringLiteral("CL"), this);
    showTip(m_Label6, QStringLiteral("Caps Lock"));
    m_Label7 = indicatorLabel(QStringLiteral("Label7"), QStringLiteral("NL"), this);
    showTip(m_Label7, QStringLiteral("Num Lock"));

    m_lblPodskazka = new QLabel(QStringLiteral("?"), this);
    m_lblPodskazka->setObjectName(QStringLiteral("lblPodskazka"));
    QFont hintFont = m_lblPodskazka->font();
    hintFont.setBold(true);
    hintFont.setPointSizeF(hintFont.pointSizeF() * 2);
    m_lblPodskazka->setFont(hintFont);
    showTip(m_lblPodskazka, kHintTitle);
    setHintHot(false);
    m_lblPodskazka->hide();

    m_Command2 = button(QStringLiteral("Command2"), QStringLiteral("OK"), this);
    m_Command2->setDefault(true);
    m_CancelButton = button(QStringLiteral("CancelButton"), QStringLiteral("Выход"), this);
    m_CancelButton->setAutoDefault(false);
    m_CmdBasa->setAutoDefault(false);

    auto* indicators = new QHBoxLayout;
    indicators->addWidget(m_Label2);
    indicators->addWidget(m_Label6);
    indicators->addWidget(m_Label7);
    indicators->addStretch();
    indicators->addWidget(m_lblPodskazka);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_Command2);
    buttons->addWidget(m_CancelButton);

    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addWidget(baseCaption, 0, 0);
    grid->addWidget(m_Combo1, 0, 1);
    grid->addWidget(m_CmdBasa, 0, 2);
    grid->addWidget(m_Pn, 0, 3);
    grid->addWidget(passwordCaption, 1, 0);
    grid->addWidget(m_Text1, 1, 1);
    grid->addWidget(m_Check1, 1, 2, 1, 2);
    grid->addLayout(indicators, 2, 1);
    grid->addLayout(buttons, 3, 0, 1, 4);

    connect(m_Combo1, &QComboBox::currentIndexChanged, this, &Dialog::onBaseSelected);
    connect(m_CmdBasa, &QPushButton::clicked, this, &Dialog::chooseBase);
    connect(m_Pn, &ui::PictureButton::released, this, &Dialog::createNewBase);
    connect(m_Check1, &QPushButton::toggled, this, &Dialog::showTypedCharacters);
    connect(m_Command2, &QPushButton::clicked, this, &Dialog::tryPassword);
    connect(m_CancelButton, &QPushButton::clicked, this, &Dialog::reject);
}

// Key releases anywhere refresh the keyboard indicators, so every control's events pass here
// before the control sees them.
void Dialog::watchChildEvents() {
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

bool Dialog::tipsWanted() const { return m_state.SettingsSlots.flag(storage::Slot::ShowTooltips); }

void Dialog::showTip(QWidget* widget, const QString& tip) {
    if (tipsWanted()) widget->setToolTip(tip);
}

void Dialog::setProgramName(const QString& name) {
    m_programName = name;
    FillBaseList();
}

void Dialog::FillBaseList() {
    const BaseList list = listBases(m_state.BasePath, m_state.AppFolder, m_programName);
    m_baseFolder = list.folder;
    {
        const QSignalBlocker quiet(m_Combo1);
        m_Combo1->clear();
        m_Combo1->addItems(list.entries);
        m_Combo1->setCurrentIndex(int(list.selected));
    }
    onBaseSelected();
}

void Dialog::ShowPathTips() {
    if (!tipsWanted()) return;
    const QString path = m_baseFolder + m_Combo1->currentText();
    m_CmdBasa->setToolTip(path);
    m_Combo1->setToolTip(path);
}

void Dialog::onBaseSelected() {
    m_Text1->setFocus();
    m_lblPodskazka->hide();
    ShowPathTips();
}

void Dialog::chl() {
    const platform::SystemInfo& system = *m_platform.systemInfo;
    const LayoutIndicator layout = layoutIndicator(system.keyboardLayout());
    m_Label2->setText(layout.text);
    paintLabel(m_Label2, layout.background, kIndicatorText);

    // Lock keys that cannot be read right now keep what they last showed.
    if (const auto keys = system.lockKeys()) {
        paintLabel(m_Label6, lockKeyColour(keys->capsLock), kIndicatorText);
        paintLabel(m_Label7, lockKeyColour(keys->numLock), kIndicatorText);
    }
}

void Dialog::tryPassword() {
    const QString entry = m_Combo1->currentText();
    if (entry.isEmpty()) return;
    const QString path = m_baseFolder + entry;
    if (!storage::FileExists(path)) return;
    // Another base starts a new count of failed attempts.
    if (path != m_run.BaseOfAttempts) {
        m_run.BaseOfAttempts = path;
        m_run.FailedAttempts = 0;
    }

    // The base is read anew for every attempt: the file may have changed meanwhile.
    const storage::OpenResult opened = storage::openBase(m_state, path, m_Text1->text());
    if (showOpenFailure(*m_platform.dialogs, opened, this)) {
        endProgram();
        return;
    }
    if (opened.status == storage::OpenStatus::WrongPassword) {
        m_lblPodskazka->setVisible(
            !m_state.SettingsSlots.value(storage::Slot::PasswordHint).trimmed().isEmpty());
        OnFailedAttempt();
        return;
    }
    m_run.FailedAttempts = 0;
    accept();
}

void Dialog::OnFailedAttempt() {
    m_Text1->clear();
    m_Text1->setFocus();
    const storage::SettingsSlots& settings = m_state.SettingsSlots;
    // Every wrong password is logged, also when none is counted.
    if (settings.flag(storage::Slot::LogFailedAttempts))
        storage::WriteAttemptLog(m_state, m_platform.userStore->stateFolder());
    const QString action = settings.value(storage::Slot::AttemptAction);
    if (action == QStringLiteral("0")) return;

    ++m_run.FailedAttempts;
    if (m_run.FailedAttempts < settings.number(storage::Slot::AllowedFailedAttempts, 0) + 1) return;
    if (PerformAttemptAction(action, *m_platform.sessionActions)) endProgram();
}

void Dialog::showTypedCharacters(bool shown) {
    m_Text1->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
    m_Check1->setText(shown ? kHideText : kShowText);
    m_Text1->setFocus();
}

void Dialog::setHintHot(bool hot) {
    QPalette palette = m_lblPodskazka->palette();
    palette.setColor(QPalette::WindowText, hot ? kHotHintColour : kHintColour);
    m_lblPodskazka->setPalette(palette);
    ui::SetHandCursor(m_lblPodskazka, hot);
}

void Dialog::showError(const QString& text) {
    platform::MessageRequest request;
    request.text = text;
    request.icon = platform::MessageIcon::Error;
    request.owner = this;
    m_platform.dialogs->message(request);
}

void Dialog::showPasswordHint() {
    platform::MessageRequest request;
    request.text = m_state.SettingsSlots.value(storage::Slot::PasswordHint);
    request.title = kHintTitle;
    request.icon = platform::MessageIcon::Information;
    request.owner = this;
    m_platform.dialogs->message(request);
}

void Dialog::chooseBase() {
    // The remembered folder, or the program's folder when none is remembered or it is gone.
    const QString path = ui::ShowOpenDialog(*m_platform.dialogs, m_state, this, {ui::kBasesFilter},
                                            QString(), QStringLiteral("Выбрать базу"));
    if (path.isEmpty()) return;
    m_state.BasePath = path;
    FillBaseList();
}

bool Dialog::acceptsDrop(const QMimeData* data) const {
    return data->hasUrls() && !data->urls().isEmpty() && data->urls().first().isLocalFile();
}

void Dialog::dropBase(const QMimeData* data) {
    QString path = data->urls().first().toLocalFile();
    if (platform::isShellShortcut(path)) {
        platform::ShellLink link;
        if (!link.Load(path)) {
            showError(kDropFailure + link.errorString());
            return;
        }
        path = link.Path();
    }
    m_state.BasePath = path;
    FillBaseList();
}

void Dialog::createNewBase() {
    const QString path =
        ui::ShowSaveDialog(*m_platform.dialogs, m_state, this, {ui::kBasesFilter}, {},
                           kNewBaseTitle, m_programName + QStringLiteral(".dat"));
    if (path.isEmpty()) return;
    if (storage::FileExists(path)) {
        platform::MessageRequest request;
        request.text = QStringLiteral("Перезаписать существующий файл?");
        request.title = kNewBaseTitle;
        request.icon = platform::MessageIcon::Question;
        request.buttons = platform::MessageButtons::OkCancel;
        request.owner = this;
        if (m_platform.dialogs->message(request) != platform::MessageAnswer::Ok) return;
    }
    const storage::CreateResult created =
        storage::createBase(path, QString(), storage::kDefaultAlgorithm.toString(), m_state);
    if (!created.ok()) {
        showError(created.message);
        return;
    }
    closeForGood();
    m_control.openBaseInNewProcess(path);
}

void Dialog::closeForGood() {
    m_leaving = true;
    ui::RemoveComboFlat(m_Combo1);
    QDialog::done(Rejected);
}

void Dialog::endProgram() {
    closeForGood();
    m_control.endProgram();
}

void Dialog::done(int result) {
    if (result != Accepted && !m_leaving) {
        endProgram();
        return;
    }
    ui::RemoveComboFlat(m_Combo1);
    QDialog::done(result);
}

bool Dialog::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyRelease) {
        chl();
    } else if (watched == m_lblPodskazka) {
        if (type == QEvent::Enter) setHintHot(true);
        if (type == QEvent::Leave) setHintHot(false);
        if (type == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            showPasswordHint();
    } else if (watched == m_CmdBasa && type == QEvent::Enter) {
        ShowPathTips();
    } else if (watched == m_Combo1 && (type == QEvent::DragEnter || type == QEvent::DragMove)) {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (!acceptsDrop(drag->mimeData())) return false;
        drag->acceptProposedAction();
        return true;
    } else if (watched == m_Combo1 && type == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!acceptsDrop(drop->mimeData())) return false;
        drop->acceptProposedAction();
        dropBase(drop->mimeData());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Every activation dresses the window in the user's look again; the caption stays the program's.
void Dialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        ui::ApplyWindowLook(this, m_state.SettingsSlots);
        setWindowTitle(kCaption);
    }
}

// The password window stays above every other window, whatever the always-on-top setting says;
// each repaint puts it back there should anything have taken it out.
void Dialog::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    ui::SetTopmost(this, true);
}

}  // namespace vaultrix::shell
