// SPDX-License-Identifier: GPL-3.0-or-later
// A small disk of its own for a test: a tmpfs of `kilobytes` mounted on a fresh folder (root
// only), unmounted when it goes out of scope. Fill() takes its last free byte; Free() gives the
// room back. Where it cannot be mounted, mounted() is false and the test skips.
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
    explicit SmallDisk(int kilobytes = 256) {
        const std::string options = "size=" + std::to_string(kilobytes) + "k,mode=0755";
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
    void Free() const { unlink(File(".filler").c_str()); }

private:
    TempDir dir_;
    bool mounted_ = false;
};

}  // namespace testsupport
