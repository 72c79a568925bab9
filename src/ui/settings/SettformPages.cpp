/*
 * Builds the settings dialog's widgets: a tab widget of four pages above OK and Cancel buttons.
 * Each page builder creates its controls and stores them by index in the dialog's member arrays
 * (Check1, list1, Option1, Text9, Txt9), naming each "Name(index)" so the object name matches its
 * slot. Across the pages all 23 check boxes, all five lists and all five radio buttons get
 * created, but only Txt9(6) to Txt9(11), so m_Txt9[0..5] stay null. createPages has to run before
 * anything reads those arrays, because until then every slot is null.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include "storage/CipherNames.h"
#include "storage/DefaultSettings.h"
#include "ui/settings/Settform.h"

namespace vaultrix::ui {

namespace {

// Joins a control name and its index the way the object names expect, e.g. ("list1", 3) gives
// "list1(3)".
QString indexed(const char* name, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// A list of the numbers from `first` to `last`, in order.
QComboBox* numberList(QWidget* parent, int index, int first, int last, const QString& tip) {
    auto* list = new QComboBox(parent);
    list->setObjectName(indexed("list1", index));
    // Item k holds the number first + k, so the list index equals the value only when first is 0;
    // for list1(1), which starts at 1, item 0 means one attempt.
    for (int n = first; n <= last; ++n) list->addItem(QString::number(n));
    list->setToolTip(tip);
    return list;
}

// With the default empty tip the label shows no tooltip.
QLabel* label(const QString& text, const QString& tip = {}) {
    auto* shown = new QLabel(text);
    shown->setWordWrap(true);
    shown->setToolTip(tip);
    return shown;
}

QGroupBox* frame(const QString& title) { return new QGroupBox(title); }

const QString kNoneTip = QStringLiteral("0 - отключено");

}  // namespace

// Records the box in m_Check1 under its index, which must be below 23 because std::array's
// operator[] does no bounds check. The box starts out parented to the dialog, and the layout it is
// added to takes it over later.
QCheckBox* Settform::checkBox(int index, const QString& text) {
    auto* box = new QCheckBox(text, this);
    box->setObjectName(indexed("Check1", index));
    m_Check1[index] = box;
    return box;
}

void Settform::createPages() {
    m_Tb = new QTabWidget(this);
    m_Tb->setObjectName(QStringLiteral("Tb"));
    // The page builders run in this order and fill the member arrays as a side effect, so no
    // control exists before this line.
    const std::array<QWidget*, 4> pages{createSecurityPage(), createClipboardPage(),
                                        createMiscPage(), createMisc2Page()};
    const std::array<QString, 4> tabs{QStringLiteral("Безопасность "),
                                      QStringLiteral(" Буфер обмена "), QStringLiteral(" Разное "),
                                      QStringLiteral(" Разное 2")};
    // Pages are named Fr(0) to Fr(3) in tab order, the same order as their titles in `tabs`.
    for (int k = 0; k < 4; ++k) {
        pages[k]->setObjectName(indexed("Fr", k));
        m_Tb->addTab(pages[k], tabs[k]);
    }

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(indexed("Command1", 0));
    // As the default button, OK takes Enter from the pages and calls Command1_Click(0).
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { Command1_Click(0); });
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(indexed("Command1", 1));
    // Cancel does not become the default when it has focus, so Enter keeps going to OK.
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, [this] { Command1_Click(1); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_Tb);
    layout->addLayout(buttons);
    // A fixed frame: the window does not resize.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget* Settform::createSecurityPage() {
    auto* page = new QWidget(this);
    auto* password = frame(QStringLiteral("Смена пароля"));
    auto* form = new QFormLayout(password);
    m_TPass = new QLineEdit(page);
    m_TPass->setObjectName(QStringLiteral("TPass"));
    // Caps the typed master password at 999 characters.
    m_TPass->setMaxLength(999);
    m_TPass->setEchoMode(QLineEdit::Password);
    form->addRow(label(QStringLiteral("Пароль:")), m_TPass);
    QCheckBox* show = checkBox(3, QStringLiteral("отобразить"));
    // Check1(3) only switches how TPass echoes its text; the text itself stays the same.
    connect(show, &QCheckBox::toggled, this, [this](bool on) {
        m_TPass->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password);
    });
    form->addRow(QString(), show);
    m_TTips = new QLineEdit(page);
    m_TTips->setObjectName(QStringLiteral("TTips"));
    m_TTips->setMaxLength(256);
    form->addRow(label(QStringLiteral("Подсказка:")), m_TTips);
    // The list runs from 0 to 240, so the item index is the number of minutes and 0 means off, as
    // its tip says.
    m_list1[0] = numberList(page, 0, 0, 240, kNoneTip);
    form->addRow(label(QStringLiteral("Блокировать при бездействии (мин.):"),
                       QStringLiteral("При бездействии пользователя")),
                 m_list1[0]);
    form->addRow(checkBox(0, QStringLiteral("Скрывать пароли аккаунтов (***)")));
    m_list1[3] = new QComboBox(page);
    m_list1[3]->setObjectName(indexed("list1", 3));
    for (const storage::CipherName& cipher : storage::kCipherNames)
        m_list1[3]->addItem(cipher.name.toString(), cipher.code.toString());
    form->addRow(label(QStringLiteral("Алгоритм шифрования:")), m_list1[3]);

    auto* authentication = frame(QStringLiteral("Аутентификация"));
    auto* column = new QVBoxLayout(authentication);
    auto* attempts = new QHBoxLayout;
    // The list holds 1 to 100 failed attempts; no 0 is offered, so some attempt count is always
    // chosen.
    m_list1[1] = numberList(page, 1, 1, 100, QString());
    attempts->addWidget(label(QStringLiteral("Действие после")));
    attempts->addWidget(m_list1[1]);
    attempts->addWidget(label(QStringLiteral("неудачных попыток:")));
    column->addLayout(attempts);
    const std::array<QString, 5> actions{
        QStringLiteral("Бездействие"), QStringLiteral("Перезагрузить ПК"),
        QStringLiteral("Выключить ПК"), QStringLiteral("Заблокировать систему (для NT)"),
        QStringLiteral("Выйти из программы")};
    // All five buttons have the same group box as parent, so Qt's auto-exclusivity lets only one
    // of them be checked.
    for (int k = 0; k < 5; ++k) {
        m_Option1[k] = new QRadioButton(actions[k], authentication);
        m_Option1[k]->setObjectName(indexed("Option1", k));
        if (k == 1 || k == 2)
            m_Option1[k]->setToolTip(QStringLiteral("При наличии системных прав"));
        column->addWidget(m_Option1[k]);
    }
    column->addWidget(checkBox(2, QStringLiteral("Мониторинг и уведомление")));

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(password);
    layout->addWidget(authentication);
    layout->addStretch();
    return page;
}

QWidget* Settform::createClipboardPage() {
    auto* page = new QWidget(this);
    auto* clearing = frame(QStringLiteral("Очистка буфера обмена Windows:"));
    auto* column = new QVBoxLayout(clearing);
    column->addWidget(checkBox(4, QStringLiteral("При выходе из программы")));
    column->addWidget(checkBox(5, QStringLiteral("При минимизации")));
    column->addWidget(checkBox(13, QStringLiteral("При блокировании")));
    auto* idle = new QHBoxLayout;
    // Seconds from 0 to 240, where 0 turns idle clearing off.
    m_list1[2] = numberList(page, 2, 0, 240, kNoneTip);
    idle->addWidget(label(QStringLiteral("При бездействии пользователя,  (сек):"), kNoneTip));
    idle->addWidget(m_list1[2]);
    column->addLayout(idle);
    // Check1(7) narrows the clearing options above it to the case where the clipboard holds a
    // hidden password.
    QCheckBox* onlyOwn = checkBox(7, QStringLiteral("Совершать вышевыбранные действия, только если "
                                                    "в буфере находится пароль, скрытый за *****"));
    column->addWidget(onlyOwn);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(clearing);
    layout->addWidget(checkBox(6, QStringLiteral("Показывать текстовое содержимое буфера обмена в "
                                                 "нижней части главного окна")));
    layout->addStretch();
    return page;
}

QWidget* Settform::createMiscPage() {
    auto* page = new QWidget(this);
    auto* confirmations = frame(QStringLiteral("Подтверждения для событий:"));
    auto* column = new QVBoxLayout(confirmations);
    const std::array<QString, 5> steps{
        QStringLiteral("Удаления раздела"), QStringLiteral("Удаления аккаунта"),
        QStringLiteral("Удаления шаблона генератора"), QStringLiteral("Импорта базы"),
        QStringLiteral("Экспорта без шифрования")};
    // The five confirmations take Check1(8) to Check1(12) in the order listed, and the sync
    // confirmation uses the separate Check1(21).
    for (int k = 0; k < 5; ++k) column->addWidget(checkBox(8 + k, steps[k]));
    column->addWidget(checkBox(21, QStringLiteral("Синхронизации")));

    auto* shortcuts = frame(QStringLiteral("Создать ярлыки программы в папках:"));
    auto* row = new QHBoxLayout(shortcuts);
    row->addWidget(checkBox(15, QStringLiteral("Автозагрузка")));
    row->addWidget(checkBox(16, QStringLiteral("Рабочий стол")));
    row->addWidget(checkBox(17, QStringLiteral("Главное меню")));

    auto* backups = frame(QStringLiteral("Резервное копирование"));
    auto* backupColumn = new QVBoxLayout(backups);
    backupColumn->addWidget(checkBox(1, QStringLiteral("При старте программы")));
    auto* days = new QHBoxLayout;
    // Days from 0 to 240, with 0 as off, as in the other number lists.
    m_list1[4] = numberList(page, 4, 0, 240, kNoneTip);
    days->addWidget(label(QStringLiteral("Предыдущих дней, не считая текущий, для которых "
                                         "сохранять резервную копию, (кол-во дней):"),
                          kNoneTip));
    days->addWidget(m_list1[4]);
    backupColumn->addLayout(days);
    backupColumn->addWidget(checkBox(20, QStringLiteral("Не выполнять если пароль пустой")));

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(confirmations);
    layout->addWidget(shortcuts);
    layout->addWidget(backups);
    layout->addStretch();
    return page;
}

QWidget* Settform::createMisc2Page() {
    auto* page = new QWidget(this);
    auto* tray = frame(QStringLiteral("Системный трей"));
    auto* column = new QVBoxLayout(tray);
    QCheckBox* toTray = checkBox(18, QStringLiteral("Сворачивать в трей"));
    column->addWidget(toTray);
    column->addWidget(checkBox(19, QStringLiteral("Блокировать при сворачивании в трей")));
    column->addWidget(label(QStringLiteral("Сворачивать по сочетанию клавиш:")));
    // Read-only so key presses are not typed into the box; they reach this dialog's eventFilter,
    // which records the combination instead.
    m_THK = new QLineEdit(page);
    m_THK->setObjectName(QStringLiteral("THK"));
    m_THK->setReadOnly(true);
    m_THK->setAlignment(Qt::AlignCenter);
    m_THK->installEventFilter(this);
    column->addWidget(m_THK);
    connect(toTray, &QCheckBox::toggled, m_THK,
            [this](bool on) { m_THK->setEnabled(on && m_platform.hotkeys->canRegister()); });

    m_Combo1 = new QComboBox(page);
    m_Combo1->setObjectName(QStringLiteral("Combo1"));
    m_Combo1->addItems(
        {QStringLiteral("Заголовки полей по умолчанию"), QStringLiteral("Шрифты полей")});
    m_titlesOrFonts = new QStackedWidget(page);
    m_titlesOrFonts->addWidget(createTitlesFrame());
    m_titlesOrFonts->addWidget(createFontsFrame());
    // Combo index 0 shows the titles frame and index 1 the fonts frame, matching the order the
    // frames were added to the stack.
    connect(m_Combo1, &QComboBox::currentIndexChanged, m_titlesOrFonts,
            &QStackedWidget::setCurrentIndex);

    // Check1(22) is the remembered-base-path option, which its tooltip marks as global.
    QCheckBox* lastPath = checkBox(22, QStringLiteral("Запоминать путь к последней базе"));
    lastPath->setToolTip(QStringLiteral("Действует глобально"));

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(tray);
    layout->addWidget(m_Combo1);
    layout->addWidget(m_titlesOrFonts);
    layout->addWidget(lastPath);
    layout->addWidget(checkBox(14, QStringLiteral("Всплывающие подсказки")));
    layout->addStretch();
    return page;
}

QWidget* Settform::createTitlesFrame() {
    auto* titles = new QWidget(this);
    titles->setObjectName(QStringLiteral("titlesFrame"));
    auto* form = new QFormLayout(titles);
    // Default titles are separated by '|'. value(k) yields an empty string when fewer than six
    // parts exist, so every box still gets created.
    const QStringList design = storage::kDefaultFieldTitles.toString().split(u'|');
    for (int k = 0; k < 6; ++k) {
        m_Text9[k] = new QLineEdit(design.value(k), titles);
        m_Text9[k]->setObjectName(indexed("Text9", k));
        m_Text9[k]->setMaxLength(256);
        // Rows are labelled "1." to "6.", one above each Text9 index.
        form->addRow(QStringLiteral("%1.").arg(k + 1), m_Text9[k]);
    }
    // Text9(2) is the title of the field that holds the account's password.
    m_Text9[2]->setToolTip(QStringLiteral("Поле для пароля"));
    return titles;
}

QWidget* Settform::createFontsFrame() {
    auto* fonts = new QWidget(this);
    fonts->setObjectName(QStringLiteral("fontsFrame"));
    auto* column = new QVBoxLayout(fonts);
    const std::array<QString, 6> captions{
        QStringLiteral("Командные кнопки"), QStringLiteral("Комментарий"),
        QStringLiteral("Поля аккаунта"),    QStringLiteral("Заголовки аккаунта"),
        QStringLiteral("Аккаунт"),          QStringLiteral("Раздел")};
    // Shown from the section list's sample down, as the main window reads top to bottom.
    for (int k = 11; k >= 6; --k) {
        // k runs from 11 down to 6 and picks captions[k - 6], so Txt9(11) "Раздел" sits at the top
        // and Txt9(6) "Командные кнопки" at the bottom.
        auto* sample = new QLabel(captions[k - 6], fonts);
        sample->setObjectName(indexed("Txt9", k));
        sample->setFrameShape(QFrame::Panel);
        sample->setCursor(Qt::PointingHandCursor);
        // Mouse events on each sample go to the dialog's eventFilter, which is what makes the
        // sample act on a click.
        sample->installEventFilter(this);
        // Only indices 6 to 11 are filled here.
        m_Txt9[k] = sample;
        column->addWidget(sample);
    }
    return fonts;
}

}  // namespace vaultrix::ui
