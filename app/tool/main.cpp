// calcora-tool: the content and support tool. Each subcommand lives in its own file and sets
// the exit code from its callback.
#include <CLI/CLI.hpp>

#include "app/tool/board_command.h"
#include "app/tool/crypt_command.h"
#include "app/tool/eval_command.h"
#include "app/tool/path_command.h"
#include "app/tool/prefs_command.h"
#include "app/tool/questions_command.h"
#include "app/tool/report_command.h"
#include "app/tool/saves_command.h"

int main(int argc, char** argv) {
    CLI::App app{"Calcora content and support tool"};
    app.require_subcommand(1);
    int exitCode = 0;
    calcora::tool::AddEvalCommand(app, exitCode);
    calcora::tool::AddQuestionsCommand(app, exitCode);
    calcora::tool::AddBoardCommand(app, exitCode);
    calcora::tool::AddPathCommand(app, exitCode);
    calcora::tool::AddCryptCommand(app, exitCode);
    calcora::tool::AddSavesCommand(app, exitCode);
    calcora::tool::AddPrefsCommand(app, exitCode);
    calcora::tool::AddReportCommand(app, exitCode);
    CLI11_PARSE(app, argc, argv);
    return exitCode;
}
