#include "engine/syllable_rules.h"

#include <array>
#include <cstddef>

#include "engine/vowel_table.h"

namespace {

constexpr wchar_t D_STROKE = 0x0111;  // đ

// The capital of a lower-case Vietnamese letter: ASCII and Latin-1 are 0x20 below,
// Latin Extended-A/B and the Vietnamese block put each capital just before its letter.
constexpr wchar_t capital_of(wchar_t c) {
    return static_cast<wchar_t>(c < 0x100 ? c - 0x20 : c - 1);
}

struct Decoded {
    wchar_t toneless = 0;  // lower case; 0: not a Vietnamese letter
    std::uint8_t tone = 0;
    std::uint8_t code = 0;  // the letter's 5 bits in pack_syllable; 0: no syllable has it
};

constexpr std::wstring_view PACK_LETTERS = L"abcdeghiklmnopqrstuvxyăâêôơưđ";
constexpr std::size_t PACK_LENGTH = 7;
constexpr unsigned SYLLABLE_BITS = 35, KEY_BITS = 60;
constexpr std::size_t KEY_LENGTH = 12;

constexpr std::uint8_t pack_code(wchar_t toneless) {
    const std::size_t found = PACK_LETTERS.find(toneless);
    return found == std::wstring_view::npos ? 0 : static_cast<std::uint8_t>(found + 1);
}

// Every non-ASCII Vietnamese letter lies in one of these two ranges.
constexpr unsigned LATIN_FIRST = 0x00C0, LATIN_LAST = 0x01B0;
constexpr unsigned BLOCK_FIRST = 0x1EA0, BLOCK_LAST = 0x1EF9;
using DecodeTable = std::array<Decoded, (LATIN_LAST - LATIN_FIRST + 1) + (BLOCK_LAST - BLOCK_FIRST + 1)>;

constexpr int decode_index(unsigned c) {
    if (c >= LATIN_FIRST && c <= LATIN_LAST) return static_cast<int>(c - LATIN_FIRST);
    if (c >= BLOCK_FIRST && c <= BLOCK_LAST) return static_cast<int>(LATIN_LAST - LATIN_FIRST + 1 + c - BLOCK_FIRST);
    return -1;
}

constexpr DecodeTable make_decode_table() {
    DecodeTable table{};
    for (int r = 0; r < VOWEL_ROWS; ++r) {
        const wchar_t* row = VOWEL_TABLE[r].chars;
        for (int tone = 0; tone < 6; ++tone) {
            const wchar_t lower = row[tone];
            for (wchar_t c : {lower, capital_of(lower)}) {
                const int index = decode_index(static_cast<unsigned>(c));
                if (index >= 0) {
                    table[static_cast<std::size_t>(index)] = {row[0], static_cast<std::uint8_t>(tone), pack_code(row[0])};
                }
            }
        }
    }
    for (wchar_t c : {D_STROKE, capital_of(D_STROKE)}) {
        table[static_cast<std::size_t>(decode_index(static_cast<unsigned>(c)))] = {D_STROKE, 0, pack_code(D_STROKE)};
    }
    return table;
}

constexpr DecodeTable DECODE_TABLE = make_decode_table();

constexpr std::array<std::uint8_t, 26> make_ascii_codes() {
    std::array<std::uint8_t, 26> codes{};
    for (wchar_t c = L'a'; c <= L'z'; ++c) codes[static_cast<std::size_t>(c - L'a')] = pack_code(c);
    return codes;
}

constexpr std::array<std::uint8_t, 26> ASCII_CODES = make_ascii_codes();

Decoded decode(wchar_t c) {
    if (c >= L'a' && c <= L'z') return {c, 0, ASCII_CODES[static_cast<std::size_t>(c - L'a')]};
    if (c >= L'A' && c <= L'Z') {
        const wchar_t lower = static_cast<wchar_t>(c + 0x20);
        return {lower, 0, ASCII_CODES[static_cast<std::size_t>(lower - L'a')]};
    }
    const int index = decode_index(static_cast<unsigned>(c));
    return index < 0 ? Decoded{} : DECODE_TABLE[static_cast<std::size_t>(index)];
}

bool one_of(wchar_t c, const wchar_t* letters) {
    for (; *letters; ++letters) {
        if (*letters == c) return true;
    }
    return false;
}

}  // namespace

SyllableLetter syllable_letter(wchar_t c) {
    const Decoded decoded = decode(c);
    return {decoded.toneless, static_cast<Tone>(decoded.tone)};
}

bool holds_vowel(std::wstring_view text) {
    for (wchar_t c : text) {
        const wchar_t letter = decode(c).toneless;
        if (letter != 0 && letter != D_STROKE && one_of(letter, L"aăâeêioôơuưy")) return true;
    }
    return false;
}

std::uint64_t pack_syllable(std::wstring_view toneless) {
    if (toneless.size() > PACK_LENGTH) return 0;
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < PACK_LENGTH; ++i) {
        std::uint64_t code = 0;
        if (i < toneless.size()) {
            code = pack_code(toneless[i]);
            if (code == 0) return 0;
        }
        value = value << 5 | code;
    }
    return value;
}

namespace {

// The tones of a packed toneless syllable (with BEYOND_RULES), 0 when it is not in use.
std::uint8_t tones_of_packed(std::uint64_t packed) {
    const std::uint64_t mixed = mix_packed(packed, SYLLABLE_BITS);
    const std::size_t bucket = static_cast<std::size_t>(mixed & ((1u << SYLLABLE_BUCKET_BITS) - 1));
    const std::uint32_t rest = static_cast<std::uint32_t>(mixed >> SYLLABLE_BUCKET_BITS);
    for (std::size_t i = SYLLABLE_BUCKETS[bucket]; i < SYLLABLE_BUCKETS[bucket + 1]; ++i) {
        if ((SYLLABLE_ENTRIES[i] >> 7) == rest) return static_cast<std::uint8_t>(SYLLABLE_ENTRIES[i] & 0x7F);
    }
    return 0;
}

}  // namespace

std::uint8_t tones_in_use(std::wstring_view toneless) {
    const std::uint64_t packed = pack_syllable(toneless);
    return packed == 0 ? 0 : tones_of_packed(packed);
}

bool is_valid_syllable(std::wstring_view text) {
    // Decoding packs as it goes: the table holds only what the rules spell (or marks it),
    // so the lookup is the whole check.
    if (text.empty() || text.size() > PACK_LENGTH) return false;
    std::uint64_t packed = 0;
    unsigned tone = 0;
    for (std::size_t i = 0; i < PACK_LENGTH; ++i) {
        unsigned code = 0;
        if (i < text.size()) {
            const Decoded decoded = decode(text[i]);
            if (decoded.code == 0) return false;
            if (decoded.tone != 0) {
                if (tone != 0) return false;
                tone = decoded.tone;
            }
            code = decoded.code;
        }
        packed = packed << 5 | code;
    }
    return (tones_of_packed(packed) >> tone) & 1;
}

bool is_english_first(std::wstring_view keys) {
    const EnglishKeys kind = english_keys(keys);
    return kind == EnglishKeys::english_first || kind == EnglishKeys::always_first;
}

EnglishKeys english_keys(std::wstring_view keys) {
    if (keys.size() < 2 || keys.size() > KEY_LENGTH) return EnglishKeys::none;
    std::uint64_t packed = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Only A-Z and a-z land in 0..25.
        const unsigned code = static_cast<unsigned>((keys[i] | 0x20) - L'a');
        if (code >= 26) return EnglishKeys::none;
        packed = packed << 5 | (code + 1);
    }
    packed <<= 5 * (KEY_LENGTH - keys.size());
    const std::uint64_t mixed = mix_packed(packed, KEY_BITS);
    const std::size_t bucket = static_cast<std::size_t>(mixed & ((1u << ENGLISH_FIRST_BUCKET_BITS) - 1));
    const std::uint64_t rest = mixed >> ENGLISH_FIRST_BUCKET_BITS;
    constexpr std::uint64_t REST_MASK = (std::uint64_t{1} << ENGLISH_KIND_SHIFT) - 1;
    for (std::size_t i = ENGLISH_FIRST_BUCKETS[bucket]; i < ENGLISH_FIRST_BUCKETS[bucket + 1]; ++i) {
        if ((ENGLISH_FIRST_ENTRIES[i] & REST_MASK) == rest) {
            return static_cast<EnglishKeys>(ENGLISH_FIRST_ENTRIES[i] >> ENGLISH_KIND_SHIFT);
        }
    }
    return EnglishKeys::none;
}
