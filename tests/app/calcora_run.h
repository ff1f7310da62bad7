#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace calcora::test_support {

// strace in front of the game: the leak check of a sanitized build cannot run under ptrace, and
// every other check stays on.
constexpr const char* kStrace = "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" strace";

struct RunResult {
    int exitCode;
    std::string stdoutText;
    std::string stderrText;
};

inline std::string ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the game binary on a data folder, behind a prefix (environment, strace...), and keeps
// what it printed in files beside the folder.
inline RunResult RunCalcoraIn(const std::filesystem::path& dataDir, const std::string& args,
                              const std::string& prefix = "") {
    const std::filesystem::path out = dataDir.string() + ".stdout";
    const std::filesystem::path err = dataDir.string() + ".stderr";
    const std::string command = prefix + " " + std::string(CALCORA_BIN_DIR) + "/calcora " + args +
                                " --data-dir '" + dataDir.string() + "' >'" + out.string() +
                                "' 2>'" + err.string() + "' </dev/null";
    const int status = std::system(command.c_str());
    RunResult result{WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status),
                     ReadWhole(out), ReadWhole(err)};
    std::error_code ec;
    std::filesystem::remove(out, ec);
    std::filesystem::remove(err, ec);
    return result;
}

}  // namespace calcora::test_support
