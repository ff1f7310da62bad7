// calcora-tool: the content and support tool. Each subcommand lives in its own file and sets
// the exit code from its callback.
#include <CLI/CLI.hpp>

#include "app/tool/eval_command.h"
#include "app/tool/questions_command.h"

int main(int argc, char** argv) {
    CLI::App app{"Calcora content and support tool"};
    app.require_subcommand(1);
    int exitCode = 0;
    calcora::tool::AddEvalCommand(app, exitCode);
    calcora::tool::AddQuestionsCommand(app, exitCode);
    CLI11_PARSE(app, argc, argv);
    return exitCode;
}
