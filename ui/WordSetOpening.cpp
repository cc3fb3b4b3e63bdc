/*
 * Reads a word set once and takes one of two paths: the words go to the engine and the file's name
 * to the window title, or the faults go to stderr and to the message box. The engine's words and
 * the title are touched only on success.
 */
#include "ui/WordSetOpening.h"

#include <QFileInfo>

#include <cstdio>
#include <filesystem>

#include "trainer/WordSet.h"
#include "ui/MainWindow.h"

namespace ui {

namespace {

// The set as the caption names it: its file's name without the extension of
// a word set.
QString SetName(const QString& fileName)
{
    const QString extension =
        QString::fromLatin1(trainer::WordSetExtension.data(), static_cast<qsizetype>(trainer::WordSetExtension.size()));
    // The strict comparison keeps the name of a file called by the extension alone, which would
    // otherwise leave the caption empty.
    if (fileName.size() > extension.size() && fileName.endsWith(extension, Qt::CaseInsensitive))
        return fileName.chopped(extension.size());
    return fileName;
}

}  // namespace

void OpenWordSet(TForm1& form, const std::string& path)
{
    // The file is opened by the path's original bytes; only the name for display is converted to a
    // QString.
    const trainer::TWordSetReading reading = trainer::ReadWordSetFile(std::filesystem::path(path));
    const QString fileName = QFileInfo(QString::fromLocal8Bit(path.c_str())).fileName();
    if (reading.Words) {
        form.Trainer().SetWords(*reading.Words);
        form.setWindowTitle(QStringLiteral("Пальцеход — %1").arg(SetName(fileName)));
        return;
    }
    // Each fault is gathered for the box and printed with the full path, while the box names the
    // file alone.
    QStringList faults;
    for (const trainer::TWordSetFault& fault : reading.Faults) {
        faults << QString::fromStdU16String(fault.Text);
        std::fprintf(stderr, "paltsekhod: %s: %s\n", path.c_str(), trainer::ToUtf8(fault.Text).c_str());
    }
    form.ShowAfterSplash(QStringLiteral("Набор слов не открыт"),
                         QStringLiteral("Набор слов «%1» не открыт, упражнения будут из слов тренажёра.\n"
                                        "Ошибки в наборе:")
                             .arg(fileName),
                         faults);
}

}  // namespace ui
