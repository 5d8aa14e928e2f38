// SPDX-License-Identifier: GPL-3.0-or-later
/* The yardstick for the converter's start: a plain C program as a small command-line tool is.
   Without arguments it prints a help text; with FILE it reads the file's first bytes; with
   IN.lay OUT.png it reads a 16-colour EPA 2.0 logo (planar AWBM) and writes it as a PNG with
   libpng, the work of `quintrel-logo convert IN.lay OUT.png`. */
#include <png.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int LayToPng(const char* in, const char* out) {
    FILE* f = fopen(in, "rb");
    if (!f) return 2;
    static unsigned char file[1 << 20];
    const size_t size = fread(file, 1, sizeof file, f);
    fclose(f);
    if (size < 8 || memcmp(file, "AWBM", 4) != 0) return 2;
    const unsigned width = file[4] | file[5] << 8, height = file[6] | file[7] << 8;
    const size_t rowBytes = (width + 7) / 8, planes = 8 + 4 * rowBytes * height;
    if (width == 0 || height == 0 || size < planes + 4 + 48) return 2;
    const unsigned char* palette = file + planes + 4; /* blue, green, red, 6-bit */
    png_color colours[16];
    for (int i = 0; i < 16; ++i) {
        colours[i].blue = (png_byte)(palette[3 * i] * 255 / 63);
        colours[i].green = (png_byte)(palette[3 * i + 1] * 255 / 63);
        colours[i].red = (png_byte)(palette[3 * i + 2] * 255 / 63);
    }
    unsigned char* row = malloc(width);
    FILE* o = fopen(out, "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL);
    png_infop info = png_create_info_struct(png);
    if (!row || !o || !png || !info || setjmp(png_jmpbuf(png))) return 2;
    png_init_io(png, o);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, colours, 16);
    png_write_info(png, info);
    for (unsigned y = 0; y < height; ++y) {
        const unsigned char* line = file + 8 + 4 * rowBytes * y;
        for (unsigned x = 0; x < width; ++x) {
            unsigned index = 0;
            for (unsigned p = 0; p < 4; ++p) index |= ((line[p * rowBytes + x / 8] >> (7 - x % 8)) & 1u) << p;
            row[x] = (unsigned char)index;
        }
        png_write_row(png, row);
    }
    png_write_end(png, NULL);
    png_destroy_write_struct(&png, &info);
    free(row);
    return fclose(o) == 0 ? 0 : 2;
}

int main(int argc, char** argv) {
    if (argc > 2) return LayToPng(argv[1], argv[2]);
    fputs(
        "Usage: plain_tool [FILE]\n       plain_tool IN.lay OUT.png\n  Print the first bytes of FILE, or write the "
        "logo IN.lay as the picture OUT.png.\n",
        stdout);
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
