#pragma once
// Self-update: state shared between the UI thread and the one update worker.
#include <atomic>
#include <string>

enum class UpdateState : int { idle = 0, checking = 1, up_to_date = 2, available = 3, downloading = 4, failed = 5 };

// Written only by exchange, read only by load.
extern std::atomic<UpdateState> update_state;

struct UpdateInfo {
    std::wstring latest_version;   // read by the UI thread only in `available`
    std::wstring expected_sha256;
    std::wstring error_text;       // read by the UI thread only in `failed`
};
extern UpdateInfo update_info;

extern const wchar_t CURRENT_VERSION[];  // ZUMIRA_VERSION, "0.5" by default
