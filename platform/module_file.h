#pragma once

#include <string>

namespace calcora {

// The address of `entry` in the module `file` beside the running executable, loading the module.
// Every symbol is bound at the load, so a module that does not fit this executable says so here
// rather than at its first call. Null when it cannot be loaded, with "(path): reason" in *why.
void* ModuleEntry(const char* file, const char* entry, std::string* why);

}  // namespace calcora
