/*
 * Writes tagged lines to stderr and to a size-limited file, and keeps untagged copies in memory,
 * each output switched on its own. Write serves all levels; fileBytes_ carries the file's size
 * from SetFile through Write, and Rotate resets it when it swaps the full file for a fresh one.
 */
#include "platform/log.h"

#include <algorithm>
#include <iostream>
#include <string>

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
    // The line is made once and handed over whole: stderr is unbuffered, and each piece put to
    // it was a write of its own.
    std::string line;
    // Not needed for the capture alone, which stores the bare text.
    if (echoToStderr_ || file_.is_open()) {
        const char* tag = LevelTag(level);
        // Room for the longest tag: "[warning] " takes 10 characters and the newline one more.
        line.reserve(text.size() + 12);
        line.append("[").append(tag).append("] ").append(text).append("\n");
    }
    if (echoToStderr_) std::cerr.write(line.data(), static_cast<std::streamsize>(line.size()));
    if (file_.is_open()) {
        // Tested before the write, so the line that crosses the limit stays in the old file and
        // the next one starts the new file.
        if (fileBytes_ >= kMaxFileBytes) Rotate();
        file_.write(line.data(), static_cast<std::streamsize>(line.size()));
        file_.flush();
        // Counts a little high: an info line adds 8 characters to its text, but 12 are counted.
        fileBytes_ += text.size() + 12;
    }
    if (capture_) captured_.push_back({level, std::string(text)});
}

bool Log::SetFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    // Closed before the new path is checked, so a rejected path leaves no file open.
    file_.close();
    path_ = path;
    // Opening a FIFO or a device to append would block or write somewhere no one reads.
    const auto status = std::filesystem::status(path, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        if (echoToStderr_) std::cerr << "[warning] log file " << path << " is not a regular file\n";
        return false;
    }
    fileBytes_ = std::filesystem::exists(status) ? std::filesystem::file_size(path, ec) : 0;
    if (ec) fileBytes_ = 0;
    file_.open(path, std::ios::app);
    if (file_.is_open() && fileBytes_ >= kMaxFileBytes) Rotate();
    return file_.is_open();
}

void Log::Rotate() {
    file_.close();
    std::filesystem::path previous = path_;
    previous += ".1";
    std::error_code ec;
    std::filesystem::rename(path_, previous, ec);
    file_.open(path_, std::ios::trunc);
    fileBytes_ = 0;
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
