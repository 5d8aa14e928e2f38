// SPDX-License-Identifier: GPL-3.0-or-later
// Starting programs, the desktop's open action and the restart.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace desktop {

// How a started program's window is to show; programs here start without one either way.
constexpr int kWindowHidden = 0;
constexpr int kWindowNormal = 1;

// Starts the program that the command line names (a path in double quotes, or the first
// word), with the remaining words as arguments: detached, in a session of its own, no shell,
// stdin/stdout/stderr on /dev/null, in the current directory. The path goes through MapPath.
// Like Windows, a result above 31 means it started; 2 means the file was not found.
unsigned StartProgram(const std::string& commandLine, int windowMode = kWindowHidden);

// A program started as StartProgram starts one, whose end can be seen: it stays a child of
// this process (in a session of its own) until Running() has seen it end.
class WatchedProgram {
public:
    explicit WatchedProgram(const std::string& commandLine);
    ~WatchedProgram();
    WatchedProgram(const WatchedProgram&) = delete;
    WatchedProgram& operator=(const WatchedProgram&) = delete;

    unsigned Result() const { return result_; }  // as StartProgram's
    bool Started() const { return result_ > 31; }
    // False once the program has ended, or when it never started.
    bool Running();
    int ExitCode() const { return exitCode_; }  // once ended; 128 + signal when killed

private:
    unsigned result_ = 0;
    int pid_ = -1;
    int exitCode_ = -1;
};

// Starts argv (argv[0] searched in PATH when it holds no "/") detached as above.
bool SpawnDetached(const std::vector<std::string>& argv);
// Words separated by blanks; double or single quotes keep blanks inside a word.
std::vector<std::string> SplitCommandLine(const std::string& commandLine);

// Hands a file (a program path, mapped) or an address ("scheme:...") to xdg-open, detached.
bool OpenWithDesktop(const std::string& fileOrAddress);
// Tests: the handler receives what would go to xdg-open instead; an empty one restores.
void SetOpenWithDesktopHandler(std::function<bool(const std::string&)> handler);

// Runs $QUINTREL_RESTART_COMMAND (default "systemctl reboot"), split into words, detached.
bool RestartMachine();
std::string RestartCommand();
// Tests: the handler receives the words instead; an empty one restores.
void SetRestartHandler(std::function<bool(const std::vector<std::string>&)> handler);

}  // namespace desktop
