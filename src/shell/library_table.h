// SPDX-License-Identifier: GPL-3.0-or-later
// The library table (library.<language>.lang, line numbers from 1): the texts of the main
// window's newer commands and of the setup's newer lines. Unlike the older tables it is read
// for Polish too. "%1", "%2", ... in a text stand for what Fill puts in.
#pragma once

#include <string>
#include <vector>

#include "shell/lang_table.h"

namespace shell {

struct ProgramState;

constexpr int kLibraryTableLines = 17;
constexpr int kLibraryTableBuffer = 300;

constexpr int kLineFormatEpa1 = 1;            // "EPA 1.0"
constexpr int kLineFormatEpa2 = 2;            // "EPA 2.0"
constexpr int kLineAllFiles = 3;              // the open dialog's filter for any file
constexpr int kLineConverted = 4;             // %1 the logo's format, %2 the BIOS's, %3 the name it got
constexpr int kLineLogoTrashed = 5;           // %1 the logo
constexpr int kLineFolderTrashed = 6;         // %1 the folder, %2 its logos
constexpr int kLineUndo = 7;                  // caption
constexpr int kLineNotPutBack = 8;            // %1 what could not be put back
constexpr int kLineFolderStays = 9;           // %1 the folder, %2 the other files
constexpr int kLineFolderLogosTrashed = 10;   // %1 the folder, %2 its logos
constexpr int kLineLanguage = 11;             // the language list's hint
constexpr int kLineLanguageNextOpening = 12;  // said once a language is chosen
constexpr int kLineEnglish = 13;              // the four languages, each in its own words
constexpr int kLinePolish = 14;
constexpr int kLineRussian = 15;
constexpr int kLinePortuguese = 16;
constexpr int kLineBiosRecognised = 17;  // the setup's BIOS screen, for an Award BIOS it knew

// The table of the current language (kLibraryTableLines texts, empty where it has none).
std::vector<std::string> LibraryTexts(const ProgramState& state);
// Line n of that table.
std::string LibraryText(const ProgramState& state, int line);

}  // namespace shell
