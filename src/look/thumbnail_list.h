// SPDX-License-Identifier: GPL-3.0-or-later
// The look of a list of pictures with captions (the logo library) in the program's black and
// red: flat scroll bars, and a selected entry marked by a frame round its picture and by its
// caption, never by tinting the picture.
#pragma once

class QAbstractScrollArea;
class QListView;

namespace look {

// Black scroll bars with dark red frames and a red handle and arrows.
void MakeFlatScrollBars(QAbstractScrollArea* area);

// Flat scroll bars and the drawing of the entries described above.
void MakeThumbnailList(QListView* list);

}  // namespace look
