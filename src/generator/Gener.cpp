#include "generator/Gener.h"

#include <algorithm>
#include <string>

#include "crypto/SecureRandom.h"
#include "generator/CharacterClasses.h"

namespace vaultrix::generator {

using storage::kFlagOn;

namespace {

// Pools are kept as code points, so a character outside the basic plane is one character and
// is never split into halves that mean nothing on their own.
using Pool = std::u32string;

Pool codePoints(QStringView text) {
    const QList<uint> ucs4 = text.toUcs4();
    return Pool(ucs4.begin(), ucs4.end());
}

UserMessage generationFailure(MessageIcon icon, const QString& text) {
    return {text, kGenerationTitle.toString(), icon};
}

GenerationResult failed(UserMessage message) { return {QString(), {std::move(message)}}; }

GenerationResult noConditions() {
    return failed(generationFailure(MessageIcon::Error, kNoConditions.toString()));
}

GenerationResult notEnoughCharacters(QStringView hint) {
    return failed(generationFailure(
        MessageIcon::Exclamation,
        kNotEnoughCharacters.toString() + QStringLiteral("\r\n") + hint.toString()));
}

qsizetype distinctCount(Pool pool) {
    std::sort(pool.begin(), pool.end());
    return std::unique(pool.begin(), pool.end()) - pool.begin();
}

// `pool` holds at least `length` distinct characters when `noRepeats` is set.
QString draw(Pool pool, int length, bool noRepeats) {
    Pool result;
    while (result.size() < std::size_t(length)) {
        const char32_t c = pool[crypto::secureRandomBelow(std::uint32_t(pool.size()))];
        // Taking every copy of a drawn character out of the pool gives the same odds as drawing
        // again until another one comes, without the long runs of retries when one character
        // fills most of the pool.
        if (noRepeats) std::erase(pool, c);
        result.push_back(c);
    }
    return QString::fromUcs4(result.data(), qsizetype(result.size()));
}

GenerationResult generateFrom(const GenerationSettings& s) {
    if (!s.mask.isEmpty()) return GenerateByMask(s.mask, s.exclude);

    QString characters;
    if (s.upper == kFlagOn) characters += kLatinCapitals;
    if (s.lower == kFlagOn) characters += kLatinSmallLetters;
    if (s.digits == kFlagOn) characters += kDigits;
    characters += s.include;
    Pool pool = codePoints(characters);
    // One character would make a password of one repeated letter.
    if (pool.size() < 2) return noConditions();

    if (!s.exclude.isEmpty()) {
        const Pool excluded = codePoints(s.exclude);
        std::erase_if(pool, [&excluded](char32_t c) { return excluded.find(c) != Pool::npos; });
        if (pool.empty()) return notEnoughCharacters(kRemoveExclusions);
    }

    bool number = false;
    const int length = s.length.trimmed().toInt(&number);
    if (!number || length > kMaxPasswordLength) return noConditions();
    if (length <= 0) return {};
    const bool noRepeats = s.noRepeats == kFlagOn;
    if (noRepeats && distinctCount(pool) < length) return notEnoughCharacters(kAllowRepeats);
    return {draw(std::move(pool), length, noRepeats), {}};
}

// What one class position of a mask asks for: the letter written in the mask only picks the
// class.
struct MaskClass {
    QStringView members;
    QStringView upper;
    QStringView lower;
    QStringView include;
};

constexpr MaskClass kMaskClasses[] = {
    {kLatinCapitals, u"1", u"", u""},
    {kLatinSmallLetters, u"0", u"1", u""},
    {kRussianCapitals, u"0", u"", kRussianCapitals},
    {kRussianSmallLetters, u"0", u"", kRussianSmallLetters},
    {kDigits, u"0", u"", kDigits},
    {kMaskAnySpecial, u"0", u"", kSpecialCharacters},
};

}  // namespace

GenerationResult GeneratePassword(const GenerationSettings& settings,
                                  const storage::SettingsSlots& base, QStringView templateIndex) {
    if (!settings.upper.isEmpty()) return generateFrom(settings);
    if (base.value(storage::Slot::GeneratorTemplates).isEmpty()) return noConditions();
    bool number = true;
    const qsizetype index = templateIndex.isEmpty() ? currentTemplateIndex(base)
                                                    : templateIndex.trimmed().toLongLong(&number);
    const std::optional<GeneratorTemplate> stored =
        number ? readTemplate(base, index) : std::nullopt;
    if (!stored) return noConditions();
    return generateFrom(stored->settings);
}

GenerationResult GeneratePassword(const GenerationSettings& settings) {
    return GeneratePassword(settings, storage::SettingsSlots());
}

GenerationResult GenerateByMask(QStringView mask, QStringView exclude) {
    GenerationResult result;
    for (const QChar c : mask) {
        const auto* found = std::find_if(std::begin(kMaskClasses), std::end(kMaskClasses),
                                         [c](const MaskClass& k) { return k.members.contains(c); });
        if (found == std::end(kMaskClasses)) {
            // The special characters other than the asterisk stand for themselves, untouched by
            // the exclusions; anything else in a mask makes nothing.
            if (kSpecialCharacters.contains(c)) result.password += c;
            continue;
        }
        GenerationSettings position;
        position.upper = found->upper.toString();
        position.lower = found->lower.toString();
        position.length = QStringLiteral("1");
        position.include = found->include.toString();
        position.exclude = exclude.toString();
        const GenerationResult made = generateFrom(position);
        result.password += made.password;
        result.failures += made.failures;
    }
    return result;
}

}  // namespace vaultrix::generator
