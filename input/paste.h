#pragma once
// Sending text where Unicode key events are dropped (apps.txt's send=paste) or read in
// an old code table (table=tcvn3|vni): the plain part. The hook turns a verdict into
// the field's terms (code_table_verdict) and, for a program that takes pastes, hands
// the replacement to the paste sender as one PasteItem: the sender (another thread,
// input/paste_win32.cpp) puts the text on the clipboard and sends the Backspaces and
// one Ctrl+V as key events, one item after another.
#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "context/app_rules.h"
#include "input/code_table.h"
#include "input/hook_logic.h"
#include "input/replacement.h"
#include "input/send_rule.h"

// Rewrites a verdict worked out on the word as Unicode for a field that reads table:
// the Backspaces count the erased part's characters in table (a VNI letter may be two),
// the text goes in table's characters, and a Backspace inside the word that would
// pass is sent as a replacement when the letter it erases takes two. shown_before is
// what the word showed before the key. scratch keeps its storage from key to key.
void code_table_verdict(std::wstring_view shown_before, CodeTable table, const AnsiChars& ansi,
                        HookVerdict& verdict, std::wstring& scratch);

// One thing the paste sender carries out, in the order the hook saw the keys: a
// replacement (Backspaces, then the text by paste, then the key sent again, if any), or
// a key held back while earlier items were still being carried out (text empty, no
// Backspaces), so that it reaches the field after them.
struct PasteItem {
    int backspaces = 0;
    std::wstring text;
    unsigned vk = 0;  // 0: no key after
    unsigned scan = 0;
    bool extended = false;
    bool key_up = false;  // a held-back key's event was its release
    bool held = false;    // a key held back, not a replacement
};

// The hook's items to the sender, first in first out; one producer (the hook, on the
// UI thread), one consumer (the sender's thread). Fixed slots whose texts keep their
// storage: the hook allocates nothing once a text as long has been queued.
class PasteQueue {
public:
    static constexpr std::size_t CAPACITY = 256;
    PasteQueue();
    // False when full (the hook then sends the replacement as key events itself).
    bool push_replacement(const HookVerdict& verdict);
    bool push_key(unsigned vk, unsigned scan, bool extended, bool key_up);
    // A letter that passes while items wait: it goes with the paste (its text), so
    // that a burst of typing makes few pastes.
    bool push_letter(wchar_t letter);
    // The i-th oldest item (0: the oldest), or null; items stay queued (busy() stays
    // true) until pop() takes the count carried out.
    PasteItem* at(std::size_t i);
    PasteItem* front() { return at(0); }
    void pop(std::size_t count = 1);
    // Items queued or being carried out: keys that pass must wait behind them.
    bool busy() const;

private:
    PasteItem* next_slot();
    void publish();
    std::vector<PasteItem> slots_;  // CAPACITY of them, made once
    std::atomic<std::size_t> head_{0};  // written by the producer
    std::atomic<std::size_t> tail_{0};  // written by the consumer
};

// Keys never held back: Alt, the Windows keys and CapsLock. Shift and Ctrl are held
// back with the rest, so that a held-back letter goes out with the Shift it was typed
// with; the hook then reads them from its own state (HookState), which follows the
// keys it saw, where GetAsyncKeyState does not see a key the hook swallowed.
bool paste_passes_key(unsigned vk);

// Folds next into into, as if next were carried out right after it: next's
// Backspaces take what into types first, then the rest of the field's text.
void merge_paste(PasteItem& into, const PasteItem& next);

// How many items from the front go in one step, and whether as a paste: a run of
// replacements and letters (up to and with the first that sends a key again) merged
// into one paste, or a run of held-back keys sent as they are.
std::size_t paste_run(PasteQueue& queue, bool& pasting);

// The records of one item, appended, for one SendInput call: the Backspaces; then the text by
// one Ctrl+V when pasted (Shift, when held, let go around it and pressed again, so
// that the program sees Ctrl+V and not Ctrl+Shift+V: no Shift event of the user's can
// come between, it would be held back behind the item), or as Unicode key events when
// not (the clipboard was held by another program); then the key. No filler: such a
// program completes nothing.
void paste_records(const PasteItem& item, bool pasted, bool shift_held, std::vector<KeyRecord>& records);

// The names of the clipboard formats that keep what ZUMIRA puts on the clipboard out
// of clipboard managers, the clipboard history and the cloud clipboard.
extern const wchar_t CLIPBOARD_EXCLUDE_FORMAT[];
extern const wchar_t CLIPBOARD_HISTORY_FORMAT[];
extern const wchar_t CLIPBOARD_CLOUD_FORMAT[];
