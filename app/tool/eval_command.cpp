#include "app/tool/eval_command.h"

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "questions/expression.h"

namespace calcora::tool {

// Joins the command line's tokens to Expression::EvaluateExpression and prints the resulting text.
// The shared vector outlives this function because parsing fills it later. The exit code is
// written on failure alone, so the caller must start it at 0.
void AddEvalCommand(CLI::App& app, int& exitCode) {
    auto tokens = std::make_shared<std::vector<std::string>>();
    CLI::App* eval = app.add_subcommand("eval", "Evaluate an expression given as tokens");
    eval->add_option("tokens", *tokens, "Tokens in infix order, e.g. ( 3 + 4 ) * 2")->required();
    eval->callback([tokens, &exitCode] {
        const auto text = Expression::EvaluateExpression(*tokens);
        if (!text) {
            std::cerr << "error: no value (a malformed expression, or a division by zero)\n";
            exitCode = 1;
            return;
        }
        std::cout << *text << "\n";
    });
}

}  // namespace calcora::tool
