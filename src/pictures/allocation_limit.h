// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's allocation limit for decoded images is one setting for the whole program: a reader that
// needs its own sets it for the time of its read and puts the old one back.
#pragma once

#include <QImageReader>

namespace pictures {

class ScopedAllocationLimit {
public:
    explicit ScopedAllocationLimit(int megabytes) : previous_(QImageReader::allocationLimit()) {
        QImageReader::setAllocationLimit(megabytes);
    }
    ~ScopedAllocationLimit() { QImageReader::setAllocationLimit(previous_); }
    ScopedAllocationLimit(const ScopedAllocationLimit&) = delete;
    ScopedAllocationLimit& operator=(const ScopedAllocationLimit&) = delete;

private:
    int previous_;
};

}  // namespace pictures
