// SPDX-License-Identifier: GPL-3.0-or-later
// A small disk of its own for a test: a tmpfs of `kilobytes` mounted on a fresh folder (root
// only), unmounted when it goes out of scope. Fill() takes its last free byte; Free() gives the
// room back; FillNames() takes its last free file name. Where it cannot be mounted, mounted() is false and the test
// skips.
#pragma once

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/files.h"

namespace testsupport {

class SmallDisk {
public:
    // `inodes`, when given, bounds the files and folders it can hold.
    explicit SmallDisk(int kilobytes = 256, int inodes = 0) {
        std::string options = "size=" + std::to_string(kilobytes) + "k,mode=0755";
        if (inodes > 0) options += ",nr_inodes=" + std::to_string(inodes);
        mounted_ = mount("tmpfs", dir_.path().c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallDisk() {
        if (mounted_) umount2(dir_.path().c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    std::string path() const { return dir_.path(); }
    std::string File(const std::string& name) const { return dir_.File(name); }

    // Writes a filler file until the disk has no room left.
    void Fill() const {
        const int fd = open(File(".filler").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (fd < 0) return;
        const std::vector<char> block(4096, 'x');
        while (write(fd, block.data(), block.size()) > 0) {}
        while (write(fd, block.data(), 1) > 0) {}
        close(fd);
    }
    void Free() const {
        unlink(File(".filler").c_str());
        for (int i = 0; i < fillers_; ++i) unlink(File(".filler-" + std::to_string(i)).c_str());
        fillers_ = 0;
    }
    // Makes empty files until no more can be made.
    void FillNames() const {
        for (int fd; (fd = open(File(".filler-" + std::to_string(fillers_)).c_str(), O_WRONLY | O_CREAT, 0600)) >= 0;
             ++fillers_)
            close(fd);
    }

private:
    TempDir dir_;
    bool mounted_ = false;
    mutable int fillers_ = 0;
};

}  // namespace testsupport
