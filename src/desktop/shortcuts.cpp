// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/shortcuts.h"
#include "files/file_io.h"

#include "desktop/paths.h"
#include "look/message_box.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <new>
#include <set>

namespace desktop {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The size test keeps the root itself: "/home/a//" becomes "/home/a", while "/" stays "/".
std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// Asks xdg-user-dir and falls back to Desktop in the home folder when the tool is absent, fails,
// is too slow or gives no absolute path. The call blocks for up to 5 seconds, plus 1 after a kill.
std::string DesktopFolder() {
    QProcess process;
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(QStringLiteral("xdg-user-dir"), {QStringLiteral("DESKTOP")});
    if (process.waitForFinished(5000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0) {
        const std::string path = process.readAllStandardOutput().trimmed().toStdString();
        if (!path.empty() && path.front() == '/') return WithoutTrailingSlash(path);
    } else if (process.state() != QProcess::NotRunning) {
        // waitForFinished also returns false when the tool could not be started; the state test
        // limits the kill to one still running. Waiting again lets it end before the QProcess is
        // destroyed.
        process.kill();
        process.waitForFinished(1000);
    }
    const std::string home = HomeFolder();
    return home.empty() ? std::string() : WithoutTrailingSlash(home) + "/Desktop";
}

// A string value of a desktop entry.
std::string EntryValue(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            case ' ':
                // Readers skip blanks after the "=", so a leading blank needs the \s escape to
                // survive; later blanks can stay. " a b" becomes "\sa b".
                out += i == 0 ? "\\s" : " ";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// In an Exec line "%" starts a field code, so a literal one is doubled: "50%" becomes "50%%".
std::string EscapePercent(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '%') out += '%';
        out += c;
    }
    return out;
}

std::string FolderOf(const std::string& path) {
    // The slash is kept: "/opt/app/draw" gives "/opt/app/", "/draw" gives "/", and a bare name
    // gives an empty string. SaveShortcut tests for the last two.
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The icon beside the program, or in the program folder (an installed program's lies there).
std::string IconFor(const std::string& target) {
    const QFileInfo info(Q(target));
    for (const QString& folder : {info.absolutePath() + "/", Q(MapPath(ProgramFolder()))}) {
        for (const char* ext : {".svg", ".png"}) {
            // The parts are joined without a separator, so both folder strings have to end in a
            // slash. completeBaseName drops just the last suffix, so "draw.1.exe" looks for
            // "draw.1.svg" and then "draw.1.png".
            const QString icon = folder + info.completeBaseName() + ext;
            if (QFileInfo::exists(icon)) return icon.toStdString();
        }
    }
    // Without a path or suffix this is a name looked up in the icon theme.
    return "applications-graphics";
}

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, bool executable) {
    files::WriteOptions options;
    // 0111 is the execute bit for owner, group and others.
    if (executable) options.addMode = 0111;
    return files::ReplaceFile(QFile::encodeName(path).toStdString(),
                              reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                              static_cast<std::size_t>(bytes.size()), options) == files::WriteError::None;
}

// The output may stand in element text or in attributes with double quotes, as MimePackageText
// uses it; an apostrophe needs no escape in either.
std::string XmlText(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Whether an Exec line already has a field code for files or addresses ("%%" is a percent sign).
bool TakesFiles(const QByteArray& line) {
    for (qsizetype i = 0; i + 1 < line.size(); ++i) {
        if (line[i] != '%') continue;
        const char code = line[i + 1];
        if (code == 'f' || code == 'F' || code == 'u' || code == 'U') return true;
        // Skipping the second character keeps "%%f" from being read as a field code: the pair "%%"
        // is consumed and the "f" stands alone.
        ++i;
    }
    return false;
}

// Runs the program when it is installed; false when it is not.
bool RunIfInstalled(const QString& program, const QStringList& arguments) {
    // The result says whether the program was found, not whether it succeeded: a failing or killed
    // run still gives true. RefreshDesktopDatabases chooses its fallback by this.
    if (QStandardPaths::findExecutable(program).isEmpty()) return false;
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForFinished(30000) && process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(1000);
    }
    return true;
}

// The MimeType list of a desktop entry's main group.
QList<QByteArray> EntryMimeTypes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    bool inMainGroup = false;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('[')) {
            inMainGroup = line == "[Desktop Entry]";
        } else if (inMainGroup && line.startsWith("MimeType")) {
            // The prefix test also lets longer key names through, so the text before "=" is
            // compared in full. Trimming accepts blanks around the "=".
            const QByteArray key = line.left(line.indexOf('=')).trimmed();
            if (key != "MimeType") continue;
            QList<QByteArray> types;
            for (const QByteArray& type : line.mid(line.indexOf('=') + 1).split(';'))
                if (!type.trimmed().isEmpty()) types.push_back(type.trimmed());
            return types;
        }
    }
    return {};
}

// What update-desktop-database writes: mimeinfo.cache, naming for each MIME type the entries
// of the folder (and its sub-folders, as "sub-name.desktop") that handle it. The desktop's
// file managers look handlers up there.
void WriteMimeInfoCache(const QString& folder) {
    // Sorted containers make the file's content independent of the order in which the folder is
    // listed, and the set keeps an entry that repeats a type from appearing twice.
    std::map<QByteArray, std::set<QByteArray>> handlers;
    QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The id is the path below the folder with "/" turned into "-": "kde/draw.desktop" becomes
        // "kde-draw.desktop".
        const QByteArray id = QDir(folder).relativeFilePath(path).replace('/', '-').toUtf8();
        for (const QByteArray& type : EntryMimeTypes(path)) handlers[type].insert(id);
    }
    QByteArray text = "[MIME Cache]\n";
    for (const auto& [type, ids] : handlers) {
        text += type + '=';
        for (const QByteArray& id : ids) text += id + ';';
        text += '\n';
    }
    // The result is dropped, so a cache that could not be written is not reported to the caller.
    WriteFileAtomically(folder + "/mimeinfo.cache", text, false);
}

}  // namespace

std::string DataHome() { return UserXdgFolder("XDG_DATA_HOME", ".local/share"); }

// An empty result means either a folder number not handled here or a folder that could not be
// determined; the two cannot be told apart.
std::string SpecialFolderPath(int folder) {
    switch (folder) {
        case kDesktopFolder:
            return DesktopFolder();
        case kMenuFolder: {
            const std::string data = DataHome();
            return data.empty() ? std::string() : data + "/applications";
        }
        default:
            return {};
    }
}

// These texts are shown to the user by ReportShortcutStatus. SaveShortcut itself returns just four
// of the codes: ok, failed, out of memory and invalid argument.
std::string ShortcutStatusText(ShortcutStatus status) {
    switch (status) {
        case kShortcutOk:
            return {};
        case kShortcutNotImplemented:
            return "Interfejs nie zaimplementowany";
        case kShortcutFailed:
            return "Nie można stworzyć skrótu";
        case kShortcutUnexpected:
            return "Pojawił się nieoczekiwany błąd";
        case kShortcutNoAggregation:
            return "Klasa nie może zostać utworzona jako część";
        case kShortcutClassNotRegistered:
            return "Klasa nie jest zarejestrowana w bazie";
        case kShortcutOutOfMemory:
            return "Brak pamięci";
        case kShortcutInvalidArgument:
            return "Nieprawidłowy parametr";
        default:
            return "Nieznany błąd";
    }
}

bool ReportShortcutStatus(ShortcutStatus status) {
    if (status != kShortcutOk) look::ShowMessage(ShortcutStatusText(status));
    return Succeeded(status);
}

std::string DesktopExecArgument(const std::string& argument) {
    static const std::string reserved = " \t\n\"'\\><~|&;$*?#()`";
    std::string out;
    // An empty argument takes the quoting branch as well, since without quotes it would vanish
    // from the command line.
    if (!argument.empty() && argument.find_first_of(reserved) == std::string::npos) {
        out = argument;
    } else {
        out = "\"";
        for (char c : argument) {
            // These four keep a special meaning inside double quotes and need a backslash there;
            // the other reserved characters are covered by the quotes alone.
            if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
            out += c;
        }
        out += '"';
    }
    // Percent signs are doubled last, in both branches: /opt/my app/50% becomes "/opt/my app/50%%"
    // with its quotes.
    return EscapePercent(out);
}

// Maps both paths, makes the link's folder, builds the entry text in memory and replaces the file
// in one step. No message is shown; MakeShortcut adds that.
ShortcutStatus SaveShortcut(const std::string& description, const std::string& linkFile, const std::string& target,
                            const std::string& arguments) {
    try {
        const std::string link = MapPath(linkFile);
        const std::string program = MapPath(target);
        const std::string linkFolder = FolderOf(link);
        // A link without a folder means its special folder was not found: nothing is
        // written into the file system's root.
        if (program.empty() || linkFolder.empty() || linkFolder == "/") return kShortcutInvalidArgument;
        if (!QDir().mkpath(Q(linkFolder))) return kShortcutFailed;

        std::string exec = DesktopExecArgument(program);
        // The arguments are appended without quoting, so blanks separate them and the caller must
        // quote where needed. Their percent signs are doubled, so a field code cannot be passed
        // this way; DeclareFileTypes adds one afterwards.
        if (!arguments.empty()) exec += " " + EscapePercent(arguments);
        std::string text = "[Desktop Entry]\n";
        text += "Type=Application\n";
        text += "Version=1.0\n";
        text += "Name=" + EntryValue(description) + "\n";
        // The value is escaped a second time, now as an entry string, because a reader undoes that
        // layer before it splits the command. A "$" in the program's path is "\$" after quoting
        // and "\\$" in the file.
        text += "Exec=" + EntryValue(exec) + "\n";
        text += "Path=" + EntryValue(FolderOf(program)) + "\n";
        text += "Icon=" + EntryValue(IconFor(program)) + "\n";
        text += "Terminal=false\n";
        text += "Categories=Graphics;\n";
        return WriteFileAtomically(Q(link), QByteArray::fromStdString(text), true) ? kShortcutOk : kShortcutFailed;
    } catch (const std::bad_alloc&) {
        // Only running out of memory is turned into a status; other exceptions pass on to the
        // caller.
        return kShortcutOutOfMemory;
    }
}

bool MakeShortcut(const std::string& description, const std::string& linkFile, const std::string& target,
                  const std::string& arguments) {
    return ReportShortcutStatus(SaveShortcut(description, linkFile, target, arguments));
}

// Rewrites an existing entry so that it lists the given types and its command accepts a file.
// False means the file could not be read or written, or has no main group.
bool DeclareFileTypes(const std::string& linkFile, const std::vector<std::string>& mimeTypes) {
    const QString path = Q(MapPath(linkFile));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QList<QByteArray> lines = file.readAll().split('\n');
    file.close();

    QByteArray mimeLine = "MimeType=";
    for (const std::string& type : mimeTypes) mimeLine += QByteArray::fromStdString(type) + ';';

    QByteArray out;
    bool inMainGroup = false;
    bool mimeWritten = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        // Splitting a text that ends in a line feed leaves an empty last piece; writing it would
        // add a blank line on every call.
        if (i == lines.size() - 1 && line.isEmpty()) break;  // the final line feed
        if (line.startsWith('[')) {
            // Another group is starting, so this is the last place where the line still falls
            // inside the main group; the new header is appended further down.
            if (inMainGroup && !mimeWritten) out += mimeLine + '\n', mimeWritten = true;
            inMainGroup = line.trimmed() == "[Desktop Entry]";
        } else if (inMainGroup && line.startsWith("MimeType=")) {
            // The first MimeType line is replaced where it stands and later ones are dropped, so
            // the main group does not end up with two lists.
            if (!mimeWritten) out += mimeLine + '\n', mimeWritten = true;
            continue;
        } else if (inMainGroup && line.startsWith("Exec=")) {
            // An Exec line that already takes files or addresses is left as it is, so a repeated
            // call does not add a second "%f".
            if (!TakesFiles(line)) line += " %f";
        }
        out += line + '\n';
    }
    // Covers an entry whose main group runs to the end of the file, where no further header
    // triggers the insertion.
    if (inMainGroup && !mimeWritten) out += mimeLine + '\n', mimeWritten = true;
    if (!mimeWritten) return false;  // not a desktop entry
    return WriteFileAtomically(path, out, true);
}

bool SetEntryKeys(const std::string& linkFile, const std::vector<std::pair<std::string, std::string>>& keys) {
    const QString path = Q(MapPath(linkFile));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    QList<QByteArray> lines = file.readAll().split('\n');
    file.close();
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.pop_back();  // the final line feed

    // One flag per requested key. Keys without a line of their own in the main group are added by
    // missingKeys at the group's end, in the caller's order.
    std::vector<bool> written(keys.size(), false);
    const auto missingKeys = [&] {
        QByteArray out;
        for (std::size_t k = 0; k < keys.size(); ++k)
            if (!written[k]) out += QByteArray::fromStdString(keys[k].first + "=" + EntryValue(keys[k].second)) + '\n';
        return out;
    };
    QByteArray out;
    bool inMainGroup = false;
    bool sawMainGroup = false;
    for (const QByteArray& line : lines) {
        if (line.startsWith('[')) {
            // Setting the flags after the missing keys were added keeps them from being added
            // again should another main group header follow.
            if (inMainGroup) out += missingKeys(), std::fill(written.begin(), written.end(), true);
            inMainGroup = line.trimmed() == "[Desktop Entry]";
            sawMainGroup = sawMainGroup || inMainGroup;
        } else if (inMainGroup) {
            const QByteArray key = line.left(line.indexOf('=')).trimmed();
            bool replaced = false;
            for (std::size_t k = 0; k < keys.size() && !replaced; ++k) {
                // The test for "=" is needed because left(-1) returns the whole line, so a line
                // without one could pass for a key. Translated keys such as "Name[pl]" differ from
                // "Name" and are kept.
                if (line.contains('=') && key == QByteArray::fromStdString(keys[k].first)) {
                    // A second line with the same key is not written again but still counts as
                    // replaced, so it disappears from the file.
                    if (!written[k]) out += key + '=' + QByteArray::fromStdString(EntryValue(keys[k].second)) + '\n';
                    written[k] = replaced = true;
                }
            }
            if (replaced) continue;
        }
        out += line + '\n';
    }
    if (inMainGroup) out += missingKeys();
    // Without a main group the function returns before writing, and the file on disk stays
    // untouched.
    if (!sawMainGroup) return false;
    return WriteFileAtomically(path, out, true);
}

// Writing and removing both build the path here, so RemoveMimePackage finds a package only under
// the name given to WriteMimePackage.
std::string MimePackagePath(const std::string& name) {
    const std::string data = DataHome();
    return data.empty() ? std::string() : data + "/mime/packages/" + name + ".xml";
}

std::string MimePackageText(const std::vector<MimeTypeInfo>& types) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    for (const MimeTypeInfo& t : types) {
        text += "  <mime-type type=\"" + XmlText(t.type) + "\">\n";
        text += "    <comment>" + XmlText(t.comment) + "</comment>\n";
        text += "    <generic-icon name=\"image-x-generic\"/>\n";
        // A type without magic is described by its file name pattern alone; otherwise the string
        // has to match at the very start of the file.
        if (!t.magic.empty()) {
            text += "    <magic priority=\"50\">\n";
            text += "      <match type=\"string\" offset=\"0\" value=\"" + XmlText(t.magic) + "\"/>\n";
            text += "    </magic>\n";
        }
        text += "    <glob pattern=\"" + XmlText(t.glob) + "\"/>\n";
        if (!t.alias.empty()) text += "    <alias type=\"" + XmlText(t.alias) + "\"/>\n";
        text += "  </mime-type>\n";
    }
    text += "</mime-info>\n";
    return text;
}

// This only puts the XML file in place. The shared MIME database takes it in when
// RefreshDesktopDatabases runs afterwards.
bool WriteMimePackage(const std::string& name, const std::vector<MimeTypeInfo>& types) {
    const std::string path = MimePackagePath(name);
    if (path.empty()) return false;
    if (!QDir().mkpath(QFileInfo(Q(path)).absolutePath())) return false;
    if (!WriteFileAtomically(Q(path), QByteArray::fromStdString(MimePackageText(types)), false)) return false;
    return true;
}

bool RemoveMimePackage(const std::string& name) {
    const std::string path = MimePackagePath(name);
    // QFile::remove also fails for a file that does not exist, so false can mean there was nothing
    // to remove.
    return !path.empty() && QFile::remove(Q(path));
}

// To be called after entries or MIME packages were written or removed, as it works from what is on
// disk. It returns nothing, and each tool can block for up to about 31 seconds.
void RefreshDesktopDatabases() {
    const std::string data = DataHome();
    if (data.empty()) return;
    if (QFileInfo(Q(data + "/mime/packages")).isDir())
        RunIfInstalled(QStringLiteral("update-mime-database"), {Q(data + "/mime")});
    const QString menu = Q(data + "/applications");
    // The cache is written here only when the tool is not installed; a tool that ran and failed
    // does not lead to the fallback. The MIME database has no such replacement.
    if (QFileInfo(menu).isDir() && !RunIfInstalled(QStringLiteral("update-desktop-database"), {menu}))
        WriteMimeInfoCache(menu);
}

}  // namespace desktop
