#include "platform/log.h"

#include <algorithm>
#include <iostream>

namespace calcora {

namespace {
const char* LevelTag(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    if (echoToStderr_) std::cerr << '[' << LevelTag(level) << "] " << text << '\n';
    if (file_.is_open()) {
        file_ << '[' << LevelTag(level) << "] " << text << '\n';
        file_.flush();
    }
    if (capture_) captured_.push_back({level, std::string(text)});
}

bool Log::SetFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    file_.close();
    file_.open(path, std::ios::app);
    return file_.is_open();
}

bool Log::Contains(std::string_view text) const {
    return std::any_of(captured_.begin(), captured_.end(),
                       [&](const LogLine& line) { return line.text == text; });
}

int Log::CountContaining(std::string_view fragment) const {
    return static_cast<int>(std::count_if(
        captured_.begin(), captured_.end(),
        [&](const LogLine& line) { return line.text.find(fragment) != std::string::npos; }));
}

}  // namespace calcora
