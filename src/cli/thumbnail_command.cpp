#include "cli/thumbnail_command.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <ostream>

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
    const logo::WriteError written = logo::ReplaceFile(
        files[1], reinterpret_cast<const std::uint8_t*>(png.constData()), static_cast<std::size_t>(png.size()));
    if (written != logo::WriteError::None) {
        err << "quintrel-logo: " << files[1] << ": cannot be written: " << logo::WriteErrorText(written) << '\n';
        return kExitFailed;
    }
    return kExitOk;
}

}  // namespace cli
