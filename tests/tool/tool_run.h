#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace calcora::tool_test {

struct Run {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs one of the built programs with the arguments as a shell would take them; the output goes
// through files in the folder given.
inline Run RunProgram(const std::string& program, const std::string& args,
                      const std::filesystem::path& scratch) {
    // Named for the process and the call: test processes run side by side in one folder.
    static int calls = 0;
    const std::string name = "run-" + std::to_string(::getpid()) + "-" + std::to_string(++calls);
    const std::filesystem::path out = scratch / (name + ".out");
    const std::filesystem::path err = scratch / (name + ".err");
    const std::string command = "'" + std::string(CALCORA_BIN_DIR) + "/" + program + "' " + args +
                                " >'" + out.string() + "' 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    Run run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(out), ReadAll(err)};
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return run;
}

inline Run RunTool(const std::string& args, const std::filesystem::path& scratch) {
    return RunProgram("calcora-tool", args, scratch);
}

// A text put in single quotes for the shell.
inline std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text) {
        if (c == '\'') {
            out += "'\\''";
        } else {
            out += c;
        }
    }
    return out + "'";
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace calcora::tool_test
