#include "storage/SettingsSlots.h"

#include "storage/SubFields.h"

namespace vaultrix::storage {

namespace {

constexpr QStringView kOn = u"1";
constexpr QStringView kOff = u"0";

qsizetype indexOf(Slot slot) { return static_cast<qsizetype>(slot); }

}  // namespace

SettingsSlots::SettingsSlots() : m_slots(kInitialCount) {}

void SettingsSlots::loadStoredText(const QString& text) {
    m_slots = splitParts(text, kRecordSeparator);
}

QString SettingsSlots::storedText() const { return m_slots.join(kRecordSeparator); }

QString SettingsSlots::value(Slot slot) const { return m_slots.value(indexOf(slot)); }

void SettingsSlots::setValue(Slot slot, const QString& text) {
    const qsizetype index = indexOf(slot);
    if (index < 0) return;
    growTo(index + 1);
    m_slots[index] = text;
}

bool SettingsSlots::flag(Slot slot) const {
    if (slot == Slot::ShowTooltips) return value(slot) != kOff;
    return value(slot) == kOn;
}

void SettingsSlots::setFlag(Slot slot, bool on) { setValue(slot, (on ? kOn : kOff).toString()); }

QString SettingsSlots::subField(Slot slot, qsizetype index) const {
    return partAt(value(slot), kPartSeparator, index);
}

int SettingsSlots::number(Slot slot, int fallback) const {
    bool ok = false;
    const int parsed = value(slot).trimmed().toInt(&ok);
    return ok ? parsed : fallback;
}

void SettingsSlots::setNumber(Slot slot, qint64 value) { setValue(slot, QString::number(value)); }

bool SettingsSlots::confirms(Confirmation step) const {
    return partView(value(Slot::Confirmations), kPartSeparator, static_cast<qsizetype>(step)) ==
           kOn;
}

void SettingsSlots::growTo(qsizetype minimum) {
    if (m_slots.size() < minimum) m_slots.resize(minimum);
}

}  // namespace vaultrix::storage
