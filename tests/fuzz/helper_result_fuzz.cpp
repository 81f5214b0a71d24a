// The tray process's reading of an update helper's answer, on any bytes: what it
// accepts is exactly what the helper would have written for that result.
#include "tests/fuzz/fuzz_check.h"
#include "update/update.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string answer(reinterpret_cast<const char*>(data), size);
    UpdateResult result;
    if (!decode_update_result(answer, &result)) return 0;
    FUZZ_CHECK(encode_update_result(result) == answer);
    FUZZ_CHECK(result.fetched == (result.kind == UpdateResult::Kind::check && result.state != UpdateState::failed));
    FUZZ_CHECK((result.state == UpdateState::failed) == !result.error_text.empty());
    FUZZ_CHECK(result.version.size() <= MANIFEST_LIMIT && result.sha256.size() <= MANIFEST_LIMIT);
    return 0;
}
