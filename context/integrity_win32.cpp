/*
 * Reads a process's integrity level from the mandatory label in its token. Every early return
 * hands back the sample as constructed; known is set only once a level is at hand.
 */
#include "context/integrity_win32.h"

#include <vector>

#include "base/scoped_win32.h"

IntegritySample process_integrity(HANDLE process) {
    IntegritySample sample;
    if (!process) return sample;
    ScopedHandle token;
    if (!OpenProcessToken(process, TOKEN_QUERY, token.out())) return sample;
    DWORD size = 0;
    // Called without a buffer just to learn the size, so its failure is expected and only size is
    // checked.
    GetTokenInformation(token.get(), TokenIntegrityLevel, nullptr, 0, &size);
    if (size == 0) return sample;
    // DWORD-aligned storage for the label and the SID it points to.
    std::vector<DWORD> buffer((size + sizeof(DWORD) - 1) / sizeof(DWORD));
    if (!GetTokenInformation(token.get(), TokenIntegrityLevel, buffer.data(), size, &size)) return sample;
    const TOKEN_MANDATORY_LABEL* label = reinterpret_cast<const TOKEN_MANDATORY_LABEL*>(buffer.data());
    PSID sid = label->Label.Sid;
    if (!sid || !IsValidSid(sid)) return sample;
    const UCHAR count = *GetSidSubAuthorityCount(sid);
    if (count == 0) return sample;
    sample.known = true;
    // The level is the SID's last sub-authority: S-1-16-8192 has one, at index 0, and gives 8192.
    sample.level = *GetSidSubAuthority(sid, count - 1);
    return sample;
}
