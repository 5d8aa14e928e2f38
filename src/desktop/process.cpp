// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/process.h"

#include "desktop/paths.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace desktop {

namespace {

std::function<bool(const std::string&)> g_openHandler;
std::function<bool(const std::vector<std::string>&)> g_restartHandler;

std::string SearchPath(const std::string& program) {
    if (program.find('/') != std::string::npos) return program;
    const char* path = std::getenv("PATH");
    std::string folders = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        const std::string folder = end > start ? folders.substr(start, end - start) : ".";
        const std::string candidate = folder + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return {};
}

// Starts argv detached: a child makes a new session and forks the program, so that the
// program is no child of ours and has no controlling terminal. Returns 0 or the errno of the
// failed start. With `watched` the child runs the program itself and stays ours, so that
// its end can be seen; its id goes to *watched.
int Spawn(const std::vector<std::string>& argv, pid_t* watched = nullptr) {
    if (argv.empty() || argv[0].empty()) return ENOENT;
    const std::string program = SearchPath(argv[0]);
    if (program.empty()) return ENOENT;
    std::vector<char*> args;
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return errno;
    const pid_t child = fork();
    if (child < 0) {
        const int error = errno;
        close(report[0]);
        close(report[1]);
        return error;
    }
    if (child == 0) {
        // Only async-signal-safe calls from here on.
        setsid();
        const pid_t grandchild = watched ? 0 : fork();
        if (grandchild != 0) {
            if (grandchild < 0) {
                const int error = errno;
                [[maybe_unused]] ssize_t n = write(report[1], &error, sizeof error);
            }
            _exit(0);
        }
        sigset_t all;
        sigemptyset(&all);
        sigprocmask(SIG_SETMASK, &all, nullptr);
        for (int sig = 1; sig < NSIG; ++sig) signal(sig, SIG_DFL);
        const int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, 0);
            dup2(null, 1);
            dup2(null, 2);
            if (null > 2) close(null);
        }
        syscall(SYS_close_range, 3u, ~0u, CLOSE_RANGE_CLOEXEC);
        execv(program.c_str(), args.data());
        const int error = errno;
        [[maybe_unused]] ssize_t n = write(report[1], &error, sizeof error);
        _exit(127);
    }
    close(report[1]);
    int status = 0;
    if (!watched) {
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    }
    int error = 0;
    ssize_t n;
    do n = read(report[0], &error, sizeof error);
    while (n < 0 && errno == EINTR);
    close(report[0]);
    error = n == static_cast<ssize_t>(sizeof error) ? error : 0;
    if (watched) {
        if (error != 0) {
            while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
        } else {
            *watched = child;
        }
    }
    return error;
}

bool IsAddress(const std::string& text) {
    // A scheme of two letters or more, so that "a:\..." stays a path.
    std::size_t i = 0;
    while (i < text.size() &&
           (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '+' || text[i] == '-' || text[i] == '.'))
        ++i;
    return i >= 2 && i < text.size() && text[i] == ':' && std::isalpha(static_cast<unsigned char>(text[0]));
}

}  // namespace

std::vector<std::string> SplitCommandLine(const std::string& commandLine) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    char quote = 0;
    for (const char c : commandLine) {
        if (quote) {
            if (c == quote)
                quote = 0;
            else
                word += c;
        } else if (c == '"' || c == '\'') {
            quote = c;
            inWord = true;
        } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(word);
    return words;
}

bool SpawnDetached(const std::vector<std::string>& argv) { return Spawn(argv) == 0; }

namespace {

unsigned StartCommandLine(const std::string& commandLine, pid_t* watched) {
    std::vector<std::string> words = SplitCommandLine(commandLine);
    if (words.empty()) return 2;
    words[0] = MapPath(words[0]);
    // Like Windows, a bare name is looked for in the current folder first, then in PATH.
    if (words[0].find('/') == std::string::npos && access(words[0].c_str(), F_OK) == 0) words[0] = "./" + words[0];
    switch (Spawn(words, watched)) {
        case 0:
            return 33;
        case ENOENT:
            return 2;
        case ENOTDIR:
            return 3;
        case EACCES:
            return 5;
        case ENOEXEC:
            return 11;
        default:
            return 0;
    }
}

}  // namespace

unsigned StartProgram(const std::string& commandLine, int /*windowMode*/) {
    return StartCommandLine(commandLine, nullptr);
}

WatchedProgram::WatchedProgram(const std::string& commandLine) {
    pid_t pid = -1;
    result_ = StartCommandLine(commandLine, &pid);
    pid_ = Started() ? pid : -1;
}

// A program still running when the watch ends goes on; the system adopts it once this
// process ends.
WatchedProgram::~WatchedProgram() = default;

bool WatchedProgram::Running() {
    if (pid_ < 0) return false;
    int status = 0;
    pid_t got;
    do got = waitpid(pid_, &status, WNOHANG);
    while (got < 0 && errno == EINTR);
    if (got == 0) return true;
    if (got == pid_) exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    pid_ = -1;
    return false;
}

bool OpenWithDesktop(const std::string& fileOrAddress) {
    const std::string target = IsAddress(fileOrAddress) ? fileOrAddress : MapPath(fileOrAddress);
    if (g_openHandler) return g_openHandler(target);
    return SpawnDetached({"xdg-open", target});
}

void SetOpenWithDesktopHandler(std::function<bool(const std::string&)> handler) { g_openHandler = std::move(handler); }

std::string RestartCommand() {
    const char* command = std::getenv("QUINTREL_RESTART_COMMAND");
    return command ? command : "systemctl reboot";
}

bool RestartMachine() {
    const std::vector<std::string> words = SplitCommandLine(RestartCommand());
    if (words.empty()) return false;
    if (g_restartHandler) return g_restartHandler(words);
    return SpawnDetached(words);
}

void SetRestartHandler(std::function<bool(const std::vector<std::string>&)> handler) {
    g_restartHandler = std::move(handler);
}

}  // namespace desktop
