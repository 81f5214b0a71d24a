#include "input/paste.h"

#include <algorithm>

#include "input/word_buffer.h"

namespace {

constexpr unsigned VKEY_SHIFT = 0x10;
constexpr unsigned VKEY_CONTROL = 0x11;
constexpr unsigned VKEY_MENU = 0x12;
constexpr unsigned VKEY_V = 'V';

void press(std::vector<KeyRecord>& records, unsigned vk, unsigned scan, unsigned flags) {
    records.push_back(KeyRecord{static_cast<unsigned short>(vk), static_cast<unsigned short>(scan), flags});
    records.push_back(
        KeyRecord{static_cast<unsigned short>(vk), static_cast<unsigned short>(scan), flags | KEYREC_KEYUP});
}

void shift(std::vector<KeyRecord>& records, bool down) {
    records.push_back(KeyRecord{static_cast<unsigned short>(VKEY_LSHIFT), 0, down ? 0u : KEYREC_KEYUP});
}

}  // namespace

const wchar_t CLIPBOARD_EXCLUDE_FORMAT[] = L"ExcludeClipboardContentFromMonitorProcessing";
const wchar_t CLIPBOARD_HISTORY_FORMAT[] = L"CanIncludeInClipboardHistory";
const wchar_t CLIPBOARD_CLOUD_FORMAT[] = L"CanUploadToCloudClipboard";

void code_table_verdict(std::wstring_view shown_before, CodeTable table, const AnsiChars& ansi,
                        HookVerdict& verdict, std::wstring& scratch) {
    if (table == CodeTable::unicode) return;
    KeyDecision& decision = verdict.decision;
    if (verdict.swallow) {
        const std::size_t erase = std::min(shown_before.size(), static_cast<std::size_t>(decision.backspaces));
        const std::wstring_view erased = shown_before.substr(shown_before.size() - erase);
        scratch.clear();
        encode_text(decision.text, table, ansi, scratch);
        decision.backspaces = static_cast<int>(encoded_length(erased, table) + (decision.backspaces - erase));
        decision.text.swap(scratch);
        // ê after e: the e stays, only the mark byte is typed.
        scratch.clear();
        encode_text(erased, table, ansi, scratch);
        keep_common_start(scratch, decision);
        return;
    }
    if (verdict.word == WordStep::backspace && !shown_before.empty()) {
        const std::size_t length = encoded_length(shown_before.substr(shown_before.size() - 1), table);
        if (length > 1) {
            verdict.swallow = true;
            decision.action = KeyAction::replace;
            decision.backspaces = static_cast<int>(length);
            decision.text.clear();
        }
    }
}

PasteQueue::PasteQueue() : slots_(CAPACITY) {
    for (PasteItem& slot : slots_) slot.text.reserve(64);
}

PasteItem* PasteQueue::next_slot() {
    const std::size_t head = head_.load(std::memory_order_relaxed);
    if ((head + 1) % CAPACITY == tail_.load(std::memory_order_acquire)) return nullptr;
    return &slots_[head];
}

void PasteQueue::publish() {
    head_.store((head_.load(std::memory_order_relaxed) + 1) % CAPACITY, std::memory_order_release);
}

bool PasteQueue::push_replacement(const HookVerdict& verdict) {
    PasteItem* slot = next_slot();
    if (slot == nullptr) return false;
    slot->backspaces = verdict.decision.backspaces;
    slot->text.assign(verdict.decision.text);
    slot->vk = verdict.resend_vk;
    slot->scan = verdict.resend_scan;
    slot->extended = verdict.resend_extended;
    slot->key_up = false;
    slot->held = false;
    publish();
    return true;
}

bool PasteQueue::push_key(unsigned vk, unsigned scan, bool extended, bool key_up) {
    PasteItem* slot = next_slot();
    if (slot == nullptr) return false;
    slot->backspaces = 0;
    slot->text.clear();
    slot->vk = vk;
    slot->scan = scan;
    slot->extended = extended;
    slot->key_up = key_up;
    slot->held = true;
    publish();
    return true;
}

bool PasteQueue::push_letter(wchar_t letter) {
    PasteItem* slot = next_slot();
    if (slot == nullptr) return false;
    slot->backspaces = 0;
    slot->text.assign(1, letter);
    slot->vk = 0;
    slot->key_up = false;
    slot->held = false;
    publish();
    return true;
}

PasteItem* PasteQueue::at(std::size_t i) {
    const std::size_t tail = tail_.load(std::memory_order_relaxed);
    const std::size_t count = (head_.load(std::memory_order_acquire) + CAPACITY - tail) % CAPACITY;
    return i < count ? &slots_[(tail + i) % CAPACITY] : nullptr;
}

void PasteQueue::pop(std::size_t count) {
    tail_.store((tail_.load(std::memory_order_relaxed) + count) % CAPACITY, std::memory_order_release);
}

void merge_paste(PasteItem& into, const PasteItem& next) {
    const std::size_t erase = static_cast<std::size_t>(next.backspaces);
    if (erase <= into.text.size()) {
        into.text.erase(into.text.size() - erase);
    } else {
        into.backspaces += static_cast<int>(erase - into.text.size());
        into.text.clear();
    }
    into.text += next.text;
    into.vk = next.vk;
    into.scan = next.scan;
    into.extended = next.extended;
}

std::size_t paste_run(PasteQueue& queue, bool& pasting) {
    const PasteItem* first = queue.at(0);
    if (first == nullptr) return 0;
    pasting = !first->held;
    std::size_t count = 0;
    while (const PasteItem* item = queue.at(count)) {
        if (item->held == pasting) break;
        ++count;
        if (pasting && item->vk != 0) break;
    }
    return count;
}

bool PasteQueue::busy() const {
    return head_.load(std::memory_order_acquire) != tail_.load(std::memory_order_acquire);
}

bool paste_passes_key(unsigned vk) {
    switch (vk) {
    case VKEY_MENU: case 0xA4: case 0xA5:  // Alt
    case 0x5B: case 0x5C:                  // the Windows keys
    case VKEY_CAPITAL:
        return true;
    default:
        return false;
    }
}

void paste_records(const PasteItem& item, bool pasted, bool shift_held, std::vector<KeyRecord>& records) {
    for (int i = 0; i < item.backspaces; ++i) press(records, VKEY_BACK, 0, 0);
    if (!item.text.empty()) {
        if (pasted) {
            if (shift_held) shift(records, false);
            records.push_back(KeyRecord{static_cast<unsigned short>(VKEY_CONTROL), 0, 0});
            press(records, VKEY_V, 0, 0);
            records.push_back(KeyRecord{static_cast<unsigned short>(VKEY_CONTROL), 0, KEYREC_KEYUP});
            if (shift_held) shift(records, true);
        } else {
            for (wchar_t unit : item.text) press(records, 0, static_cast<unsigned>(unit), KEYREC_UNICODE);
        }
    }
    if (item.vk != 0) {
        const unsigned flags = item.extended ? KEYREC_EXTENDED : 0u;
        // A held-back key goes as it came, down or up; a key sent again after a
        // replacement is pressed and let go, as replacement_records sends it.
        const KeyRecord key{static_cast<unsigned short>(item.vk), static_cast<unsigned short>(item.scan), flags};
        if (!item.held || !item.key_up) records.push_back(key);
        if (!item.held || item.key_up) records.push_back(KeyRecord{key.vk, key.scan, flags | KEYREC_KEYUP});
    }
}
