#include "ui/auxiliary/sovetform.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QVBoxLayout>

#include "storage/GetSettings.h"
#include "storage/ProductInfo.h"
#include "ui/auxiliary/Tips.h"
#include "ui/common/Icons.h"
#include "ui/common/WindowLookFollower.h"

namespace vaultrix::ui {

namespace {

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* pushed = new QPushButton(caption, parent);
    pushed->setObjectName(QLatin1String(name));
    pushed->setAutoDefault(false);
    return pushed;
}

constexpr QSize kHeadingPicture{32, 32};

int randomTip() { return tipFromUnit(QRandomGenerator::global()->generateDouble()); }

}  // namespace

sovetform::sovetform(storage::AppState& state, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_state(state) {
    setObjectName(QStringLiteral("sovetform"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowIcon(picture(Picture::Program));
    setWindowTitle(QStringLiteral("Подсказка дня - ") + storage::kProductName.toString());
    followWindowLook(this, state.SettingsSlots);

    // The heading's fixed picture stands beside it.
    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(picture(Picture::Program).pixmap(kHeadingPicture));
    auto* heading = new QLabel(QStringLiteral("А знаете ли вы, что...  "), this);
    heading->setObjectName(QStringLiteral("Label2"));
    QFont big = heading->font();
    big.setPointSizeF(13.5);
    heading->setFont(big);
    m_Label1 = new QLabel(this);
    m_Label1->setObjectName(QStringLiteral("Label1"));
    m_Label1->setWordWrap(true);
    m_Label1->setMinimumSize(360, 120);
    m_Label1->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    // The access letters are Latin look-alikes, so that Alt takes a Latin key.
    QPushButton* next = button(this, "Command2", QStringLiteral("&Cлед."));
    QPushButton* previous = button(this, "Command3", QStringLiteral("П&pед."));
    QPushButton* random = button(this, "Command4", QStringLiteral("Сл&yч."));
    QPushButton* close = button(this, "Command1", QStringLiteral("З&aкрыть"));
    connect(next, &QPushButton::clicked, this, [this] { showTip(nextTip(m_index)); });
    connect(previous, &QPushButton::clicked, this, [this] { showTip(previousTip(m_index)); });
    connect(random, &QPushButton::clicked, this, [this] { showTip(randomTip()); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    m_Check1 = new QCheckBox(
        QStringLiteral("Показывать подсказку при запуске ") + storage::kProductName.toString(),
        this);
    m_Check1->setObjectName(QStringLiteral("Check1"));
    m_Check1->setChecked(state.SettingsSlots.flag(storage::Slot::ShowTipOfTheDay));
    connect(m_Check1, &QCheckBox::clicked, this, &sovetform::Check1_Click);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* pushed : {next, previous, random, close}) buttons->addWidget(pushed);
    auto* headingRow = new QHBoxLayout;
    headingRow->addWidget(image);
    headingRow->addWidget(heading, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(headingRow);
    layout->addWidget(m_Label1, 1);
    layout->addWidget(m_Check1);
    layout->addLayout(buttons);

    showTip(randomTip());
}

void sovetform::showTip(int index) {
    m_index = index;
    m_Label1->setText(
        tipText(index, QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
}

void sovetform::Check1_Click(bool ticked) {
    // Without the base's own password the choice cannot be stored, so it stays on screen only.
    if (storage::CheckMasterPassword(m_state) != storage::PasswordCheck::Right) return;
    m_state.SettingsSlots.setFlag(storage::Slot::ShowTipOfTheDay, ticked);
    storage::markChanged(m_state, storage::Change::Settings);
}

}  // namespace vaultrix::ui
