#include "platform/desktop_notifier.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

namespace calcora {

DesktopNotifier::~DesktopNotifier() {
    Reap();
}

void DesktopNotifier::Reap() {
    std::erase_if(children_, [](pid_t child) {
        int status = 0;
        return waitpid(child, &status, WNOHANG) != 0;
    });
}

void DesktopNotifier::Show(std::string_view title, std::string_view message) {
    Reap();
    // Everything the child needs is made before the fork: after it only exec and _exit run.
    std::string appName = "--app-name=Calcora";
    std::string titleArg(title);
    std::string messageArg(message);
    std::string endOfOptions = "--";  // a title starting with '-' stays a title
    std::vector<char*> argv = {program_.data(), appName.data(),    endOfOptions.data(),
                               titleArg.data(), messageArg.data(), nullptr};
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[0], argv.data());
        _exit(127);
    }
    if (child > 0) children_.push_back(child);
}

}  // namespace calcora
