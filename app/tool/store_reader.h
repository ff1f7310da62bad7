#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/pref_table.h"

namespace calcora::tool {

struct StoredPref {
    std::string key;
    PrefValue value;
};

// Every key of a preference store file, in key order, read without writing anything: the
// store is opened read-only and no file beside it is made. Nothing, and the reason in error,
// when the file is not a readable store.
std::optional<std::vector<StoredPref>> ReadStoreReadOnly(const std::filesystem::path& file,
                                                         std::string& error);

}  // namespace calcora::tool
