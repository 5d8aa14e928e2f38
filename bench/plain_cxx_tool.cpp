// SPDX-License-Identifier: GPL-3.0-or-later
// The floor under the converter's start: a C++ program that does next to nothing, linked to the
// shared C++ runtime as the converter is. It prints a line built in a std::string.
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    std::string line = "Usage: plain_cxx_tool\n";
    if (argc > 1) line += argv[1];
    std::fputs(line.c_str(), stdout);
    return 0;
}
