#include "storage/RecordsText.h"

#include <sys/mman.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <QtEndian>

#include "crypto/BlockCipher.h"
#include "crypto/Cp1251.h"
#include "crypto/LargeBuffer.h"
#include "storage/RecordList.h"

namespace vaultrix::storage {
namespace {

constexpr std::size_t kReleaseStep = std::size_t(4) << 20;

// Returns the whole pages of [from, to) to the system. The bytes there are
// never read again, so the zero pages a later touch would bring are harmless.
void releasePages(const char* from, const char* to) {
    static const std::uintptr_t page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t begin = (std::uintptr_t(from) + page - 1) / page * page;
    const std::uintptr_t end = std::uintptr_t(to) / page * page;
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
}

QString cp1251Record(std::string_view bytes) {
    QString text(qsizetype(bytes.size()), Qt::Uninitialized);
    crypto::fromCp1251(bytes, reinterpret_cast<char16_t*>(text.data()));
    return text;
}

QString utf16Record(std::string_view bytes) {
    QString text(qsizetype(bytes.size() / 2), Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = QChar(qFromLittleEndian<quint16>(bytes.data() + 2 * i));
    return text;
}

constexpr std::size_t kFieldSeparators = kRecordFieldCount - 1;

// Where the next byte `code` lies from `from` on; the end when there is none.
std::size_t nextCp1251Byte(std::string_view plain, std::size_t from, char code) {
    const std::size_t at = plain.find(code, from);
    return at == std::string_view::npos ? plain.size() : at;
}

// The same for a UTF-16LE code unit: only whole units count, never the byte
// of a character whose other byte is the code.
std::size_t nextUtf16Unit(std::string_view plain, std::size_t from, char16_t code) {
    for (std::size_t at = from; at < plain.size(); at += 2)
        if (qFromLittleEndian<quint16>(plain.data() + at) == code) return at;
    return plain.size();
}

// How many of the bytes are `code`; sixteen are compared at a time, which for records of a few
// hundred bytes is several times quicker than searching for each one.
std::size_t countCp1251Bytes(std::string_view bytes, char code) {
    std::size_t count = 0;
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi8(code);
    const __m128i zero = _mm_setzero_si128();
    while (i + 16 <= bytes.size()) {
        // Each lane counts its own hits in a byte, so they are added up every 255 rounds.
        __m128i hits = zero;
        for (int round = 0; round < 255 && i + 16 <= bytes.size(); ++round, i += 16) {
            const __m128i chunk =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + i));
            hits = _mm_sub_epi8(hits, _mm_cmpeq_epi8(chunk, wanted));
        }
        const __m128i sums = _mm_sad_epu8(hits, zero);  // two sums of eight lanes
        count += std::size_t(_mm_extract_epi16(sums, 0) + _mm_extract_epi16(sums, 4));
    }
#endif
    for (; i < bytes.size(); ++i) count += bytes[i] == code;
    return count;
}

// Whether a record holds the field separators every record our writers make has.
bool hasAllFieldSeparators(std::string_view record, bool utf16le) {
    if (!utf16le) return countCp1251Bytes(record, '\x01') >= kFieldSeparators;
    std::size_t count = 0;
    for (std::size_t at = 0; at < record.size(); at += 2)
        count += qFromLittleEndian<quint16>(record.data() + at) == 1;
    return count >= kFieldSeparators;
}

}  // namespace

RecordsMaker::RecordsMaker(bool utf16le, std::size_t plainBytes)
    : m_utf16le(utf16le), m_heap(plainBytes / (utf16le ? 2 : 1) * sizeof(char16_t)) {}

bool RecordsMaker::make(std::string_view record) {
    if (!record.empty() && !hasAllFieldSeparators(record, m_utf16le)) {
        m_damaged = true;
        return false;
    }
    m_records.append(m_utf16le ? utf16Record(record) : cp1251Record(record));
    m_heap.step();
    return true;
}

bool RecordsMaker::take(std::string_view piece) {
    if (m_damaged) return false;
    m_any = m_any || !piece.empty();
    const std::size_t unit = m_utf16le ? 2 : 1;
    for (std::size_t start = 0;;) {
        const std::size_t end =
            m_utf16le ? nextUtf16Unit(piece, start, u'\x03') : nextCp1251Byte(piece, start, '\x03');
        if (end == piece.size()) {
            m_carry.append(piece.substr(start));
            return true;
        }
        std::string_view record = piece.substr(start, end - start);
        if (!m_carry.empty()) {
            m_carry.append(record);
            record = m_carry;
        }
        if (!make(record)) return false;
        m_carry.clear();
        start = end + unit;
    }
}

std::optional<QStringList> RecordsMaker::finish() {
    // The bytes after the last separator are the last record, even none.
    if (m_damaged || (m_any && !make(m_carry))) return std::nullopt;
    return std::move(m_records);
}

std::optional<QStringList> recordsFromPlainBytes(std::string_view plain, bool utf16le) {
    if (plain.size() % (utf16le ? 2 : 1) != 0) return std::nullopt;
    RecordsMaker maker(utf16le, plain.size());
    // Made a stretch at a time (a whole number of code units), the pages of each but the last
    // handed back once its records are made.
    for (std::size_t start = 0; start < plain.size(); start += kReleaseStep) {
        const std::string_view stretch = plain.substr(start, kReleaseStep);
        if (!maker.take(stretch)) return std::nullopt;
        if (start + kReleaseStep < plain.size())
            releasePages(stretch.data(), stretch.data() + stretch.size());
    }
    return maker.finish();
}

std::string recordsToPlainBytes(const QStringList& records, bool utf16le) {
    const std::size_t unit = utf16le ? 2 : 1;
    std::size_t most = records.isEmpty() ? 0 : std::size_t(records.size() - 1);
    for (const QString& record : records) most += std::size_t(record.size());
    most *= unit;
    // Fresh, so it goes on huge pages mapped at once rather than faulted in page by page.
    std::string bytes;
    crypto::reserveFresh(bytes, most + crypto::kInPlaceFrameRoom);
    bytes.resize(most);
    char* out = bytes.data();
    forEachJoinedSlice(records, [&](std::u16string_view slice) {
        if (!utf16le) {
            out += crypto::toCp1251(slice, out);
            return;
        }
        for (const char16_t unit16 : slice) {
            qToLittleEndian<quint16>(unit16, out);
            out += 2;
        }
    });
    // Shrinking keeps the capacity, and with it the room for the frame.
    bytes.resize(std::size_t(out - bytes.data()));
    return bytes;
}

}  // namespace vaultrix::storage
