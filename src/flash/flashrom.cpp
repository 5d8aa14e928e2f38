// SPDX-License-Identifier: GPL-3.0-or-later
#include "flash/flashrom.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "files/file_io.h"

// POSIX leaves this declaration to the program. Start copies the environment from it.
extern char** environ;

namespace flash {

namespace {

namespace fs = std::filesystem;

// Larger than any chip flashrom reads on a board of this kind.
constexpr std::size_t kChipLimit = 16u << 20;
constexpr int kLogLines = 8;
// What pkexec gives when the dialog was dismissed, and when it was not allowed; the helper's
// own code for a missing flashrom.
constexpr int kPkexecDismissed = 126, kPkexecNotAllowed = 127, kHelperNoFlashrom = 3;

// A variable that is unset and one that is set but empty look the same to the caller.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Returns the first match in a colon-separated list. Empty entries, which a shell takes as the
// current folder, are skipped, so an unset PATH followed by ":/usr/bin" simply starts at /usr/bin.
std::string FindIn(const std::string& folders, const std::string& name) {
    std::stringstream list(folders);
    for (std::string folder; std::getline(list, folder, ':');) {
        if (folder.empty()) continue;
        const std::string path = folder + "/" + name;
        // Folders pass the X_OK test as well, hence the second check for a regular file.
        if (::access(path.c_str(), X_OK) == 0 && fs::is_regular_file(path)) return path;
    }
    return "";
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// A private folder for the image files and flashrom's output; removed with everything in it.
class WorkFolder {
public:
    // mkdtemp fills in the X's in place and makes the folder for this user only. On failure
    // `path_` stays empty, which Made reports.
    WorkFolder() {
        std::string base = Environment("TMPDIR");
        if (base.empty()) base = "/tmp";
        std::string pattern = base + "/quintrel-flash-XXXXXX";
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~WorkFolder() {
        // The error code version does not throw on a file system error, which a destructor must
        // not let out.
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    // A copy would remove the folder while the other object still uses it.
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    bool Made() const { return !path_.empty(); }
    // Use only once Made is true: with an empty `path_` the result would be a file in the root
    // folder.
    std::string File(const char* name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

struct Run {
    int status = -1;  // the exit code; -1 when it could not start or was killed
    std::string log;
};

// Runs argv with stdin from `in` (or /dev/null), stdout to `out` (or the log) and stderr to
// the log, in the C locale so that its messages read as expected.
Run Start(const std::vector<std::string>& argv, const WorkFolder& work, const std::string& in, const std::string& out) {
    // `argv` must hold at least the program, given as a path, because posix_spawn does not search
    // PATH. The call blocks until the child has ended.
    Run run;
    const std::string logFile = work.File("flashrom.log");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child carries these actions out in the order they were added. With /dev/null as stdin it
    // cannot wait for input from a terminal.
    posix_spawn_file_actions_addopen(&actions, 0, in.empty() ? "/dev/null" : in.c_str(), O_RDONLY, 0);
    // Truncated at each run, so the log holds the messages of this run alone.
    posix_spawn_file_actions_addopen(&actions, 2, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Without `out`, stdout joins the log; descriptor 2 must already be open for that. With it,
    // stdout is kept apart, because the helper sends the chip's bytes there and messages would
    // corrupt them.
    if (out.empty())
        posix_spawn_file_actions_adddup2(&actions, 2, 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

    std::vector<std::string> env;
    // The old settings are left out so that the new LC_ALL is the only one. Classify and ChipName
    // search for English text, and LC_ALL outranks the other LC_ variables.
    for (char** e = environ; *e != nullptr; ++e)
        if (std::strncmp(*e, "LC_ALL=", 7) != 0 && std::strncmp(*e, "LANG=", 5) != 0) env.emplace_back(*e);
    env.emplace_back("LC_ALL=C");
    // These arrays only point into the strings of `env` and `copy`, so neither may change until
    // posix_spawn has returned. Both arrays end with a null pointer, as the call requires.
    std::vector<char*> envp, args;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> copy = argv;
    for (std::string& a : copy) args.push_back(a.data());
    args.push_back(nullptr);

    pid_t pid = -1;
    // Returns the error number instead of setting errno, which is why strerror gets `started`
    // below.
    const int started = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (started == 0) {
        int status = 0;
        // A signal can interrupt the wait; without the retry the child's exit code would be lost.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
        // A child killed by a signal has no exit code, and `status` stays -1.
        if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
    }
    std::vector<std::uint8_t> bytes;
    std::uint64_t length = 0;
    files::ReadRegularFile(logFile, 1u << 20, bytes, length);
    run.log.assign(bytes.begin(), bytes.end());
    // A program that did not start wrote no messages, so the reason is added here for the caller's
    // log.
    if (started != 0) run.log += std::string("cannot start ") + argv[0] + ": " + std::strerror(started) + "\n";
    return run;
}

// The chip as flashrom names it on its "Found ... flash chip" line.
std::string ChipName(const std::string& log) {
    // `Found ACME flash chip "X1" (128 kB, SPI) on internal.` becomes "ACME X1 (128 kB)". Only the
    // first "Found " counts; without one the name is empty.
    const std::size_t found = log.find("Found ");
    if (found == std::string::npos) return "";
    const std::size_t end = log.find('\n', found);
    std::string line = log.substr(found + 6, end == std::string::npos ? std::string::npos : end - found - 6);
    const std::size_t flash = line.find(" flash chip \"");
    const std::size_t on = line.rfind(" on ");
    // A line worded differently is handed back whole, without the "Found ".
    if (flash == std::string::npos) return line;
    std::string vendor = line.substr(0, flash);
    // 13 is the length of ` flash chip "`, so `rest` starts at the chip's name and ends before the
    // last " on ".
    std::string rest = line.substr(flash + 13, on == std::string::npos ? std::string::npos : on - flash - 13);
    // NAME" (128 kB, SPI) -> NAME (128 kB)
    const std::size_t quote = rest.find('"');
    std::string name = rest.substr(0, quote);
    std::string size;
    if (const std::size_t open = rest.find('(', quote); open != std::string::npos) {
        const std::size_t close = rest.find_first_of(",)", open);
        size = " (" + rest.substr(open + 1, close - open - 1) + ")";
    }
    // "Programmer" in the vendor's place names no maker, so it is left out.
    return (vendor == "Programmer" ? "" : vendor + " ") + name + size;
}

// What a failed run of flashrom (or of pkexec and the helper) means. A programmer that does
// not start is the board's or chipset's fault for the internal one, else the programmer's.
Failure Classify(const Run& run, bool helper, bool internal) {
    // These exit codes have their meanings only when the run went through pkexec. From flashrom
    // itself a 3 is an ordinary failure, and the log decides.
    if (helper && run.status == kPkexecDismissed) return Failure::Refused;
    if (helper && run.status == kPkexecNotAllowed) return Failure::NotAllowed;
    if (helper && run.status == kHelperNoFlashrom) return Failure::Missing;
    const std::string& log = run.log;
    // The texts that name the cause are tested before the general "Programmer initialization
    // failed", because a log can hold both.
    if (Contains(log, "Unknown programmer") || Contains(log, "Invalid programmer") ||
        Contains(log, "Unhandled programmer parameters"))
        return Failure::NoProgrammer;
    if (Contains(log, "No EEPROM/flash device found") || Contains(log, "Multiple flash chip definitions"))
        return Failure::NoChip;
    if (Contains(log, "Programmer initialization failed")) return internal ? Failure::NoBoard : Failure::NoProgrammer;
    return Failure::Failed;
}

// One session with the chip: call Ready first, then Read and Write as needed. Each run updates
// `log`, and the work folder lives as long as the object.
class Flashrom {
public:
    explicit Flashrom(const Options& options) : options_(options) {
        // Only the default programmer goes through the helper, and only when not already root.
        // Others run flashrom directly with the user's own rights.
        helper_ = options.programmer == kDefaultProgrammer && ::geteuid() != 0;
        program_ = options.program.empty() ? FindFlashrom() : options.program;
    }

    // Why nothing can run; None when it can.
    Failure Ready() const {
        if (!work_.Made()) return Failure::Failed;
        // Checked in helper mode too, where Start is given pkexec and not this path.
        if (program_.empty() || ::access(program_.c_str(), X_OK) != 0) return Failure::Missing;
        if (helper_ && (Pkexec().empty() || ::access(kHelperPath, X_OK) != 0)) return Failure::HelperMissing;
        return Failure::None;
    }

    // One read into `image`.
    Failure Read(std::vector<std::uint8_t>& image) {
        const std::string file = work_.File("chip.bin");
        std::error_code ec;
        // Removes the file of an earlier read, so that a run that writes nothing cannot pass off
        // the old bytes as a new read.
        fs::remove(file, ec);
        // The helper sends the image to stdout, which goes into `file`. flashrom run directly
        // writes `file` itself, and its stdout goes to the log.
        const Run run = helper_ ? Start({Pkexec(), kHelperPath, "read"}, work_, "", file)
                                : Start({program_, "-p", options_.programmer, "-r", file}, work_, "", "");
        // Noted before the status is looked at, so a failed run also leaves its messages and the
        // chip's name.
        Note(run);
        if (run.status != 0) return Classify(run, helper_, options_.programmer == kDefaultProgrammer);
        std::uint64_t length = 0;
        // Exit code 0 is not enough: the file must be read whole and hold at least one byte.
        if (files::ReadRegularFile(file, kChipLimit, image, length) != files::ReadError::None ||
            length != image.size() || image.empty())
            return Failure::Failed;
        return Failure::None;
    }

    Failure Write(const std::vector<std::uint8_t>& image) {
        const std::string file = work_.File("new.bin");
        if (files::ReplaceFile(file, image) != files::WriteError::None) return Failure::Failed;
        // The helper gets the image on stdin, flashrom run directly gets it as a file name.
        const Run run = helper_ ? Start({Pkexec(), kHelperPath, "write"}, work_, file, "")
                                : Start({program_, "-p", options_.programmer, "-w", file}, work_, "", "");
        Note(run);
        return run.status == 0 ? Failure::None : Classify(run, helper_, options_.programmer == kDefaultProgrammer);
    }

    // The first name found stays for the whole session, while `log` holds the last run's final
    // lines.
    std::string chip;
    std::string log;

private:
    // The usual folders are searched after PATH, so pkexec is found even when PATH is unset or
    // short.
    static std::string Pkexec() { return FindIn(Environment("PATH") + ":/usr/bin:/bin", "pkexec"); }
    void Note(const Run& run) {
        log = LastLines(run.log, kLogLines);
        if (chip.empty()) chip = ChipName(run.log);
    }
    Options options_;
    WorkFolder work_;
    std::string program_;
    bool helper_ = false;
};

// Also used for success, with Failure::None. It fills in no image, so one that was read is not
// passed on.
Outcome Fail(Failure failure, const Flashrom& f) {
    Outcome o;
    o.failure = failure;
    o.chip = f.chip;
    o.log = f.log;
    return o;
}

}  // namespace

Options OptionsFor(const std::string& setting) {
    Options options;
    // The environment variable comes before the saved setting, and the setting before the default
    // in Options. An empty value of either is passed over.
    if (const std::string env = Environment(kProgrammerVariable); !env.empty())
        options.programmer = env;
    else if (!setting.empty())
        options.programmer = setting;
    return options;
}

std::string FindFlashrom() {
    // Unlike the programmer's variable, one that is set but empty counts: the path is then empty,
    // and Ready reports flashrom as missing.
    if (const char* set = std::getenv(kProgramVariable); set != nullptr) return set;
    return FindIn(Environment("PATH") + ":/usr/sbin:/sbin", "flashrom");
}

// Reads the chip twice and accepts the image only when both reads agree byte for byte, since a
// poor connection can give wrong bytes without an error.
Outcome ReadChip(const Options& options) {
    Flashrom f(options);
    if (const Failure why = f.Ready(); why != Failure::None) return Fail(why, f);
    Outcome o;
    std::vector<std::uint8_t> again;
    if (const Failure why = f.Read(o.image); why != Failure::None) return Fail(why, f);
    if (const Failure why = f.Read(again); why != Failure::None) return Fail(why, f);
    if (again != o.image) return Fail(Failure::Unsteady, f);
    o.chip = f.chip;
    o.log = f.log;
    return o;
}

namespace {

// Reads the chip once: None while it still holds `expected` and is of `image`'s size.
Failure StillHolds(Flashrom& f, const std::vector<std::uint8_t>& expected, const std::vector<std::uint8_t>& image) {
    // The size is compared before the content, so an image of the wrong size is reported as such
    // even when the chip has changed too.
    if (const Failure why = f.Ready(); why != Failure::None) return why;
    std::vector<std::uint8_t> now;
    if (const Failure why = f.Read(now); why != Failure::None) return why;
    if (image.size() != now.size()) return Failure::WrongSize;
    return now == expected ? Failure::None : Failure::Changed;
}

}  // namespace

Outcome CheckChip(const Options& options, const std::vector<std::uint8_t>& expected,
                  const std::vector<std::uint8_t>& image) {
    Flashrom f(options);
    // Failure::None here means that the chip still holds `expected` and that `image` has its size.
    return Fail(StillHolds(f, expected, image), f);
}

Outcome WriteChip(const Options& options, const std::vector<std::uint8_t>& expected,
                  const std::vector<std::uint8_t>& image) {
    Flashrom f(options);
    // Nothing is written unless the chip still holds what the caller last saw.
    if (const Failure why = StillHolds(f, expected, image); why != Failure::None) return Fail(why, f);

    // A failure is not returned at once: the chip may have been written in part or in full, and
    // only reading it back tells which.
    const Failure wrote = f.Write(image);
    // Saved because the read that follows replaces `log`.
    const std::string writeLog = f.log;
    std::vector<std::uint8_t> after;
    const Failure readBack = f.Read(after);
    f.log = writeLog;  // what the write said is what tells why
    // Without a read-back the chip's state is unknown. The write's own failure is then reported
    // first, as the likelier cause.
    if (readBack != Failure::None) return Fail(wrote != Failure::None ? wrote : readBack, f);
    // The chip's content decides: when it equals the new image the outcome is success, even if
    // flashrom reported an error.
    if (after == image) return Fail(Failure::None, f);
    // Still the old content means the write changed nothing; anything else is a mix of both or
    // neither.
    return Fail(after == expected ? Failure::NotWritten : Failure::Damaged, f);
}

const char* FailureText(Failure failure) {
    switch (failure) {
        case Failure::None:
            return "done";
        case Failure::Missing:
            return "flashrom is not installed (Debian: apt install flashrom)";
        case Failure::HelperMissing:
            return "reading this computer's BIOS needs root: pkexec or Quintrel's flashrom helper is not installed "
                   "(install the quintrel package and polkit, or run as root)";
        case Failure::Refused:
            return "the password was refused or the dialog closed";
        case Failure::NotAllowed:
            return "this user is not allowed to read or write the BIOS";
        case Failure::NoProgrammer:
            return "flashrom cannot use this programmer";
        case Failure::NoBoard:
            return "flashrom does not know this board or its chipset";
        case Failure::NoChip:
            return "flashrom found no BIOS chip it knows (or more than one that matches)";
        case Failure::Unsteady:
            return "two reads of the BIOS chip differ";
        case Failure::WrongSize:
            return "the new image is not of the BIOS chip's size";
        case Failure::Changed:
            return "the BIOS changed since it was read";
        case Failure::NotWritten:
            return "the write did not take: the BIOS chip still holds the old image";
        case Failure::Damaged:
            return "the write failed: the BIOS chip holds neither the old nor the new image";
        case Failure::Failed:
            return "flashrom failed";
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new Failure has no text.
    return "flashrom failed";
}

std::string RestoreCommand(const Options& options, const std::string& file) {
    std::string quoted = "'";
    // Nothing is special to the shell inside single quotes except the quote itself, so each one
    // closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
    for (char c : file) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    quoted += "'";
    // Only the default programmer gets sudo, in line with the rule that decides when the helper is
    // used.
    return std::string(options.programmer == kDefaultProgrammer ? "sudo " : "") + "flashrom -p " + options.programmer +
           " -w " + quoted;
}

// Lines of blanks alone do not count towards `count`, and each line kept ends with a newline.
std::string LastLines(const std::string& text, int count) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.find_first_not_of(" \t\r") != std::string::npos) lines.push_back(line);
    std::string out;
    // The comparison guards the unsigned subtraction, which would wrap round: 3 lines with a count
    // of 8 start at 0, 10 lines start at 2.
    const std::size_t from = lines.size() > static_cast<std::size_t>(count) ? lines.size() - count : 0;
    for (std::size_t i = from; i < lines.size(); ++i) out += lines[i] + "\n";
    return out;
}

}  // namespace flash
