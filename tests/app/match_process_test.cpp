/*
 * Plays whole matches between two separate game processes on loopback and judges them by exit
 * codes and printed lines alone. Each test starts a host, waits for its "hosting: " line and only
 * then starts the client on the same port. Output goes to files, so a test can poll for a line
 * while the process still runs and compare both sides once they have ended. A failed ASSERT
 * returns early from the test, and the Device destructor then ends whatever is still running.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/calcora_run.h"
#include "support/scratch_dir.h"

extern char** environ;

namespace calcora::test_support {
namespace {

// One calcora process of a match, its output in files of the scratch folder.
class Device {
  public:
    Device(const std::filesystem::path& folder, const std::string& name,
           std::vector<std::string> args)
        : out_(folder / (name + ".stdout")) {
        const std::filesystem::path data = folder / name;
        const std::string err = (folder / (name + ".stderr")).string();
        // The binary's path goes in front as argv[0], and the switches both sides share follow the
        // test's own arguments.
        args.insert(args.begin(), std::string(CALCORA_BIN_DIR) + "/calcora");
        for (const char* a : {"--headless", "--autoplay", "--data-dir"}) args.emplace_back(a);
        args.push_back(data.string());
        std::vector<char*> argv;
        // The pointers are taken only once args is complete: a later insertion could move the
        // strings and leave argv dangling. The closing null marks the end of the list for the new
        // process.
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
        // Both output files are opened in the child before the program runs, truncated, so an
        // earlier run's lines cannot satisfy a wait.
        if (posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&files);
    }
    ~Device() {
        // A failed spawn leaves pid_ at -1, which kill would take as every process it may signal,
        // and the number of a process already waited for may have been reused; neither is
        // signalled here.
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    std::string Output() const { return ReadWhole(out_); }
    bool Printed(const std::string& fragment) const {
        return Output().find(fragment) != std::string::npos;
    }
    void Kill() {
        kill(pid_, SIGKILL);
        Wait();
    }
    // Blocks until the process ends and reaps it. A normal end gives its exit code, a signal 128
    // plus its number: SIGKILL, 9, gives 137.
    int Wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

  private:
    std::filesystem::path out_;
    pid_t pid_ = -1;
    bool exited_ = false;
};

// A port of its own for each test run, on loopback only.
std::string FreshPort() {
    std::random_device seed;
    return std::to_string(std::uniform_int_distribution<int>(20000, 60000)(seed));
}

// Keeps whole lines in printed order, so comparing two results checks count, order and content
// together.
std::vector<std::string> Lines(const std::string& text, const std::string& prefix) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with(prefix)) out.push_back(line);
    }
    return out;
}

bool WaitFor(const std::function<bool()>& done, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // One last look after the deadline, for a condition that came true during the final sleep.
    return done();
}

TEST(MatchProcesses, TwoBotsOnLoopbackAgreeOnEveryPeriodAndOnTheirScores) {
    // Declared before the devices and so destroyed after them: the folder outlasts the processes
    // writing in it.
    ScratchDir scratch;
    const std::string port = FreshPort();
    Device host(scratch.path(), "host",
                {"--host", "--bind", "127.0.0.1", "--port", port, "--seed", "3"});
    ASSERT_TRUE(WaitFor([&] { return host.Printed("hosting: 127.0.0.1:" + port); }, 10.0))
        << host.Output();
    Device client(scratch.path(), "client", {"--join", "127.0.0.1:" + port, "--seed", "4"});
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    EXPECT_EQ(host.Wait(), 0) << host.Output();
    const std::string hostOut = host.Output(), clientOut = client.Output();

    EXPECT_FALSE(Lines(hostOut, "answer: ").empty());
    EXPECT_FALSE(Lines(clientOut, "answer: ").empty());
    EXPECT_EQ(Lines(hostOut, "period: "), Lines(clientOut, "period: "));

    // The first group is a side's own score and the second its opponent's, either possibly
    // negative. Scores must match crosswise: a host line with score=30 opponent=-10 needs a client
    // line with score=-10 opponent=30.
    const std::regex outcome("outcome: end score=(-?\\d+) opponent=(-?\\d+)");
    std::smatch hostScores, clientScores;
    const std::string hostLast = Lines(hostOut, "outcome: ").at(0);
    const std::string clientLast = Lines(clientOut, "outcome: ").at(0);
    ASSERT_TRUE(std::regex_match(hostLast, hostScores, outcome)) << hostLast;
    ASSERT_TRUE(std::regex_match(clientLast, clientScores, outcome)) << clientLast;
    EXPECT_EQ(hostScores[1], clientScores[2]);
    EXPECT_EQ(hostScores[2], clientScores[1]);
    // Something was scored, so that the scores that crossed say something. Both bots play one
    // shared board, and one may take every equation before the other completes one: a score of
    // 0 on one side is a real outcome.
    EXPECT_TRUE(hostScores[1] != "0" || clientScores[1] != "0") << hostLast << " / " << clientLast;
}

// Bots that take longer over a target than the host's period: the host deals every 30 seconds,
// and both print the same deals.
TEST(MatchProcesses, TwoSlowBotsSeeEveryOneOfTheHostsDealsAlike) {
    ScratchDir scratch;
    const std::string port = FreshPort();
    Device host(scratch.path(), "host",
                {"--host", "--bind", "127.0.0.1", "--port", port, "--seed", "7", "--think", "45"});
    ASSERT_TRUE(WaitFor([&] { return host.Printed("hosting: "); }, 10.0)) << host.Output();
    Device client(scratch.path(), "client",
                  {"--join", "127.0.0.1:" + port, "--seed", "8", "--think", "45"});
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    EXPECT_EQ(host.Wait(), 0) << host.Output();
    const std::vector<std::string> deals = Lines(host.Output(), "period: ");
    // Three minutes hold five whole periods; the last may fall after one side's end.
    EXPECT_GE(deals.size(), 4u) << host.Output();
    EXPECT_EQ(deals, Lines(client.Output(), "period: "));
    // Searching backwards from position 0 can match only at the start, so this tests the prefix:
    // numbering starts at 1.
    EXPECT_EQ(deals.at(0).rfind("period: 1 board=", 0), 0u) << deals.at(0);
}

TEST(MatchProcesses, AClientKilledMidMatchIsNoticedAndTheHostPlaysToItsEnd) {
    ScratchDir scratch;
    const std::string port = FreshPort();
    Device host(scratch.path(), "host",
                {"--host", "--bind", "127.0.0.1", "--port", port, "--seed", "5"});
    ASSERT_TRUE(WaitFor([&] { return host.Printed("hosting: "); }, 10.0)) << host.Output();
    Device client(scratch.path(), "client", {"--join", "127.0.0.1:" + port, "--seed", "6"});
    // The client's first answer shows that play is under way, so the kill falls inside the match
    // and not while joining.
    ASSERT_TRUE(WaitFor([&] { return client.Printed("answer: "); }, 60.0)) << client.Output();
    client.Kill();
    // The clock starts once the client is reaped. A notice after 5 seconds fails the bound but
    // lets the remaining checks run; none within 10 ends the test.
    const auto killed = std::chrono::steady_clock::now();
    ASSERT_TRUE(WaitFor([&] { return host.Printed("peer: lost"); }, 10.0)) << host.Output();
    EXPECT_LE(std::chrono::duration<double>(std::chrono::steady_clock::now() - killed).count(),
              5.0);
    EXPECT_EQ(host.Wait(), 0) << host.Output();
    EXPECT_EQ(Lines(host.Output(), "outcome: end score=").size(), 1u) << host.Output();
}

}  // namespace
}  // namespace calcora::test_support
