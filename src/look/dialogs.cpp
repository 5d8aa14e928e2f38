// SPDX-License-Identifier: GPL-3.0-or-later
#include "look/dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

namespace look {

namespace {
// Runs the open and save dialogs and translates their filter strings into Qt's form. Execute asks
// an installed answerer first, counts as cancelled on the offscreen platform, and otherwise opens
// a Qt dialog filled from the object's fields. On success it writes the path back into those
// fields, so the next Execute starts from there. The answerer is one static shared by all dialogs.
DialogAnswerer& Answerer() {
    static DialogAnswerer answerer;
    return answerer;
}

// Empty parts are kept so that descriptions and patterns stay paired: "A||B|*.b" must give four
// parts, or B would be taken for A's pattern.
QStringList Split(const QString& text, QChar separator) { return text.split(separator, Qt::KeepEmptyParts); }
}  // namespace

DialogAnswerer SetDialogAnswerer(DialogAnswerer answerer) {
    DialogAnswerer previous = std::move(Answerer());
    Answerer() = std::move(answerer);
    return previous;
}

QStringList QtNameFilters(const std::string& filter) {
    QStringList result;
    const QStringList parts = Split(QString::fromStdString(filter), u'|');
    // Splitting an empty string still yields one empty part, which would come out as a nameless
    // filter for all files.
    if (filter.empty()) return result;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        const QString patternText = i + 1 < parts.size() ? parts[i + 1] : QString();
        QStringList patterns;
        for (const QString& raw : Split(patternText, u';')) {
            const QString pattern = raw.trimmed();
            if (pattern.isEmpty()) continue;
            if (!patterns.contains(pattern)) patterns << pattern;
            const QString upper = pattern.toUpper();
            if (!patterns.contains(upper)) patterns << upper;
        }
        if (patterns.isEmpty()) patterns << QStringLiteral("*");
        // "*.*" means every file, as on the systems these filters come from.
        for (QString& p : patterns)
            if (p == QStringLiteral("*.*")) p = QStringLiteral("*");
        // The replacement above can create duplicates: "*.*;*" has become "*" twice and is reduced
        // to one.
        patterns.removeDuplicates();
        // Both values go into one arg call, so a "%2" inside a description is not taken for a
        // placeholder.
        result << QStringLiteral("%1 (%2)").arg(description, patterns.join(u' '));
    }
    return result;
}

bool FileDialog::Execute(QWidget* parent) {
    if (Answerer()) {
        // A copy is called, so the answerer may install another one while it runs.
        DialogAnswerer answerer = Answerer();
        std::optional<std::string> answer = answerer(kind_, filter_, fileName_);
        if (!answer) return false;
        fileName_ = *answer;
        return true;
    }
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        // Nobody could answer on the offscreen platform: the dialog counts as cancelled.
        std::fprintf(stderr, "file dialog without an answerer: cancelled\n");
        return false;
    }
    QFileDialog dialog(parent, QString::fromStdString(title_));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setWindowModality(Qt::ApplicationModal);
    if (kind_ == DialogKind::Open) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    }
    const QStringList filters = QtNameFilters(filter_);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // The index counts from 1: 2 selects filters[1]. A value outside the list leaves Qt's own
        // initial choice.
        if (filterIndex_ >= 1 && filterIndex_ <= filters.size()) dialog.selectNameFilter(filters[filterIndex_ - 1]);
    }
    if (!fileName_.empty()) {
        const QFileInfo info(QString::fromStdString(fileName_));
        dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.fileName());
    }
    if (dialog.exec() != QDialog::Accepted) return false;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return false;
    fileName_ = chosen.front().toStdString();
    // Without filters the search gives -1 and the old filter index stays.
    const qsizetype index = filters.indexOf(dialog.selectedNameFilter());
    if (index >= 0) filterIndex_ = static_cast<int>(index) + 1;
    return true;
}

}  // namespace look
