/*
 * Initialises fontconfig on a separate thread; the future yields the current configuration's
 * address, or null if initialisation fails.
 */
#include "window/FontConfiguration.h"

#include <fontconfig/fontconfig.h>

namespace mirabolt {

std::future<const void*> ReadFontConfigurationAhead() {
    // Without std::launch::async, the library could defer the work until the future is waited on,
    // and nothing would run ahead.
    return std::async(std::launch::async,
                      []() -> const void* { return FcInit() ? FcConfigGetCurrent() : nullptr; });
}

} // namespace mirabolt
