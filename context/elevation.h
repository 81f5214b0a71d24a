#pragma once
// Windows keep the keys of a window that runs at a higher integrity level (a program
// started as administrator) from a hook of a lower one. The refresh tells the user
// when such a window is in front; this is its decision as a plain function.
#include <set>
#include <string>

// Integrity levels, the RIDs of their mandatory-label SIDs (SECURITY_MANDATORY_*_RID).
constexpr unsigned INTEGRITY_LOW = 0x1000;
constexpr unsigned INTEGRITY_MEDIUM = 0x2000;
constexpr unsigned INTEGRITY_HIGH = 0x3000;
constexpr unsigned INTEGRITY_SYSTEM = 0x4000;

// The integrity level of one process, or that its process or token could not be opened.
struct IntegritySample {
    bool known = false;
    unsigned level = 0;
};

struct ElevationSample {
    bool foreground_other = false;  // a window other than the control window is in front
    std::wstring name;              // its lower-case executable name; may be empty
    IntegritySample foreground;
    IntegritySample own;  // ZUMIRA's own process; unknown counts as medium
};

// Whether the window in front keeps its keys from ZUMIRA. A process whose level
// cannot be read counts as higher only while ZUMIRA runs below high: a program of the
// same user started as administrator refuses a non-elevated caller its token.
bool foreground_elevated(const ElevationSample& sample);

struct ElevationOutcome {
    bool elevated_in_front = false;  // the tray's tooltip says so
    bool balloon = false;            // first time this program is in front this run
};

// With nothing or only the control window in front, the last answer stands.
// warned_programs holds the programs already told about in this run.
ElevationOutcome elevation_decide(const ElevationSample& sample, bool was_elevated_in_front,
                                  std::set<std::wstring>& warned_programs);

extern const wchar_t ELEVATED_BALLOON_TITLE[];
extern const wchar_t ELEVATED_BALLOON_TEXT[];
