#include "settings/log.h"

#include "base/decimal.h"


std::string utf8_from_wide(const std::wstring& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned long cp = static_cast<unsigned long>(text[i]);
        const bool high = cp >= 0xD800 && cp <= 0xDBFF;
        if (high && i + 1 < text.size() && (static_cast<unsigned long>(text[i + 1]) & 0xFC00) == 0xDC00) {
            // Joins a high and a low surrogate, ten bits from each: D83D DE00 gives 0x10000 +
            // (0x3D << 10) + 0x200 = 0x1F600. The extra ++i skips the low half, which would
            // otherwise be read again as unpaired.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<unsigned long>(text[i + 1]) & 0x3FF);
            ++i;
        } else if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            // Three bytes carry 4, 6 and 6 bits: U+1EA1 becomes E1 BA A1.
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

std::string log_line(const LocalTime& t, const std::wstring& text) {
    const auto two = [](int v) { return decimal(static_cast<unsigned>(v < 0 ? 0 : v), 2); };
    const std::string stamp = utf8_from_wide(decimal(static_cast<unsigned>(t.year < 0 ? 0 : t.year), 4) + L"-" +
                                             two(t.month) + L"-" + two(t.day) + L" " + two(t.hour) + L":" +
                                             two(t.minute) + L":" + two(t.second) + L" ");
    std::string body = utf8_from_wide(text);
    if (body.size() > LOG_TEXT_MAX_BYTES) {
        std::size_t cut = LOG_TEXT_MAX_BYTES;
        while (cut > 0 && (static_cast<unsigned char>(body[cut]) & 0xC0) == 0x80) --cut;
        body.resize(cut);
    }
    // One event, one line.
    for (char& c : body) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    return stamp + body + "\r\n";
}

std::string log_appended(const std::string& existing, const std::string& line, std::size_t cap) {
    if (existing.size() + line.size() <= cap) return existing + line;
    // The newer half, from the first whole line in it: no line is left cut at its start.
    std::size_t from = existing.size() > cap / 2 ? existing.size() - cap / 2 : 0;
    // With a cap of 65536, 65500 existing bytes and a line of 100, from is 32732. If the byte
    // before it is a line feed, a whole line already starts there; otherwise the search moves on
    // to the next one.
    if (from > 0 && existing[from - 1] != '\n') {
        const std::size_t end = existing.find('\n', from);
        // Without a further line feed there is no whole line to keep, and the log starts again
        // with the new line.
        from = end == std::string::npos ? existing.size() : end + 1;
    }
    // The result holds at most half the cap plus the line, so it stays within the cap as long as
    // the line is no longer than half of it.
    return existing.substr(from) + line;
}

std::wstring log_text_start(const std::wstring& version) { return L"ZUMIRA " + version + L" khởi động"; }

std::wstring log_text_hook_failed(bool keyboard, unsigned long error) {
    return std::wstring(keyboard ? L"Không cài được hook bàn phím" : L"Không cài được hook chuột") +
           L" (lỗi " + decimal(error) + L")";
}

std::wstring log_text_hooks_redone(unsigned long gap_ms, bool keyboard_was_removed) {
    std::wstring text = L"Windows thấy phím/chuột mà hook không nhận được (trễ " + decimal(gap_ms) +
                        L" ms";
    if (keyboard_was_removed) text += L", hook bàn phím đã bị Windows gỡ";
    return text + L"), đã cài lại hook";
}

std::wstring log_text_hook_thread_failed(unsigned long error) {
    return L"Không tạo được luồng riêng cho hook (lỗi " + decimal(error) + L"), hook chạy chung với giao diện";
}

std::wstring log_text_raw_input_failed(unsigned long error) {
    return L"Không theo dõi được phím/chuột để canh hook (lỗi " + decimal(error) + L"), sẽ thử lại";
}

std::wstring log_text_tray_failed(unsigned long error) {
    return L"Không thêm được icon vào khay hệ thống (lỗi " + decimal(error) + L"), sẽ thử lại";
}

std::wstring log_text_tray_added(unsigned tries) {
    return L"Đã thêm icon vào khay hệ thống sau " + decimal(tries) + L" lần thử";
}

static std::wstring update_failure(const wchar_t* what, unsigned long error, unsigned long http_status) {
    if (error == 0 && http_status != 0) return what + (L" (HTTP " + decimal(http_status) + L")");
    return what + (L" (lỗi " + decimal(error) + L")");
}

std::wstring log_text_update_check_failed(unsigned long error, unsigned long http_status) {
    return update_failure(L"Kiểm tra bản mới thất bại", error, http_status);
}

std::wstring log_text_update_download_failed(unsigned long error, unsigned long http_status) {
    return update_failure(L"Tải bản mới thất bại", error, http_status);
}

// "what 1, 2, 3 (hint)".
static std::wstring with_line_numbers(const wchar_t* what, const std::vector<unsigned>& lines, const wchar_t* hint) {
    std::wstring text = what;
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i == 0 ? L" " : L", ") + decimal(lines[i]);
    return text + L" (" + hint + L")";
}

static std::wstring with_error(const wchar_t* what, unsigned long error) {
    return what + (L" (lỗi " + decimal(error) + L")");
}

std::wstring log_text_macros_skipped(const std::vector<unsigned>& lines) {
    return with_line_numbers(L"macros.txt: bỏ qua dòng", lines,
                             L"cần: từ tắt, dấu Tab hoặc \" = \", chữ thay vào tối đa 2000 ký tự");
}

std::wstring log_text_macros_unreadable(unsigned long error) { return with_error(L"Không đọc được macros.txt", error); }

std::wstring log_text_apps_skipped(const std::vector<unsigned>& lines) {
    return with_line_numbers(L"apps.txt: bỏ qua phần không đọc được ở dòng", lines,
                             L"cần: tên .exe rồi chat=, start=, vietnamese=never, send=, table=");
}

std::wstring log_text_apps_unreadable(unsigned long error) { return with_error(L"Không đọc được apps.txt", error); }

std::wstring log_text_languages_unwritten(unsigned long error) {
    return with_error(L"Không ghi được languages.txt", error);
}
