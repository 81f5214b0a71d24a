/*
 * Checks the updater's rules without network, file changes or a second process. Manifest text is
 * searched for its fields, the version is compared with the running one, and only a newer version
 * gets its signature decoded and verified over the version and digest. run_apply takes its actions
 * as a table of functions and read_manifest takes its verifier as an argument, so the tests can
 * script failures and count calls. The later tests cover the text answer and the command line that
 * pass between the program and its update helper.
 */
#include <cctype>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "update/update.h"

TEST(UpdateBuild, KeyIsTheBytesOfTheKeySetting) {
    const std::string setting = ZUMIRA_UPDATE_KEY_HEX;
    // digest_hex writes lower case, so a key setting in capitals fails here as well as one with
    // other bytes.
    EXPECT_EQ(digest_hex(UPDATE_KEY.data(), UPDATE_KEY.size()), std::wstring(setting.begin(), setting.end()));
}

struct FieldCase {
    // The key is given without quotation marks. An empty value stands both for a missing field and
    // for an empty one.
    const char* text;
    const char* key;
    const wchar_t* value;
};

TEST(JsonStringField, ReadsByPlainTextSearch) {
    // The rows fit a search for the quoted key, then the next colon, then the text between the
    // next two quotation marks. With "version" as the value of "name", the next colon is the one
    // after "sha256", hence ab. Backslashes are kept as they stand.
    const FieldCase cases[] = {
        {R"({"version": "0.6", "sha256": "ab12"})", "version", L"0.6"},
        {R"({"version": "0.6", "sha256": "ab12"})", "sha256", L"ab12"},
        {R"({"version":"1.0.2"})", "version", L"1.0.2"},
        {"{\n  \"version\" :\n \"0.7\"\n}", "version", L"0.7"},
        {R"({"sha256": "x"})", "version", L""},
        {R"({"version": ""})", "version", L""},
        // A number value: the next quoted text in the manifest is taken.
        {R"({"version": 1.0, "sha256": "ab"})", "version", L"sha256"},
        // The first occurrence counts, also one inside another value.
        {R"({"previous": {"version": "0.4"}, "version": "0.9"})", "version", L"0.4"},
        {R"({"name": "version", "sha256": "ab", "version": "0.9"})", "version", L"ab"},
        {R"({"version": "a\b"})", "version", L"a\\b"},
        // Keys match case-sensitively and only in their quotation marks.
        {R"({"Version": "0.6"})", "version", L""},
        {R"({version: "0.6"})", "version", L""},
        // Nothing to delimit the value with.
        {R"({"version")", "version", L""},
        {R"({"version": )", "version", L""},
        {R"({"version": "0.6)", "version", L""},
        {"", "version", L""},
    };
    for (const FieldCase& c : cases) {
        EXPECT_EQ(json_string_field(c.text, c.key), c.value) << c.text << " / " << c.key;
    }
}

TEST(JsonStringField, WidensEachByteToOneCharacter) {
    // The two UTF-8 bytes of é become two characters. signed_message turns them back into the same
    // two bytes, so the signature covers what the manifest really held.
    std::string text = "{\"version\": \"\xc3\xa9\"}";
    EXPECT_EQ(json_string_field(text, "version"), (std::wstring{wchar_t(0xc3), wchar_t(0xa9)}));
}

struct VersionCase {
    const wchar_t* text;
    std::array<int, 4> fields;
};

// Shared by the next two tests. White space may stand before a number but not before a dot: "1. 7"
// reads as 1.7, while "1 .7" stops after 1. The scan ends at the first mismatch and the remaining
// fields stay 0, so a leading v gives all zeros. Each number here fits an int, which the C
// library's scan needs.
const VersionCase VERSION_CASES[] = {
    {L"0.5", {0, 5, 0, 0}},
    {L"1", {1, 0, 0, 0}},
    {L"1.0.2", {1, 0, 2, 0}},
    {L"0.5.0.1", {0, 5, 0, 1}},
    {L"1.2.3.4.5", {1, 2, 3, 4}},
    {L"1.2-beta", {1, 2, 0, 0}},
    {L"v0.6", {0, 0, 0, 0}},
    {L"", {0, 0, 0, 0}},
    {L"sha256", {0, 0, 0, 0}},
    {L" 0.6", {0, 6, 0, 0}},
    {L"1. 7", {1, 7, 0, 0}},
    {L"1 .7", {1, 0, 0, 0}},
    {L"+2.-3", {2, -3, 0, 0}},
    {L"-", {0, 0, 0, 0}},
    {L"1.", {1, 0, 0, 0}},
    {L"1..2", {1, 0, 0, 0}},
    {L"007.010", {7, 10, 0, 0}},
    {L"2147483647.1", {2147483647, 1, 0, 0}},
    {L"0x10", {0, 0, 0, 0}},
};

TEST(VersionFields, ScanLikeTheFourNumberFormat) {
    for (const VersionCase& c : VERSION_CASES) {
        EXPECT_EQ(version_fields(c.text), c.fields) << c.text;
    }
}

// The C library's own scan agrees wherever the numbers fit an int.
TEST(VersionFields, AgreeWithTheCLibraryScan) {
    for (const VersionCase& c : VERSION_CASES) {
        // Zeroed first, because swscanf leaves the variables it does not reach untouched.
        int f[4] = {0, 0, 0, 0};
        std::swscanf(c.text, L"%d.%d.%d.%d", &f[0], &f[1], &f[2], &f[3]);
        EXPECT_EQ(version_fields(c.text), (std::array<int, 4>{f[0], f[1], f[2], f[3]})) << c.text;
    }
}

TEST(VersionFields, OutOfRangeNumbersWrap) {
    // 4294967297 is 2^32 + 1, so 1 is left.
    EXPECT_EQ(version_fields(L"4294967297.2")[0], 1);
    // 2^31 wraps to the lowest int, written as a subtraction because the literal 2147483648 does
    // not fit an int.
    EXPECT_EQ(version_fields(L"2147483648")[0], -2147483647 - 1);
}

TEST(VersionComparison, FirstDifferingFieldDecidesSigned) {
    // Each row is compared with a running version of 0.5. Fields are numbers, not text, so 0.10
    // beats 0.5; a negative field loses to the 0 of an absent one, so 0.5.-1 is older.
    struct Case {
        const wchar_t* latest;
        UpdateState result;
    } cases[] = {
        {L"0.5", UpdateState::up_to_date},     {L"0.5.0.0", UpdateState::up_to_date},
        {L"0.5.0.1", UpdateState::available},  {L"0.4.9", UpdateState::up_to_date},
        {L"1", UpdateState::available},        {L"0.6", UpdateState::available},
        {L"v0.6", UpdateState::up_to_date},    {L"v9", UpdateState::up_to_date},
        {L"", UpdateState::up_to_date},        {L"sha256", UpdateState::up_to_date},
        {L"0.10", UpdateState::available},     {L"-1.9", UpdateState::up_to_date},
        {L"0.5.-1", UpdateState::up_to_date},  {L"0.6-beta", UpdateState::available},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(check_result(c.latest, L"0.5"), c.result) << c.latest;
    }
    // The offered version comes first, the running one second. The first field settles it,
    // whatever nines follow.
    EXPECT_TRUE(is_newer_version(L"1.0", L"0.9.9.9"));
    EXPECT_FALSE(is_newer_version(L"0.9.9.9", L"1.0"));
}

TEST(ManifestRequest, CarriesTheTickInDecimal) {
    EXPECT_EQ(manifest_request_path(0), L"/version.json?x=0");
    // The largest 32-bit tick must print unsigned, not as -1.
    EXPECT_EQ(manifest_request_path(4294967295u), L"/version.json?x=4294967295");
}

TEST(Digest, ComparisonIgnoresCaseOnlyAndNeedsTheWholeString) {
    const std::wstring lower = L"9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";
    std::wstring upper = lower;
    for (wchar_t& c : upper) c = static_cast<wchar_t>(towupper(c));
    EXPECT_TRUE(digests_match(lower, lower));
    EXPECT_TRUE(digests_match(upper, lower));
    // Nothing is trimmed: one space on either side already breaks the match.
    EXPECT_FALSE(digests_match(L" " + lower, lower));
    EXPECT_FALSE(digests_match(lower + L" ", lower));
    // A matching beginning is not enough, and an empty digest matches nothing here.
    EXPECT_FALSE(digests_match(lower.substr(0, 63), lower));
    EXPECT_FALSE(digests_match(lower.substr(0, 63) + L"9", lower));
    EXPECT_FALSE(digests_match(L"", lower));
}

TEST(Digest, HexIsTwoLowerCaseDigitsPerByteInOrder) {
    // Bytes below 0x10 show that the leading zero is kept; without it the digits of neighbouring
    // bytes would run together.
    const unsigned char bytes[] = {0x00, 0x0f, 0xa0, 0xff};
    EXPECT_EQ(digest_hex(bytes, 4), L"000fa0ff");
}

TEST(DownloadBody, MustBeLargerThanOneHundredThousandBytes) {
    EXPECT_FALSE(download_body_accepted(0));
    // The lower limit is exclusive: exactly 100000 bytes is still refused.
    EXPECT_FALSE(download_body_accepted(100000));
    EXPECT_TRUE(download_body_accepted(100001));
}

TEST(ApplyMode, AskedOnlyByTheExactSwitchWithAPath) {
    // Set beforehand, so the check after the refused calls shows that none of them wrote to it.
    std::wstring target = L"unchanged";
    EXPECT_FALSE(apply_mode_target({L"ZUMIRA.exe"}, &target));
    // The switch must be the second argument, spelled exactly, with a path after it; a trailing
    // space or the reverse order is refused.
    EXPECT_FALSE(apply_mode_target({L"ZUMIRA.exe", L"--apply-update"}, &target));
    EXPECT_FALSE(apply_mode_target({L"ZUMIRA.exe", L"--APPLY-UPDATE", L"C:\\a\\ZUMIRA.exe"}, &target));
    EXPECT_FALSE(apply_mode_target({L"ZUMIRA.exe", L"--apply-update ", L"C:\\a\\ZUMIRA.exe"}, &target));
    EXPECT_FALSE(apply_mode_target({L"ZUMIRA.exe", L"C:\\a\\ZUMIRA.exe", L"--apply-update"}, &target));
    EXPECT_EQ(target, L"unchanged");
    EXPECT_TRUE(apply_mode_target({L"ZUMIRA-new.exe", L"--apply-update", L"C:\\Program Files\\Z\\ZUMIRA.exe"}, &target));
    EXPECT_EQ(target, L"C:\\Program Files\\Z\\ZUMIRA.exe");
    // Arguments after the path are ignored, unlike in helper_request, which insists on the exact
    // count.
    EXPECT_TRUE(apply_mode_target({L"n.exe", L"--apply-update", L"C:\\a.exe", L"extra"}, &target));
    EXPECT_EQ(target, L"C:\\a.exe");
}

TEST(ApplyMode, ParametersQuoteTheOwnPath) {
    // The path holds a space: without the quotation marks, the started program would receive
    // C:\Program as its target.
    EXPECT_EQ(apply_parameters(L"C:\\Program Files\\Z\\ZUMIRA.exe"),
              L"--apply-update \"C:\\Program Files\\Z\\ZUMIRA.exe\"");
}

// A scripted world for run_apply: which calls happen, in which order.
struct ApplyWorld {
    // The defaults describe a run in which everything works; a test changes just the step it wants
    // to fail.
    bool copy_ok = true;
    int replace_fails = 0;  // attempts that fail before one succeeds
    bool start_ok = true;
    std::vector<std::wstring> calls;
    int pauses = 0;
};
// The scripted functions capture nothing, so they reach the current test's record through this
// pointer.
ApplyWorld* world = nullptr;

// Filled by position: copy, replace, delete, pause, start, warn. Reordering the members of
// ApplySteps would silently swap entries that share a signature.
const ApplySteps SCRIPTED_STEPS = {
    [](const std::wstring& from, const std::wstring& to) {
        world->calls.push_back(L"copy " + from + L" " + to);
        return world->copy_ok;
    },
    [](const std::wstring& from, const std::wstring& to) {
        world->calls.push_back(L"replace " + from + L" " + to);
        // Counts down, so the first replace_fails attempts fail and the next one succeeds.
        if (world->replace_fails > 0) {
            --world->replace_fails;
            return false;
        }
        return true;
    },
    [](const std::wstring& path) { world->calls.push_back(L"delete " + path); },
    [](unsigned ms) {
        // No real waiting: the length is checked and the pause counted, outside calls so that the
        // lists compared below stay short.
        EXPECT_EQ(ms, 100u);
        ++world->pauses;
    },
    [](const std::wstring& path) {
        world->calls.push_back(L"start " + path);
        return world->start_ok;
    },
    [](const wchar_t* text) { world->calls.push_back(std::wstring(L"warn ") + text); },
};

class RunApply : public ::testing::Test {
protected:
    // gtest builds a new fixture object for each test, so every run starts with an empty record.
    void SetUp() override { world = &w; }
    // The record goes away with the fixture; clearing the pointer keeps it from outliving the
    // object.
    void TearDown() override { world = nullptr; }
    int run() { return run_apply(L"D:\\ZUMIRA-new.exe", L"D:\\ZUMIRA.exe", SCRIPTED_STEPS); }
    ApplyWorld w;
    // The copy lies in the target's own folder, so putting it in place is a rename within one
    // volume.
    const std::wstring temp = L"D:\\ZUMIRA.exe.update-tmp";
};

TEST_F(RunApply, CopiesOnceBesideThenRenamesOverTheTargetAndStartsIt) {
    w.replace_fails = 3;
    EXPECT_EQ(run(), 0);
    std::vector<std::wstring> expected = {L"copy D:\\ZUMIRA-new.exe " + temp};
    // Three failed attempts and the one that succeeds, all from the same single copy.
    for (int i = 0; i < 4; ++i) expected.push_back(L"replace " + temp + L" D:\\ZUMIRA.exe");
    expected.push_back(L"start D:\\ZUMIRA.exe");
    EXPECT_EQ(w.calls, expected);
    // One pause after each failure, none after the success.
    EXPECT_EQ(w.pauses, 3);
}

TEST_F(RunApply, GivesUpAfterOneHundredAttemptsRemovesTheCopyAndWarns) {
    // More failures than the limit, so the loop has to stop by itself.
    w.replace_fails = 1000;
    EXPECT_EQ(run(), 1);
    // The hundredth failure is followed by a pause too.
    EXPECT_EQ(w.pauses, 100);
    // One copy, one hundred replacements, then the deletion and the warning. That puts the
    // deletion at index 101 and leaves no room for a start.
    ASSERT_EQ(w.calls.size(), 1u + 100u + 2u);
    EXPECT_EQ(w.calls[101], L"delete " + temp);
    EXPECT_EQ(w.calls[102], std::wstring(L"warn ") + APPLY_WARNING_TEXT);
}

TEST_F(RunApply, ReplacedButNotStartedWarnsAndExitsWithOne) {
    w.start_ok = false;
    EXPECT_EQ(run(), 1);
    // The new program is already in place here, so the user gets a different text from the one for
    // a failed replacement.
    EXPECT_EQ(w.calls.back(), std::wstring(L"warn ") + RESTART_WARNING_TEXT);
    EXPECT_EQ(w.pauses, 0);
}

TEST_F(RunApply, NoCopyBesideTheTargetLeavesItAloneAndWarns) {
    w.copy_ok = false;
    EXPECT_EQ(run(), 1);
    // The deletion runs even though the copy failed, since a failed copy may leave part of a file
    // behind. The target is neither replaced nor started.
    std::vector<std::wstring> expected = {L"copy D:\\ZUMIRA-new.exe " + temp, L"delete " + temp,
                                          std::wstring(L"warn ") + APPLY_WARNING_TEXT};
    EXPECT_EQ(w.calls, expected);
}

TEST(SignedMessage, IsTheVersionAndTheLowerCaseDigestOnTheirOwnLines) {
    // The digest is lowered before it is signed, so a manifest with its digest in capitals still
    // matches the same signature.
    EXPECT_EQ(signed_message(L"0.6", L"9F86D081884C7D659A2FEAA0C55AD015A3BF4F1B2B0B822CD15D6C15B0F00A08"),
              "ZUMIRA update\n0.6\n9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08\n");
    EXPECT_EQ(signed_message(L"", L""), "ZUMIRA update\n\n\n");
    // Manifest values are bytes widened; each goes back as that byte.
    EXPECT_EQ(signed_message(std::wstring{L'1', wchar_t(0xe9)}, L"AbZ"), "ZUMIRA update\n1\xe9\nabz\n");
}

TEST(DecodeHex, TakesExactlyTheLowerCaseDigitsOfTheLength) {
    // 8 + 120 = 128 digits, exactly the 64 bytes of a Signature.
    const std::wstring good = L"00ff10a0" + std::wstring(120, L'7');
    struct Case {
        std::wstring hex;
        bool ok;
    } cases[] = {
        {good, true},
        {good.substr(0, 127), false},
        {good + L"7", false},
        {good + L"77", false},
        {L"", false},
        {L"00FF10A0" + std::wstring(120, L'7'), false},
        {L"00fg10a0" + std::wstring(120, L'7'), false},
        {L" 0ff10a0" + std::wstring(120, L'7'), false},
        {good.substr(0, 126) + L"\n7", false},
        {good.substr(0, 127) + wchar_t(0x0660), false},  // a digit, but not an ASCII one
    };
    for (const Case& c : cases) {
        Signature out;
        // A fill value that no expected byte equals, so a write before a refusal would show in the
        // first byte.
        out.fill(0x5a);
        EXPECT_EQ(decode_hex(c.hex, out.data(), out.size()), c.ok) << std::string(c.hex.begin(), c.hex.end());
        if (c.ok) {
            EXPECT_EQ(out[0], 0x00);
            EXPECT_EQ(out[1], 0xff);
            EXPECT_EQ(out[2], 0x10);
            EXPECT_EQ(out[3], 0xa0);
            EXPECT_EQ(out[63], 0x77);
        } else {
            EXPECT_EQ(out[0], 0x5a) << "untouched on failure";
        }
    }
    unsigned char none = 1;
    // The length rule holds at zero too: no digits for no bytes is a success.
    EXPECT_TRUE(decode_hex(L"", &none, 0));
}

// A stand-in for ECDSA: the "signature" is a mix of key and message, so a signature
// holds only for the one key and the one message it was made for.
Signature stand_in_sign(const UpdateKey& key, const std::string& message) {
    Signature s{};
    std::uint32_t h = 2166136261u;
    // h runs on from one round to the next, so all 64 bytes depend on the whole key and the whole
    // message.
    for (int round = 0; round < 64; ++round) {
        for (unsigned char k : key) h = (h ^ k) * 16777619u;
        for (unsigned char m : message) h = (h ^ m) * 16777619u;
        s[round] = static_cast<unsigned char>(h >> 24);
    }
    return s;
}
// Reset before each manifest, so a test can tell a signature that failed from one that was never
// looked at.
int verifications = 0;
bool stand_in_verify(const UpdateKey& key, const std::string& message, const Signature& signature) {
    ++verifications;
    return stand_in_sign(key, message) == signature;
}

std::string hex_of(const Signature& s) {
    std::wstring w = digest_hex(s.data(), s.size());
    return std::string(w.begin(), w.end());
}

TEST(ReadManifest, OffersOnlyANewerVersionSignedByTheKey) {
    UpdateKey key{};
    UpdateKey other{};
    for (int i = 0; i < 64; ++i) {
        // One key runs from 1 to 64, the other from 200 down to 137, so they differ in every byte.
        key[i] = static_cast<unsigned char>(i + 1);
        other[i] = static_cast<unsigned char>(200 - i);
    }
    const std::string sha = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";
    const std::string sha_other = "0f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";
    // Signs the very text read_manifest has to rebuild, so a mismatch comes only from the version,
    // digest or key that a case changes.
    auto sig = [&](const UpdateKey& k, const char* version, const std::string& digest) {
        return hex_of(stand_in_sign(k, signed_message(std::wstring(version, version + std::strlen(version)),
                                                      std::wstring(digest.begin(), digest.end()))));
    };
    auto manifest = [](const std::string& version, const std::string& digest, const std::string& signature) {
        return "{\"version\": \"" + version + "\", \"sha256\": \"" + digest + "\", \"sig\": \"" + signature + "\"}\n";
    };
    std::string good = sig(key, "0.6", sha);
    std::string flipped = good;
    // The changed digit is still lower-case hex, so this signature decodes and must be turned down
    // by the verifier. The one in capitals already fails to decode.
    flipped[10] = flipped[10] == '0' ? '1' : '0';
    std::string upper = good;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string upper_sha = sha;
    for (char& c : upper_sha) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    struct Case {
        const char* name;
        std::string text;
        UpdateState state;
        // Shows the order of the checks: the version first, then the form of the signature, then
        // the verifier. A version that is not newer ends the reading before the signature matters,
        // even a bad one; an empty version counts as 0.0.0.0.
        bool looks_at_signature;
    } cases[] = {
        {"signed and newer", manifest("0.6", sha, good), UpdateState::available, true},
        {"digest in capitals, signed in lower case", manifest("0.6", upper_sha, good), UpdateState::available, true},
        {"unsigned", "{\"version\": \"0.6\", \"sha256\": \"" + sha + "\"}", UpdateState::failed, false},
        {"empty signature", manifest("0.6", sha, ""), UpdateState::failed, false},
        {"one digit changed", manifest("0.6", sha, flipped), UpdateState::failed, true},
        {"signature in capitals", manifest("0.6", sha, upper), UpdateState::failed, false},
        {"signature cut short", manifest("0.6", sha, good.substr(0, 126)), UpdateState::failed, false},
        {"signature of another version", manifest("0.6", sha, sig(key, "0.7", sha)), UpdateState::failed, true},
        {"version edited after signing", manifest("0.7", sha, good), UpdateState::failed, true},
        {"signature of another digest", manifest("0.6", sha, sig(key, "0.6", sha_other)), UpdateState::failed, true},
        {"digest edited after signing", manifest("0.6", sha_other, good), UpdateState::failed, true},
        {"signature by another key", manifest("0.6", sha, sig(other, "0.6", sha)), UpdateState::failed, true},
        {"not newer, unsigned", "{\"version\": \"0.5\", \"sha256\": \"" + sha + "\"}", UpdateState::up_to_date, false},
        {"not newer, bad signature", manifest("0.4", sha, flipped), UpdateState::up_to_date, false},
        {"no version", manifest("", sha, good), UpdateState::up_to_date, false},
    };
    for (const Case& c : cases) {
        verifications = 0;
        ManifestOutcome outcome = read_manifest(c.text, L"0.5", key, stand_in_verify);
        EXPECT_EQ(outcome.state, c.state) << c.name;
        EXPECT_EQ(outcome.refused, c.state == UpdateState::failed) << c.name;
        EXPECT_EQ(verifications, c.looks_at_signature ? 1 : 0) << c.name;
        // The fields are reported as the manifest has them, also when it is refused, so their
        // presence says nothing about the signature.
        EXPECT_EQ(outcome.version, json_string_field(c.text, "version")) << c.name;
        EXPECT_EQ(outcome.sha256, json_string_field(c.text, "sha256")) << c.name;
    }
}

TEST(DownloadBody, IsRefusedAbove64MB) {
    // The upper limit is inclusive: 67108864 bytes pass and one more does not.
    EXPECT_TRUE(download_body_accepted(64u * 1024 * 1024));
    EXPECT_FALSE(download_body_accepted(64u * 1024 * 1024 + 1));
    EXPECT_EQ(MANIFEST_LIMIT, 65536u);
}

TEST(ContentLength, IsDecimalDigitsWithinSixtyFourBits) {
    // Blanks around the digits are accepted, but signs, inner blanks and lists are not. 2^64 - 1
    // is the largest value; one more is refused instead of wrapping to 0.
    struct Case {
        const wchar_t* text;
        bool ok;
        std::uint64_t length;
    } cases[] = {
        {L"0", true, 0},
        {L"100001", true, 100001},
        {L" 42\t", true, 42},
        {L"18446744073709551615", true, 18446744073709551615ull},
        {L"18446744073709551616", false, 0},
        {L"", false, 0},
        {L" ", false, 0},
        {L"-1", false, 0},
        {L"+1", false, 0},
        {L"1 2", false, 0},
        {L"0x10", false, 0},
        {L"12, 12", false, 0},
    };
    for (const Case& c : cases) {
        // No row expects 7, so finding it afterwards proves that a refusal left the output alone.
        std::uint64_t length = 7;
        EXPECT_EQ(parse_content_length(c.text, &length), c.ok) << std::wstring(c.text).size();
        EXPECT_EQ(length, c.ok ? c.length : 7u);
    }
}

// The helper's answer crosses a process boundary: every answer the helper can give
// reads back as itself, and anything else is refused.
namespace {

UpdateResult result_of(UpdateResult::Kind kind, UpdateState state, const wchar_t* text, std::uint32_t error,
                       std::uint32_t status, const std::wstring& version = L"", const std::wstring& sha256 = L"") {
    UpdateResult r;
    r.kind = kind;
    r.state = state;
    r.error_text = text;
    r.error = error;
    r.http_status = status;
    // Derived from the other two: only a check that did not fail counts as fetched.
    r.fetched = kind == UpdateResult::Kind::check && state != UpdateState::failed;
    r.version = version;
    r.sha256 = sha256;
    return r;
}

}  // namespace

TEST(HelperResult, EveryAnswerOfTheHelperReadsBackAsItself) {
    using K = UpdateResult::Kind;
    // All byte values except NUL, line breaks and spaces included, since manifest fields are bytes
    // widened to characters.
    std::wstring bytes;
    for (int c = 1; c < 256; ++c) bytes += static_cast<wchar_t>(c);
    // The version "0.6\n7 8" looks like more header; it survives only because fields are cut by
    // their stated lengths and not at separators.
    const UpdateResult answers[] = {
        result_of(K::check, UpdateState::up_to_date, L"", 0, 200, L"0.5", L"cd"),
        result_of(K::check, UpdateState::up_to_date, L"", 0, 200, L"", L""),
        result_of(K::check, UpdateState::available, L"", 0, 200, L"0.6\n7 8", bytes),
        result_of(K::check, UpdateState::failed, CHECK_FAILED_TEXT, 12029, 0),
        result_of(K::check, UpdateState::failed, UNSIGNED_TEXT, 0x80090006u, 200),
        result_of(K::download, UpdateState::downloading, L"", 0, 200),
        result_of(K::download, UpdateState::failed, DOWNLOAD_FAILED_TEXT, 4294967295u, 404),
    };
    for (const UpdateResult& sent : answers) {
        UpdateResult got;
        // Must be overwritten even by an empty version, as in the second answer.
        got.version = L"stale";
        ASSERT_TRUE(decode_update_result(encode_update_result(sent), &got)) << encode_update_result(sent);
        EXPECT_EQ(got.kind, sent.kind);
        EXPECT_EQ(got.state, sent.state);
        EXPECT_EQ(got.fetched, sent.fetched);
        EXPECT_EQ(got.error_text, sent.error_text);
        EXPECT_EQ(got.error, sent.error);
        EXPECT_EQ(got.http_status, sent.http_status);
        EXPECT_EQ(got.version, sent.version);
        EXPECT_EQ(got.sha256, sent.sha256);
    }
    // In order: kind, state, number of the error text, error, HTTP status, then the lengths of
    // version and digest. Here 3 and 2 split "0.5cd" into 0.5 and cd.
    EXPECT_EQ(encode_update_result(answers[0]), std::string("ZUMIRA update result\n0 2 0 0 200 3 2\n0.5cd"));
}

TEST(HelperResult, AnythingElseIsRefusedAndLeavesTheResultAlone) {
    const std::string h = "ZUMIRA update result\n";
    // One character above the limit for a whole manifest, so no genuine field can be that long.
    const std::string big = std::to_string(MANIFEST_LIMIT + 1);
    // First come errors of form, where each number has just one accepted spelling: no sign,
    // leading zero or double space. Then come well-formed answers whose parts contradict each
    // other, such as a failure without a text. In the last row the stated length matches the body,
    // so the size limit alone refuses it.
    const std::string refused[] = {
        "",
        "ZUMIRA update result",
        "zumira update result\n0 2 0 0 200 0 0\n",
        h + "0 2 0 0 200 0 0",            // no line end
        h + "0 2 0 0 200 0\n",            // a number short
        h + "0 2 0 0 200 0 0 0\n",        // a number more
        h + "0 2 0 0 200 0 0\nx",         // a byte more than stated
        h + "0 2 0 0 200 2 0\nx",         // a byte fewer
        h + "0  2 0 0 200 0 0\n",
        h + "+0 2 0 0 200 0 0\n",
        h + "0 02 0 0 200 0 0\n",
        h + "0 2 0 4294967296 200 0 0\n",  // beyond 32 bits
        h + "2 2 0 0 200 0 0\n",          // no such kind
        h + "0 6 0 0 200 0 0\n",          // no such state
        h + "0 4 0 0 200 0 0\n",          // a check does not end downloading
        h + "1 2 0 0 200 0 0\n",          // nor a download up to date
        h + "0 5 0 0 0 0 0\n",            // failed without its text
        h + "0 5 3 0 0 0 0\n",            // a check with the download's text
        h + "1 5 1 0 0 0 0\n",
        h + "0 3 1 0 200 0 0\n",          // a text without a failure
        h + "0 5 1 0 0 1 0\nx",           // fields of a failed check
        h + "1 4 0 0 200 0 1\nx",         // fields of a download
        h + "0 2 0 0 200 " + big + " 0\n" + std::string(MANIFEST_LIMIT + 1, '9'),
    };
    for (const std::string& answer : refused) {
        UpdateResult got;
        got.version = L"untouched";
        EXPECT_FALSE(decode_update_result(answer, &got)) << answer;
        // The result may be filled in only once the whole answer has been accepted.
        EXPECT_EQ(got.version, L"untouched");
    }
}

TEST(HelperLine, ReadsOnlyTheExactShapesOfTheTwoRequests) {
    using Args = std::vector<std::wstring>;
    HelperRequest check;
    check.timeout_ms = 30000;
    check.deadline_ms = 120000;
    // The line built here has the same arguments that helper_request reads back below.
    EXPECT_EQ(helper_parameters(check), L"--update-helper check 30000 120000");
    HelperRequest read;
    ASSERT_TRUE(helper_request({L"ZUMIRA.exe", L"--update-helper", L"check", L"30000", L"120000"}, &read));
    EXPECT_EQ(read.kind, UpdateResult::Kind::check);
    EXPECT_EQ(read.timeout_ms, 30000u);
    EXPECT_EQ(read.deadline_ms, 120000u);
    // The digest may be empty but must be present, since the count of arguments is fixed; an empty
    // staging path is refused below.
    ASSERT_TRUE(helper_request({L"Z", L"--update-helper", L"download", L"1", L"2", L"C:\\Z\\ZUMIRA-new.exe", L""}, &read));
    EXPECT_EQ(read.kind, UpdateResult::Kind::download);
    EXPECT_EQ(read.staging, L"C:\\Z\\ZUMIRA-new.exe");
    EXPECT_EQ(read.expected_sha256, L"");

    // Covers a wrong count, an unknown kind, numbers with a sign, a blank or more than 32 bits,
    // and a switch that is not exact.
    const Args refused[] = {
        {L"Z", L"--update-helper", L"check", L"1"},
        {L"Z", L"--update-helper", L"check", L"1", L"2", L"3"},
        {L"Z", L"--update-helper", L"download", L"1", L"2", L"C:\\s"},
        {L"Z", L"--update-helper", L"download", L"1", L"2", L"", L"ab"},
        {L"Z", L"--update-helper", L"fetch", L"1", L"2"},
        {L"Z", L"--update-helper", L"check", L"1", L"-2"},
        {L"Z", L"--update-helper", L"check", L" 1", L"2"},
        {L"Z", L"--update-helper", L"check", L"1", L"4294967296"},
        {L"Z", L"--Update-Helper", L"check", L"1", L"2"},
        {L"Z", L"--apply-update", L"check", L"1", L"2"},
    };
    for (const Args& args : refused) EXPECT_FALSE(helper_request(args, &read)) << args.size();
    std::wstring target;
    // The two modes exclude each other: the helper's line is no apply request, and above, the
    // apply switch is no helper request.
    EXPECT_FALSE(apply_mode_target({L"Z", L"--update-helper", L"check", L"1", L"2"}, &target));
}

TEST(HelperLine, QuotesWhatCommandLineToArgvWWouldSplitOrUnescape) {
    // Backslashes are special only before a quotation mark. A final one inside quotes is doubled,
    // or it would escape the closing mark; in a\"b one is doubled and another escapes the mark,
    // which makes three. An empty argument needs its quotes or it would vanish, and a download
    // request without a digest would be one argument short.
    const struct {
        const wchar_t* argument;
        const wchar_t* quoted;
    } cases[] = {
        {L"abc", L"abc"},
        {L"", L"\"\""},
        {L"a b", L"\"a b\""},
        {L"a\"b", L"\"a\\\"b\""},
        {L"a\\b", L"a\\b"},
        {L"a b\\", L"\"a b\\\\\""},
        {L"a\\\"b", L"\"a\\\\\\\"b\""},
    };
    for (const auto& c : cases) EXPECT_EQ(quote_argument(c.argument), c.quoted);
}

TEST(HelperLine, TimeLimitIsTheDeadlineAndOneTimeoutAndStaysFinite) {
    HelperRequest request;
    request.timeout_ms = HTTP_TIMEOUT_MS;
    request.deadline_ms = DOWNLOAD_DEADLINE_MS;
    // The deadline and one timeout added together come to 630000 ms.
    EXPECT_EQ(helper_time_limit_ms(request), 630000u);
    request.timeout_ms = 4294967295u;
    // The sum no longer fits 32 bits, so it is capped one below the maximum: 4294967295 is
    // INFINITE to the Windows wait functions and would wait for ever.
    EXPECT_EQ(helper_time_limit_ms(request), 4294967294u);
}
