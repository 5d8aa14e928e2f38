#include "cli/thumbnail_command.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

#include "cli/converter.h"
#include "logo/file_io.h"
#include "platform/logo_loader.h"
#include "platform/picture_image.h"

namespace cli {

namespace {

int Usage(std::ostream& err, const std::string& text) {
    err << "quintrel-logo: thumbnail: " << text << "\nTry 'quintrel-logo --help'.\n";
    return kExitFailed;
}

// A thumbnail service may make the output file itself, empty, and read it back through its
// own descriptor: such a file is filled in place, as a replaced one would leave the service
// reading the empty file. Any other output goes through the file replacer.
// Gives -1 when the output is no such file (nothing written), else 0 or the errno of a failed write.
int FillEmptyOutput(const std::string& path, const QByteArray& png) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != 0) return -1;
    const int fd = open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != 0) {
        close(fd);
        return -1;
    }
    int error = 0;
    for (qsizetype done = 0; done < png.size() && !error;) {
        const ssize_t n = write(fd, png.constData() + done, static_cast<std::size_t>(png.size() - done));
        if (n > 0) done += n;
        else if (n == 0) error = ENOSPC;
        else if (errno != EINTR) error = errno;
    }
    if (error) (void)!ftruncate(fd, 0);  // no half a PNG for the service to read
    if (close(fd) != 0 && !error) error = errno;
    return error;
}

bool ParseSize(const std::string& text, int& size) {
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    size = std::stoi(text);
    return size >= kThumbnailMinSize && size <= kThumbnailMaxSize;
}

}  // namespace

ThumbnailSize ThumbnailSizeFor(int size) {
    const int width = size >= logo::kWidth ? size / logo::kWidth * logo::kWidth : size;
    const int height = (width * logo::kHeight + logo::kWidth / 2) / logo::kWidth;
    return {width, height < 1 ? 1 : height};
}

int Thumbnail(const std::vector<std::string>& args, std::ostream&, std::ostream& err) {
    int size = kThumbnailDefaultSize;
    std::vector<std::string> files;
    bool options = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string value;
        if (options && a == "--") {
            options = false;
            continue;
        }
        if (options && (a == "-s" || a == "--size")) {
            if (i + 1 >= args.size()) return Usage(err, a + " needs a SIZE");
            value = args[++i];
        } else if (options && a.rfind("--size=", 0) == 0) {
            value = a.substr(7);
        } else if (options && a.size() > 1 && a[0] == '-') {
            return Usage(err, "unknown option '" + a + "'");
        } else {
            files.push_back(a);
            continue;
        }
        if (!ParseSize(value, size))
            return Usage(err, "SIZE must be a whole number from " + std::to_string(kThumbnailMinSize) + " to " +
                                  std::to_string(kThumbnailMaxSize) + ", not '" + value + "'");
    }
    if (files.size() != 2) return Usage(err, "give IN and OUT");

    const platform::LoadedLogo loaded = platform::LoadLogoFile(files[0], {.png = true});
    if (!loaded.picture) {
        err << "quintrel-logo: " << files[0] << ": " << loaded.text << '\n';
        return kExitFailed;
    }
    const ThumbnailSize target = ThumbnailSizeFor(size);
    const QImage image = platform::ToQImage(*loaded.picture)
                             .scaled(target.width, target.height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Thumbnails are made often and kept small: quick compression is enough.
    if (!image.save(&buffer, "png", 80)) {
        err << "quintrel-logo: " << files[1] << ": the PNG could not be made\n";
        return kExitFailed;
    }
    if (const int filled = FillEmptyOutput(files[1], png); filled >= 0) {
        if (filled == 0) return kExitOk;
        err << "quintrel-logo: " << files[1] << ": cannot be written: " << std::strerror(filled) << '\n';
        return kExitFailed;
    }
    const logo::WriteError written = logo::ReplaceFile(
        files[1], reinterpret_cast<const std::uint8_t*>(png.constData()), static_cast<std::size_t>(png.size()));
    if (written != logo::WriteError::None) {
        err << "quintrel-logo: " << files[1] << ": cannot be written: " << logo::WriteErrorText(written) << '\n';
        return kExitFailed;
    }
    return kExitOk;
}

}  // namespace cli
