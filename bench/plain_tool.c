// SPDX-License-Identifier: GPL-3.0-or-later
/* The yardstick for the converter's start: a plain C program that prints a help text and
   reads a small file, as a small command-line tool does. */
#include <stdio.h>

int main(int argc, char** argv) {
    fputs("Usage: plain_tool [FILE]\n  Print the first bytes of FILE.\n", stdout);
    if (argc > 1) {
        FILE* f = fopen(argv[1], "rb");
        unsigned char head[8] = {0};
        if (f) {
            size_t n = fread(head, 1, sizeof head, f);
            fclose(f);
            printf("%zu bytes: %02x %02x\n", n, head[0], head[1]);
        }
    }
    return 0;
}
