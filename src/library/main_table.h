// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's language table (qtr.<language>.lang), line numbers from 1.
#pragma once

namespace library {

constexpr int kMainTableLines = 18;

constexpr int kLineBiosType = 1;
constexpr int kLineLogoFormat = 2;
constexpr int kLineLogoLibrary = 3;
constexpr int kLineEditor = 4;
constexpr int kLineHelp = 5;
constexpr int kLinePreview = 6;
constexpr int kLineAccept = 7;
constexpr int kLineDelete = 8;
constexpr int kLineEdit = 9;
constexpr int kLineAdd = 10;
constexpr int kLineAddLogo = 11;
constexpr int kLineHide = 12;
constexpr int kLineNewFolder = 13;
constexpr int kLineName = 14;
constexpr int kLineNewName = 15;  // the new folder's proposed name
constexpr int kLineFolder = 16;
constexpr int kLineUninstall = 17;
constexpr int kLineAcceptIntoBios = 18;

}  // namespace library
