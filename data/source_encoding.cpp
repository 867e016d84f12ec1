#include "data/source_encoding.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>

#include <iconv.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif
#include <unicode/utf8.h>

#include "data/display_text.h"
#include "data/parse_fault_text.h"

namespace expcalc {

namespace {

constexpr std::string_view kUtf8 = "UTF-8";

bool SameLetters(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The encoding pseudo-attribute of the XML declaration at the start of
// bytes (read as ASCII), or nothing.
std::string_view DeclaredEncoding(std::string_view bytes) {
    if (!bytes.starts_with("<?xml") || bytes.size() < 6 || !IsBlank(bytes[5])) return {};
    std::string_view declaration = bytes.substr(0, bytes.find("?>"));
    for (std::size_t at = declaration.find("encoding"); at != std::string_view::npos;
         at = declaration.find("encoding", at + 1)) {
        if (!IsBlank(declaration[at - 1])) continue;
        std::size_t pos = at + 8;
        while (pos < declaration.size() && IsBlank(declaration[pos]))
            ++pos;
        if (pos == declaration.size() || declaration[pos] != '=') continue;
        ++pos;
        while (pos < declaration.size() && IsBlank(declaration[pos]))
            ++pos;
        if (pos == declaration.size() || (declaration[pos] != '"' && declaration[pos] != '\'')) continue;
        const std::size_t end = declaration.find(declaration[pos], pos + 1);
        if (end == std::string_view::npos) return {};
        return declaration.substr(pos + 1, end - pos - 1);
    }
    return {};
}

// XML's EncName: [A-Za-z] ([A-Za-z0-9._] | '-')*. This also keeps iconv's
// own suffixes ("//IGNORE") and its locale-dependent names ("") out.
bool IsEncodingName(std::string_view Name) {
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    return !Name.empty() && Name.size() <= kQuotedLength && letter(Name[0]) &&
           std::all_of(Name.begin(), Name.end(),
                       [&](char c) { return letter(c) || digit(c) || c == '.' || c == '_' || c == '-'; });
}

std::string Quoted(std::string_view Name) {
    return "\"" + DisplayText(Name, kQuotedLength) + "\"";
}

class TConverter {
public:
    explicit TConverter(const std::string& from) : cd_(iconv_open("UTF-8", from.c_str())) {}
    ~TConverter() {
        if (IsOpen()) iconv_close(cd_);
    }
    TConverter(const TConverter&) = delete;
    TConverter& operator=(const TConverter&) = delete;

    bool IsOpen() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts input (the whole of it) into output; false, with output holding what
    // was converted before the fault, on a sequence that is invalid or cut
    // off at the end.
    bool Convert(std::string_view input, std::string& output) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
        output.assign(input.size() + input.size() / 2 + 16, '\0');
        char* in = const_cast<char*>(input.data());  // iconv does not write to its input
        std::size_t inLeft = input.size();
        std::size_t used = 0;
        bool flushing = false;  // the last call writes what a stateful encoding still holds
        for (;;) {
            char* out = output.data() + used;
            std::size_t outLeft = output.size() - used;
            const std::size_t done =
                flushing ? iconv(cd_, nullptr, nullptr, &out, &outLeft) : iconv(cd_, &in, &inLeft, &out, &outLeft);
            used = static_cast<std::size_t>(out - output.data());
            if (done != static_cast<std::size_t>(-1)) {
                if (flushing) break;
                flushing = true;
                continue;
            }
            if (errno != E2BIG) {
                output.resize(used);
                return false;
            }
            output.resize(output.size() * 2);
        }
        output.resize(used);
        return true;
    }

private:
    iconv_t cd_;
};

// Bytes that need no further look: printable ASCII and the three blanks XML
// allows below it (tab, line feed, carriage return), nearly all of a file.
bool IsPlainByte(std::uint8_t byte) {
    return (byte >= 0x20 && byte < 0x80) || byte == '\t' || byte == '\n' || byte == '\r';
}

#if defined(__x86_64__) && defined(__GNUC__)
#define EXPCALC_PLAIN_RUN_AVX2 1
// Where the processor has AVX2: how far from `at` the bytes are printable
// ASCII or line feeds, 64 at a time; the caller looks at the rest.
__attribute__((target("avx2"))) std::int32_t PlainAsciiRunAvx2(const std::uint8_t* bytes, std::int32_t at,
                                                               std::int32_t length) {
    const __m256i space = _mm256_set1_epi8(0x20);
    const __m256i lineFeed = _mm256_set1_epi8('\n');
    while (length - at >= 64) {
        const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + at));
        const __m256i second = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + at + 32));
        // Signed, so bytes from 0x80 up are below 0x20 as well.
        const __m256i lowFirst =
            _mm256_andnot_si256(_mm256_cmpeq_epi8(first, lineFeed), _mm256_cmpgt_epi8(space, first));
        const __m256i lowSecond =
            _mm256_andnot_si256(_mm256_cmpeq_epi8(second, lineFeed), _mm256_cmpgt_epi8(space, second));
        if (_mm256_movemask_epi8(_mm256_or_si256(lowFirst, lowSecond)) != 0) break;
        at += 64;
    }
    return at;
}

bool HasAvx2() {
    static const bool kHas = __builtin_cpu_supports("avx2") != 0;
    return kHas;
}
#endif

// How many bytes from `at` on are plain (IsPlainByte): 64 at a time where
// the processor has AVX2, then 16 at a time where SSE2 is there (every
// x86-64 processor has it). A file's lines are short: a block test that
// stopped at every line break would fall back to single bytes most of the
// time.
std::int32_t PlainRun(const std::uint8_t* bytes, std::int32_t at, std::int32_t length) {
#if defined(EXPCALC_PLAIN_RUN_AVX2)
    if (HasAvx2()) at = PlainAsciiRunAvx2(bytes, at, length);
#endif
#if defined(__SSE2__)
    const __m128i space = _mm_set1_epi8(0x20);
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    // Two blocks at a time need only one test against line feeds, the one
    // blank nearly every block holds; a block with anything else below 0x20
    // is looked at again below.
    while (length - at >= 32) {
        const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
        const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at + 16));
        const __m128i lowFirst = _mm_andnot_si128(_mm_cmpeq_epi8(first, lineFeed), _mm_cmplt_epi8(first, space));
        const __m128i lowSecond = _mm_andnot_si128(_mm_cmpeq_epi8(second, lineFeed), _mm_cmplt_epi8(second, space));
        if (_mm_movemask_epi8(_mm_or_si128(lowFirst, lowSecond)) != 0) break;
        at += 32;
    }
    while (length - at >= 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
        // Signed, so bytes from 0x80 up are below 0x20 as well.
        const __m128i low = _mm_cmplt_epi8(block, space);
        const __m128i blank = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, tab), _mm_cmpeq_epi8(block, lineFeed)),
                                           _mm_cmpeq_epi8(block, carriageReturn));
        const int other = _mm_movemask_epi8(_mm_andnot_si128(blank, low));
        if (other != 0) return at + __builtin_ctz(static_cast<unsigned>(other));
        at += 16;
    }
#endif
    while (at < length && IsPlainByte(bytes[at]))
        ++at;
    return at;
}

// Text that is valid UTF-8 and holds only characters XML 1.0 allows.
void CheckCharacters(std::string_view Text) {
    if (Text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw TSourceFault("File too large", TSourceLine{});
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(Text.data());
    const auto length = static_cast<std::int32_t>(Text.size());
    std::int32_t at = 0;
    while (at < length) {
        at = PlainRun(bytes, at, length);
        if (at == length) break;
        const std::int32_t start = at;
        UChar32 c = bytes[at];
        if (c < 0x80) {
            ++at;
        } else {
            U8_NEXT(bytes, at, length, c);
            if (c < 0) {
                throw TSourceFault("Invalid byte sequence for the encoding " + Quoted(kUtf8),
                                   LocateLine(Text, static_cast<std::size_t>(start)));
            }
        }
        const bool allowed = c >= 0x20 ? c != 0xFFFE && c != 0xFFFF : c == '\t' || c == '\n' || c == '\r';
        if (!allowed) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
            throw TSourceFault(std::string("Character ") + code + " is not allowed in XML",
                               LocateLine(Text, static_cast<std::size_t>(start)));
        }
    }
}

}  // namespace

TSourceEncoding DetectEncoding(std::string_view bytes) {
    const auto byte = [bytes](std::size_t at) {
        return at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : 0x100u;
    };
    const unsigned b0 = byte(0), b1 = byte(1), b2 = byte(2), b3 = byte(3);
    // Byte order marks, then the first "<" in UTF-32 and UTF-16.
    if (b0 == 0 && b1 == 0 && b2 == 0xFE && b3 == 0xFF) return {"UTF-32BE", 4, false};
    if (b0 == 0xFF && b1 == 0xFE && b2 == 0 && b3 == 0) return {"UTF-32LE", 4, false};
    if (b0 == 0xFE && b1 == 0xFF) return {"UTF-16BE", 2, false};
    if (b0 == 0xFF && b1 == 0xFE) return {"UTF-16LE", 2, false};
    if (b0 == 0xEF && b1 == 0xBB && b2 == 0xBF) return {std::string(kUtf8), 3, true};
    if (b0 == 0 && b1 == 0 && b2 == 0 && b3 == '<') return {"UTF-32BE", 0, false};
    if (b0 == '<' && b1 == 0 && b2 == 0 && b3 == 0) return {"UTF-32LE", 0, false};
    // UTF-16 only when the next character is one byte wide as well: a file of
    // single bytes that starts with a stray NUL is no UTF-16, and its fault is
    // reported on its own bytes rather than on text read two bytes at a time.
    if (b0 == 0 && b1 == '<' && b2 == 0 && b3 != 0 && b3 < 0x80) return {"UTF-16BE", 0, false};
    if (b0 == '<' && b1 == 0 && b2 != 0 && b2 < 0x80 && b3 == 0) return {"UTF-16LE", 0, false};

    const std::string_view declared = DeclaredEncoding(bytes);
    if (declared.empty() || SameLetters(declared, kUtf8) || SameLetters(declared, "UTF8")) {
        return {std::string(kUtf8), 0, true};
    }
    return {std::string(declared), 0, false};
}

std::string_view DecodeSource(std::string_view bytes, std::string& decoded) {
    const TSourceEncoding encoding = DetectEncoding(bytes);
    if (encoding.IsUtf8) {
        const std::string_view text = bytes.substr(encoding.MarkLength);
        CheckCharacters(text);
        return text;
    }
    if (!IsEncodingName(encoding.Name)) {
        throw TSourceFault("Encoding " + Quoted(encoding.Name) + " is not supported", LocateLine(bytes, 0));
    }
    TConverter converter(encoding.Name);
    if (!converter.IsOpen()) {
        throw TSourceFault("Encoding " + Quoted(encoding.Name) + " is not supported", LocateLine(bytes, 0));
    }
    // A declaration read as ASCII names an encoding that must read those
    // bytes the same way. One that does not ("UTF-16" in a file of single
    // bytes, as some tools write) cannot be the file's: the bytes are read
    // as UTF-8, as without a declaration.
    if (encoding.MarkLength == 0 && bytes.starts_with("<?xml") &&
        (!converter.Convert(bytes.substr(0, 5), decoded) || decoded != "<?xml")) {
        decoded.clear();
        CheckCharacters(bytes);
        return bytes;
    }
    if (!converter.Convert(bytes.substr(encoding.MarkLength), decoded)) {
        throw TSourceFault("Invalid byte sequence for the encoding " + Quoted(encoding.Name),
                           LocateLine(decoded, decoded.size()));
    }
    CheckCharacters(decoded);
    return decoded;
}

}  // namespace expcalc
