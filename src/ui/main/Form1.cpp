/*
 * Builds the main window and routes its input. The constructor creates a fixed-size client area
 * with three frames (section, toolbar, account), then the helpers that do the work (clipboard
 * line, base, editing, exchange, tools, menus, templates), handing them callbacks into the window.
 * Buttons and menu items only forward to those helpers through lambdas. One event filter,
 * installed on the window and on every child that exists at the end of the constructor, offers key
 * presses to the menus first and sends mouse events on the account list, the comment, the
 * generator button and the value labels to their handlers. The window events reapply the look, the
 * topmost band, minimizing and the orderly exit.
 */
#include "ui/main/Form1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <algorithm>

#include "storage/AtomicFile.h"
#include "storage/DefaultSettings.h"
#include "storage/GetSettings.h"
#include "ui/common/IndexedName.h"
#include "ui/common/OpenWindows.h"
#include "ui/common/Twips.h"
#include "ui/common/TypingLimitedEdit.h"
#include "ui/common/WindowLook.h"
#include "ui/main/AccountEditing.h"
#include "ui/main/BaseCommands.h"
#include "ui/main/ClipboardLine.h"
#include "ui/main/ExchangeCommands.h"
#include "ui/main/FieldsPanel.h"
#include "ui/main/MainMenus.h"
#include "ui/main/PlacedButton.h"
#include "ui/main/TemplateMenu.h"
#include "ui/main/ToolWindows.h"

namespace vaultrix::ui {

namespace {

// The client area is designed as 6300 by 5385 twips.
constexpr QSize kClientSize{420, 359};

// Sides in pixels of the picture buttons; the small ones are the list's up and down arrows.
constexpr int kButtonSize = 24;
constexpr int kSmallButtonSize = 16;

// Tip and picture of one button placed by pictureRow.
struct Command {
    QString tip;
    Picture picture;
};

// Im(first), Im(first + 1), ... side by side, `step` pixels apart from `origin`.
void pictureRow(std::array<PictureButton*, 16>& im, QWidget* parent, int first,
                std::initializer_list<Command> commands, QPoint origin, int step) {
    // For example, first 3, origin (6, 10) and step 28 put Im(3) to Im(6) at x 6, 34, 62 and 90;
    // the last ends at 114, inside the 116-pixel toolbar frame.
    int index = first;
    for (const Command& command : commands) {
        im[index] = placedButton(parent, indexed("Im", index), command.tip,
                                 QRect(origin, QSize(kButtonSize, kButtonSize)), command.picture);
        origin.rx() += step;
        ++index;
    }
}

}  // namespace

Form1::Form1(storage::AppState& state, RunState& run, platform::Platform& platform,
             AppControl& control, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                              Qt::MSWindowsFixedSizeDialogHint),
      m_state(state),
      m_run(run),
      m_platform(platform),
      m_control(control) {
    // The client keeps its designed size; together with the fixed size constraint below, the
    // window cannot be resized.
    auto* client = new QWidget(this);
    client->setFixedSize(kClientSize);
    setCentralWidget(client);
    createSectionFrame(client);
    createToolbarFrame(client);
    createAccountFrame(client);
    m_clipboardLine = new ClipboardLine(m_state, m_run, *m_platform.clipboard, client);
    // The lambdas dereference m_base, m_editing and the others only when they run, so a helper may
    // be given a callback into a helper created after it.
    m_base = new BaseCommands(
        m_state, m_run, m_platform, m_control, this,
        {[this] { showMergedRecords(); }, [this](const QString& path) { openInNewProcess(path); },
         [this] { SetFont(); }});
    // The window is passed twice: as the parent and as the EditedView through which the editing
    // commands read and update the lists.
    m_editing =
        new AccountEditing(m_state, m_run, m_platform, this, *this, [this] { m_base->saveBase(); });
    m_exchange = new ExchangeCommands(
        m_state, m_platform, this,
        {[this] { m_base->saveBase(); }, [this] { showMergedRecords(); },
         [this] { showRecordsAnew(); }, [this](const QString& path) { openInNewProcess(path); }});
    m_tools = new ToolWindows(m_state, m_run.SearchHistory, m_platform, this,
                              [this](qsizetype record) { showFoundRecord(record); });
    m_menus = new MainMenus(menuBar(), this, m_state.SettingsSlots, m_platform, mainCommands());
    m_templates = new TemplateMenu(m_state.SettingsSlots, *m_platform.clipboard, this);
    // The window takes its size from its contents, so the menu bar height adds to the client size.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // The window sees every key before the control that has the focus.
    installEventFilter(this);
    // Only the controls that exist now get the filter; a control created later must have it
    // installed to get the window's keys.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
    placeWindow();
}

// The lambdas fill MainCommands by position, so each one must stand where its member is declared.
MainCommands Form1::mainCommands() {
    return {[this] { m_base->basaop_Click(); },
            [this] { m_base->createnew_Click(); },
            [this] { m_base->basainfo_Click(); },
            [this] { m_base->Sav_Click(); },
            [this] { m_base->Savebak_Click(); },
            [this] { m_exchange->imp_Click(); },
            [this] { m_exchange->importCsv_Click(); },
            [this](exchange::ExportFormat format) { m_exchange->exportBase(format); },
            [this] { m_exchange->mSynCurOunt_Click(); },
            [this] { m_tools->Poisk_Click(); },
            [this] { m_tools->gen_Click(); },
            [this] { m_control.gotomin(); },
            [this] { close(); },
            [this] { m_editing->addraz_Click(); },
            [this] { m_editing->Editraz_Click(); },
            [this] { m_editing->Delraz_Click(); },
            [this] { m_editing->addakk_Click(); },
            [this] { m_editing->Editak_Click(); },
            [this] { m_editing->muvakk_Click(); },
            [this] { Delakk_Click(); },
            [this] { m_tools->passwordCheck_Click(); },
            [this] { m_base->SettFrm_Click(); },
            [this] { m_base->Instr_Click(); },
            [this] { m_base->sovet_Click(); },
            [this] { m_base->about_Click(); },
            [this] { m_clipboardLine->clearNow(); }};
}

// Telling the menus to stop deleting, rather than deleting, lets a Del typed in a title box reach
// the box.
void Form1::Delakk_Click() {
    if (QApplication::focusWidget() != m_List1) {
        m_menus->allowDeletingAccount(false);
        return;
    }
    m_editing->Delakk_Click();
}

void Form1::Im6_Click() {
    // The picture is copied from the hidden Im(14) (off) or Im(15) (on), so Im(6) always shows the
    // state just set.
    const bool onTop = !m_state.SettingsSlots.flag(storage::Slot::AlwaysOnTop);
    m_state.SettingsSlots.setFlag(storage::Slot::AlwaysOnTop, onTop);
    SetTopmost(this, onTop);
    m_Im[6]->setPicture(m_Im[onTop ? 15 : 14]->picture());
    storage::markChanged(m_state, storage::Change::Settings);
}

void Form1::openInNewProcess(const QString& basePath) {
    // The window's look is removed before the base goes to a new process.
    RemoveComboFlat(m_Combo1);
    m_control.openBaseInNewProcess(basePath);
}

void Form1::createSectionFrame(QWidget* client) {
    auto* frame = new QGroupBox(QStringLiteral("Раздел"), client);
    frame->setGeometry(4, 0, 292, 50);
    m_Combo1 = new QComboBox(frame);
    m_Combo1->setObjectName(QStringLiteral("Combo1"));
    m_Combo1->setEditable(false);
    m_Combo1->setGeometry(8, 19, 180, 22);
    // Programmatic changes to the combo elsewhere are made under a QSignalBlocker so that they do
    // not list accounts twice.
    connect(m_Combo1, &QComboBox::currentIndexChanged, this, [this] { Combo1_Click(); });

    // Im(0), Im(1) and Im(2) land at x 196, 226 and 256, right of the 180-pixel combo.
    pictureRow(m_Im, frame, 0,
               {{QStringLiteral("Новый"), Picture::Add},
                {QStringLiteral("Редактировать"), Picture::Edit},
                {QStringLiteral("Удалить"), Picture::Delete}},
               QPoint(196, 18), 30);
    connect(m_Im[0], &PictureButton::released, this, [this] { m_editing->addraz_Click(); });
    connect(m_Im[1], &PictureButton::released, this, [this] { m_editing->Editraz_Click(); });
    connect(m_Im[2], &PictureButton::released, this, [this] { m_editing->Delraz_Click(); });
}

void Form1::createToolbarFrame(QWidget* client) {
    auto* frame = new QFrame(client);
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    frame->setGeometry(300, 6, 116, 44);
    pictureRow(m_Im, frame, 3,
               {{QStringLiteral("Блокировать"), Picture::Lock},
                {QStringLiteral("Поиск"), Picture::Search},
                {QStringLiteral("Генератор паролей"), Picture::Generator},
                {QStringLiteral("Поверх всех окон"), Picture::TopmostOff}},
               QPoint(6, 10), 28);
    connect(m_Im[3], &PictureButton::released, this, [this] { m_control.lockBase(); });
    connect(m_Im[4], &PictureButton::released, this, [this] { m_tools->Poisk_Click(); });
    connect(m_Im[5], &PictureButton::released, this, [this] { m_tools->gen_Click(); });
    connect(m_Im[6], &PictureButton::released, this, &Form1::Im6_Click);

    // The two looks of Im(6), kept as pictures of their own.
    m_Im[14] = placedButton(frame, indexed("Im", 14), QString(),
                            QRect(0, 0, kButtonSize, kButtonSize), Picture::TopmostOff);
    m_Im[15] = placedButton(frame, indexed("Im", 15), QString(),
                            QRect(0, 0, kButtonSize, kButtonSize), Picture::TopmostOn);
    m_Im[14]->hide();
    m_Im[15]->hide();
}

void Form1::createAccountFrame(QWidget* client) {
    auto* frame = new QGroupBox(QStringLiteral("Аккаунт"), client);
    frame->setGeometry(4, 52, 412, 278);

    m_List1 = new QListWidget(frame);
    m_List1->setObjectName(QStringLiteral("List1"));
    m_List1->setGeometry(8, 18, 136, 152);
    m_List1->setSortingEnabled(false);
    m_List1->setSelectionMode(QAbstractItemView::SingleSelection);
    m_List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Tracking lets listMouseEvent see moves over the list with no button held.
    m_List1->viewport()->setMouseTracking(true);
    // Clearing or emptying the list reports row -1, which must not show an account.
    connect(m_List1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) List1_Click();
    });
    // A click on the account already chosen chooses it too: it enables again what a Del
    // refused outside the list disabled.
    connect(m_List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });

    // The arrows line up with the list's top and bottom: 18 + 152 - 16 gives y 154 for Im(11).
    m_Im[12] = placedButton(frame, indexed("Im", 12), QStringLiteral("Вверх"),
                            QRect(146, 18, kSmallButtonSize, kSmallButtonSize), Picture::Up);
    m_Im[11] = placedButton(frame, indexed("Im", 11), QStringLiteral("Вниз"),
                            QRect(146, 154, kSmallButtonSize, kSmallButtonSize), Picture::Down);
    connect(m_Im[12], &PictureButton::released, this, &Form1::MoveAccountUp);
    connect(m_Im[11], &PictureButton::released, this, &Form1::MoveAccountDown);

    // Form_Load gives Im(7), Im(8) and Im(10) the pictures of Im(0), Im(1) and Im(2).
    pictureRow(m_Im, frame, 7,
               {{QStringLiteral("Новый"), Picture::Add},
                {QStringLiteral("Редактировать"), Picture::Edit},
                {QStringLiteral("Переместить в другой раздел"), Picture::MoveToSection},
                {QStringLiteral("Удалить"), Picture::Delete}},
               QPoint(8, 174), 28);
    connect(m_Im[7], &PictureButton::released, this, [this] { m_editing->addakk_Click(); });
    connect(m_Im[8], &PictureButton::released, this, [this] { m_editing->Editak_Click(); });
    connect(m_Im[9], &PictureButton::released, this, [this] { m_editing->muvakk_Click(); });
    connect(m_Im[10], &PictureButton::released, this, &Form1::Delakk_Click);
    m_fields = new FieldsPanel(m_state, m_run, m_platform, this, frame);
    for (TypingLimitedEdit* title : m_fields->Text4()) {
        connect(title, &QLineEdit::textChanged, this, &Form1::Text4_Change);
    }
}

// The slot holds "left|top" in twips. For example, at 15 twips a pixel, "1500|900" moves the
// window to 100, 60. The screen size is turned into twips so storedPlaceFits compares like with
// like; a missing, malformed or off-screen place leaves the window where Qt puts it.
void Form1::placeWindow() {
    const QStringList place =
        m_state.SettingsSlots.value(storage::Slot::MainWindowPlace).split(u'|');
    bool leftOk = false;
    bool topOk = false;
    const int left = place.value(0).toInt(&leftOk);
    const int top = place.value(1).toInt(&topOk);
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (leftOk && topOk && screen) {
        if (storedPlaceFits({left, top}, screen->geometry().size() * kTwipsPerPixel)) {
            move(left / kTwipsPerPixel, top / kTwipsPerPixel);
        }
    }
    // The caption tells whether the base can be written.
    setWindowTitle(storage::windowCaption(!storage::baseIsWritable(m_state.BasePath)));
}

// A key press in any control of this window, other than the menu bar, goes to the menus before the
// control; a key they take never reaches it.
bool Form1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* widget = qobject_cast<QWidget*>(watched);
        // Open menus and drop-down lists are windows of their own and keep their keys. So does
        // the menu bar while it holds the keyboard (after Alt, or after Esc closed one of its
        // menus): its Esc lets go of the bar and its Enter opens a menu. What it passes on comes
        // back here through the window.
        if (widget && widget->window() == this && widget != menuBar() &&
            m_menus->handleWindowKey(static_cast<QKeyEvent*>(event))) {
            return true;
        }
    } else if (watched == m_List1->viewport()) {
        if (listMouseEvent(event)) return true;
    } else if (watched == m_fields->Text2()->viewport() &&
               event->type() == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        Text2_DblClick(mouse->modifiers().testFlag(Qt::ControlModifier));
        return true;
    } else if (watched == m_fields->Text2()->viewport() &&
               event->type() == QEvent::MouseButtonRelease) {
        // A plain left release runs the comment's snippet or saves its file, and still reaches the
        // text box afterwards.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton &&
            !mouse->modifiers().testFlag(Qt::ControlModifier)) {
            m_fields->Text2_Click();
        }
    } else if (watched == m_Im[5] && event->type() == QEvent::MouseButtonRelease) {
        // The template menu answers the right button also while the generator is not there.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Only the right button opens the template menu, at the pointer; other releases go on to
        // the button as usual.
        if (mouse->button() != Qt::RightButton) return QMainWindow::eventFilter(watched, event);
        m_templates->showTemplateMenu(mouse->globalPosition().toPoint());
        return true;
    } else if (const auto value =
                   std::find(m_fields->Text1().begin(), m_fields->Text1().end(), watched);
               value != m_fields->Text1().end()) {
        // The label's place in Text1 gives the field index k passed to the panel.
        if (m_fields->valueMouseEvent(int(value - m_fields->Text1().begin()), event)) return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// The look is reapplied each time the window becomes active; minimizing is handed to gotomin.
void Form1::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        ApplyWindowLook(this, m_state.SettingsSlots);
    }
    if (event->type() == QEvent::WindowStateChange && isMinimized()) m_control.gotomin();
}

// Every repaint sets the topmost band again from the setting, so it comes back after another
// window of the program closes.
void Form1::paintEvent(QPaintEvent* event) {
    QMainWindow::paintEvent(event);
    // An editor or another window of the program keeps the top band while it is shown.
    if (!otherWindowShown(this))
        SetTopmost(this, m_state.SettingsSlots.flag(storage::Slot::AlwaysOnTop));
}

// When orderlyExit refuses, the close is ignored and the look stays applied.
void Form1::closeEvent(QCloseEvent* event) {
    // A change that could not be saved keeps the window open unless the user lets it go.
    if (!m_control.orderlyExit()) {
        event->ignore();
        return;
    }
    RemoveComboFlat(m_Combo1);
    event->accept();
}

}  // namespace vaultrix::ui
