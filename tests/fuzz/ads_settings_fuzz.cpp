// The ad network settings file: any bytes give settings or one message, never a crash.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ads/ad_network.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto config = engine::AdNetworkConfig::fromJson({reinterpret_cast<const char*>(data), size});
    const std::string& error = config.message();
    // A refusal is one line of bounded length.
    if (!config && (error.empty() || error.size() > 1000 || error.find('\n') != std::string::npos))
        __builtin_trap();
    return 0;
}
