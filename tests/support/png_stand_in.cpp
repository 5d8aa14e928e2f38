// SPDX-License-Identifier: GPL-3.0-or-later
// Stands in for libpng where a test takes it away: a library of libpng's name that lacks its
// functions, as a broken or foreign copy would.
extern "C" int quintrel_png_stand_in() { return 0; }
