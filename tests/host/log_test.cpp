/*
 * Checks how log entries are worded, formatted and kept within a size limit. The log_text
 * functions build the message, log_line puts the time in front, converts to UTF-8 and adds CR LF,
 * and log_appended joins the line to the existing log under a byte cap. Time and log contents are
 * passed in as values, so the tests need neither a clock nor a file.
 */
#include <gtest/gtest.h>

#include <string>

#include "settings/log.h"
#include "tests/host/test_text.h"

namespace {

// Hour, minute and second are single digits, so the expected lines also prove the zero padding.
const LocalTime noon{2026, 12, 20, 9, 5, 7};

TEST(LogLine, LocalTimeThenTheTextInUtf8AndCrLf) {
    EXPECT_EQ(log_line(noon, log_text_start(L"0.5")), "2026-12-20 09:05:07 ZUMIRA 0.5 kh\xe1\xbb\x9fi \xc4\x91\xe1\xbb\x99ng\r\n");
    // One event is one line, whatever its text holds.
    EXPECT_EQ(log_line(noon, L"a\r\nb\nc"), "2026-12-20 09:05:07 a  b c\r\n");
    // Outside the BMP (a pair of surrogates on Windows), and a lone surrogate.
    std::wstring face;
    if (sizeof(wchar_t) == 2) {
        face = {wchar_t(0xD83D), wchar_t(0xDE00), wchar_t(0xD800)};
    } else {
        face = {wchar_t(0x1F600), wchar_t(0xD800)};
    }
    // Both forms of U+1F600 must give the same four bytes. The lone surrogate becomes EF BF BD,
    // the replacement character U+FFFD.
    EXPECT_EQ(utf8_from_wide(face), "\xf0\x9f\x98\x80\xef\xbf\xbd");
}

TEST(LogLine, ALongTextIsCutAtACharacterBoundary) {
    std::wstring text(LOG_TEXT_MAX_BYTES, L'a');
    text[LOG_TEXT_MAX_BYTES - 1] = L'\x1ec7';  // ệ: three bytes, the last two past the limit
    const std::string line = log_line(noon, text);
    const std::string prefix = "2026-12-20 09:05:07 ";
    // The text is two bytes over the limit, and a cut exactly there would keep one byte of ệ, so
    // the whole letter goes. The limit covers the text alone, not the time or the CR LF, which is
    // the 2 added here.
    ASSERT_EQ(line.size(), prefix.size() + LOG_TEXT_MAX_BYTES - 1 + 2);
    EXPECT_EQ(line.substr(line.size() - 3), "a\r\n");
}

TEST(LogAppend, DropsTheOlderHalfAtALineStartWhenFull) {
    struct Case {
        const char* what;
        std::string existing, line;
        std::size_t cap;
        std::string expected;
    } cases[] = {
        {"room left", "one\r\n", "two\r\n", 10, "one\r\ntwo\r\n"},
        {"empty log", "", "two\r\n", 5, "two\r\n"},
        // 20 bytes, cap 20: the newer 10 bytes start inside "bbbb", so from "cccc".
        {"full: older half out", "aaaa\r\nbbbb\r\ncccc\r\n\r\n", "dddd\r\n", 20, "cccc\r\n\r\ndddd\r\n"},
        {"half starts at a line start", "aaaa\r\nbbbb\r\n", "cc\r\n", 12, "bbbb\r\ncc\r\n"},
        {"no line start in the newer half", "aaaaaaaaaaaaaaaaaaaa", "x\r\n", 20, "x\r\n"},
    };
    // A result of exactly the cap still fits: 5 + 5 = 10 in the first row. In the fourth, 12 old
    // bytes halve at 6, already a line start, so "bbbb" is kept whole.
    for (const Case& c : cases) EXPECT_EQ(log_appended(c.existing, c.line, c.cap), c.expected) << c.what;
}

TEST(LogAppend, TheCapHoldsOverManyLines) {
    std::string log;
    for (int i = 0; i < 5000; ++i) {
        log = log_appended(log, log_line(noon, log_text_hook_failed(i % 2 == 0, 1400 + i)));
        ASSERT_LE(log.size(), LOG_CAP_BYTES);
    }
    EXPECT_GT(log.size(), LOG_CAP_BYTES / 2);
    EXPECT_EQ(log.compare(0, 11, "2026-12-20 "), 0);  // starts with a whole line
    // The last i is 4999, and 1400 + 4999 = 6399.
    EXPECT_NE(log.find("6399)"), std::string::npos);   // the newest line is kept
}

TEST(LogTexts, NameTheFailureAndItsErrorNumber) {
    EXPECT_EQ(log_text_hook_failed(true, 1428), w("Không cài được hook bàn phím (lỗi 1428)"));
    EXPECT_EQ(log_text_hook_failed(false, 5), w("Không cài được hook chuột (lỗi 5)"));
    EXPECT_EQ(log_text_hooks_redone(1520, true),
              w("Windows thấy phím/chuột mà hook không nhận được (trễ 1520 ms, hook bàn phím đã bị Windows "
                "gỡ), đã cài lại hook"));
    EXPECT_EQ(log_text_hooks_redone(2000, false),
              w("Windows thấy phím/chuột mà hook không nhận được (trễ 2000 ms), đã cài lại hook"));
    EXPECT_EQ(log_text_raw_input_failed(5),
              w("Không theo dõi được phím/chuột để canh hook (lỗi 5), sẽ thử lại"));
    EXPECT_EQ(log_text_tray_failed(1460), w("Không thêm được icon vào khay hệ thống (lỗi 1460), sẽ thử lại"));
    // A nonzero error number is the one shown. The HTTP status appears only when the error is 0,
    // so the 200 beside error 13 is left out.
    EXPECT_EQ(log_text_update_check_failed(12029, 0), w("Kiểm tra bản mới thất bại (lỗi 12029)"));
    EXPECT_EQ(log_text_update_check_failed(0, 404), w("Kiểm tra bản mới thất bại (HTTP 404)"));
    EXPECT_EQ(log_text_update_download_failed(13, 200), w("Tải bản mới thất bại (lỗi 13)"));
}

}  // namespace
