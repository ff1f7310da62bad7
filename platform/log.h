#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace calcora {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The platform log of one World. Lines go to stderr (unless turned off), to a log file once one
// is set, and into a capture buffer that tests read.
class Log {
  public:
    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }
    void Write(LogLevel level, std::string_view text);

    void SetEchoToStderr(bool echo) { echoToStderr_ = echo; }
    // Appends to the file; a file that cannot be opened, or is not a regular file, leaves the
    // log on stderr only. Past kMaxFileBytes the file becomes "<file>.1" (replacing the one
    // before) and a new one starts: the log never takes more than twice that.
    bool SetFile(const std::filesystem::path& path);
    static constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

    void SetCapture(bool capture) { capture_ = capture; }
    const std::vector<LogLine>& captured() const { return captured_; }
    void ClearCaptured() { captured_.clear(); }
    // True when a captured line equals the text exactly.
    bool Contains(std::string_view text) const;
    // Number of captured lines that contain the fragment.
    int CountContaining(std::string_view fragment) const;

  private:
    void Rotate();

    bool echoToStderr_ = true;
    std::filesystem::path path_;
    std::uintmax_t fileBytes_ = 0;
    bool capture_ = false;
    std::ofstream file_;
    std::vector<LogLine> captured_;
};

}  // namespace calcora
