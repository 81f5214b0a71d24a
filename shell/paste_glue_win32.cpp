#include "shell/paste_glue_win32.h"

#include <string>

#include "base/app_directory.h"
#include "base/app_win32.h"
#include "base/watched_file_win32.h"
#include "context/app_send_rule.h"
#include "input/hooks_win32.h"
#include "input/paste_win32.h"
#include "input/typing.h"
#include "settings/log_win32.h"
#include "shell/app_win32.h"

namespace {

WatchedFile apps_file;
std::string apps_bytes;
bool start_failure_logged = false;
constexpr std::size_t APPS_MAX_BYTES = 1 << 20;

}  // namespace

void follow_send_rule(const ForegroundSample& sample) {
    const std::wstring path = app_directory + L"\\apps.txt";
    if (watched_file_changed(path, apps_file)) {
        apps_bytes.clear();
        if (apps_file.exists) read_small_file(path, apps_bytes, APPS_MAX_BYTES);
    }
    // The panel in front names our own process: the program behind it keeps its rule.
    if (sample.kind != ForegroundKind::other || sample.name == OWN_EXE_NAME) return;
    const AppRule rule = app_send_options(apps_bytes, sample.name);
    DWORD error = 0;
    set_send_rule(app().typing, SendRule{rule.send, rule.table}, &error);
    if (error != 0 && !start_failure_logged) {
        start_failure_logged = true;
        log_event(L"Không gửi được chữ bằng dán (send=paste): lỗi " + std::to_wstring(error) +
                  L"; chữ đi bằng phím Unicode");
    }
}

void on_paste_notice(WPARAM what) {
    if (what == PASTE_NOTICE_CLIPBOARD_BUSY) {
        log_event(L"Bộ nhớ tạm đang bị chương trình khác giữ: chữ đi bằng phím Unicode");
    } else if (what == PASTE_NOTICE_INPUT_REFUSED) {
        // The field may not show what the word holds: the next key starts clean.
        typing_end_word(app().typing);
        log_event(L"Windows không nhận hết phím của một lần dán");
    }
}

CodeTable front_code_table() { return app().typing.send.table; }
