// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/outside_pictures.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include "pictures/logo_loader.h"
#include "pictures/picture_file.h"
#include "shell/program_state.h"

namespace shell {

fit::FitOptions PictureFitFor(const std::string& epaKind) {
    return {EpaKindFormat(epaKind) == logo::LogoFormat::Epa1 ? fit::Target::Epa1 : fit::Target::Epa2,
            fit::Dither::Search};
}

std::vector<std::string> DroppedFiles(const QMimeData* data) {
    std::vector<std::string> files;
    if (!data || !data->hasUrls()) return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile())
            files.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
    return files;
}

OutsidePicture ReadOutsidePicture(const std::string& path, const fit::FitOptions& fitting) {
    OutsidePicture out;
    const pictures::LoadedLogo loaded =
        pictures::LoadLogoFile(path, {.pictures = fitting, .decodePicture = pictures::DecodePictureRgba});
    if (!loaded.picture) {
        out.missing = loaded.error == pictures::LogoLoadError::Unreadable;
        out.reason = loaded.text;
        out.damaged = loaded.pictureError == pictures::PictureReadError::Cut ||
                      loaded.pictureError == pictures::PictureReadError::Corrupt;
        return out;
    }
    // A logo-sized BMP loads as the logo reader gives it; it is fitted here when the target
    // does not hold it as it stands.
    out.picture = fit::HoldsExactly(*loaded.picture, fitting.target)
                      ? *loaded.picture
                      : fit::FitPicture(*loaded.picture, fitting).picture;
    out.type = loaded.fitted                             ? "Type : " + loaded.pictureFormat
               : loaded.format == logo::LogoFormat::Epa1 ? logo::kTypeEpa1Text
               : loaded.format == logo::LogoFormat::Epa2 ? logo::kTypeEpa2Text
                                                         : "Type : BMP";
    out.height = loaded.properties.height;
    out.width = loaded.properties.width;
    out.size = loaded.properties.size;
    return out;
}

}  // namespace shell
