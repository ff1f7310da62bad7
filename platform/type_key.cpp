/*
 * Counts up from 0 atomically, so concurrent callers get different keys.
 */
#include "platform/type_key.h"

#include <atomic>

namespace calcora {

size_t NextTypeKey() {
    static std::atomic<size_t> next{0};
    return next++;
}

}  // namespace calcora
