#include "ui/edit/Form2.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "storage/StorableText.h"
#include "ui/common/WindowLook.h"

namespace vaultrix::ui {

namespace {

constexpr int kSectionNameLimit = 256;
constexpr int kLeastFieldWidth = 160;
// Room the window manager takes from the caption for the close button and the margins.
constexpr int kTitleBarButtonsWidth = 96;

}  // namespace

Form2::Form2(storage::AppState& state, platform::Platform& platform, QWidget* owner)
    : EditorDialog(state, platform, owner) {
    setWindowTitle(QStringLiteral("Раздел"));

    m_Text1 = new QLineEdit(this);
    m_Text1->setObjectName(QStringLiteral("Text1"));
    m_Text1->setMaxLength(kSectionNameLimit);
    m_Text1->setToolTip(QStringLiteral("Имя раздела"));
    m_Combo1 = new QComboBox(this);
    m_Combo1->setObjectName(QStringLiteral("Combo1"));
    m_Combo1->setEditable(false);
    m_Combo1->setToolTip(QStringLiteral("Выбор раздела"));

    m_CmdOK = new QPushButton(QStringLiteral("OK"), this);
    m_CmdOK->setObjectName(QStringLiteral("CmdOK"));
    m_CmdOK->setToolTip(QStringLiteral("Сохранить (Enter)"));
    m_CmdOK->setDefault(true);
    m_CmdCancel = new QPushButton(QStringLiteral("Отмена"), this);
    m_CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
    m_CmdCancel->setToolTip(QStringLiteral("Выйти без сохранения (Esc)"));
    m_CmdCancel->setAutoDefault(false);
    connect(m_CmdOK, &QPushButton::clicked, this, &Form2::CmdOK_Click);
    connect(m_CmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_CmdOK);
    buttons->addWidget(m_CmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_Text1);
    layout->addWidget(m_Combo1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

std::optional<QString> Form2::addrazd(const QStringList& listed) {
    m_listed = listed;
    m_Text1->clear();
    return run(Mode::Add, QStringLiteral("Добавление раздела"));
}

std::optional<QString> Form2::editrazd(const QString& sectionName, const QStringList& listed) {
    m_listed = listed;
    m_Text1->setText(sectionName);
    // The caption's spelling is the program's own; users know the window by it.
    return run(Mode::Rename, QStringLiteral("Редактироавние раздела"));
}

std::optional<QString> Form2::muvakk(const QString& accountName, const QStringList& targets) {
    m_Combo1->clear();
    m_Combo1->addItems(targets);
    m_Combo1->setCurrentIndex(targets.isEmpty() ? -1 : 0);
    return run(Mode::Move, QStringLiteral("Переместить ") + accountName + QStringLiteral(" в..."));
}

std::optional<QString> Form2::run(Mode mode, const QString& caption) {
    m_mode = mode;
    setWindowTitle(caption);
    // The window takes its width from its fields, which the fixed layout cannot make narrower
    // than this: wide enough for the caption beside the title bar's buttons, and for the prompt.
    const int width = std::max({kLeastFieldWidth, fontMetrics().horizontalAdvance(caption),
                                fontMetrics().horizontalAdvance(m_Text1->toolTip())}) +
                      kTitleBarButtonsWidth;
    m_Text1->setMinimumWidth(width);
    m_Combo1->setMinimumWidth(width);
    const bool move = mode == Mode::Move;
    m_Text1->setVisible(!move);
    m_Combo1->setVisible(move);
    if (move) {
        MakeComboFlat(m_Combo1);
        m_Combo1->setFocus();
    } else {
        m_Text1->setFocus();
    }
    const int result = exec();
    if (move) RemoveComboFlat(m_Combo1);
    if (result != QDialog::Accepted) return std::nullopt;
    return move ? m_Combo1->currentText() : storage::storableText(m_Text1->text());
}

void Form2::CmdOK_Click() {
    if (m_mode == Mode::Move) {
        if (m_Combo1->currentIndex() >= 0) accept();
        return;
    }
    // The name is stored as typed, blanks included; the check for an existing name ignores
    // letter case and includes the section being renamed.
    const QString name = storage::storableText(m_Text1->text());
    if (name.trimmed().isEmpty()) return;
    if (m_listed.contains(name, Qt::CaseInsensitive)) {
        showMessage(storage::kAlreadyExists.toString(), platform::MessageIcon::Information);
        return;
    }
    accept();
}

}  // namespace vaultrix::ui
