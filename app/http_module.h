#pragma once

#include "platform/http_post.h"

namespace calcora {

// The HTTP client's module: the function it exports, and its file beside the executable.
using HttpModuleEntry = HttpReply (*)(const HttpPost& post);
inline constexpr const char* kHttpModuleEntry = "calcora_http_post";
inline constexpr const char* kHttpModuleFile = "calcora_http.so";

}  // namespace calcora
