// SPDX-License-Identifier: GPL-3.0-or-later
#include <unistd.h>

#include <string>
#include <vector>

#include "cli/converter.h"
#include "cli/output.h"

int main(int argc, char** argv) {
    cli::Output out(STDOUT_FILENO), err(STDERR_FILENO, true);
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const int status = cli::Run(args, out, err);
    // What a command prints is its answer: output that could not be written is a failure.
    if (!out.Flush()) {
        err << "quintrel-logo: the standard output cannot be written\n";
        return cli::kExitFailed;
    }
    return status;
}
