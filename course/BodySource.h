#pragma once
// The file a document's comment names as its body's source ("// текст:
// intro.md"), confined to regular files in the course's folder and below it,
// read as an RTF body, and every body so named set into the course's text form.

#include "course/BodyValue.h"
#include "course/CourseFault.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace course {

// The path of Name beside the course file CoursePath, or none with Fault set
// (in the teacher's words): an absolute name, a ".." part, a name that leads
// out of the course's folder through a link, a file that is missing or that
// is no regular file (a folder, a FIFO, a device).
std::optional<QString> BodySourcePath(const QString& coursePath, const QString& name, QString& fault);

// The bytes of an RTF file as a body's bytes: a file written as UTF-8 made
// into the code page's bytes (ReadAsUtf8 then set), one that breaks its UTF-8
// refused (none, with Fault at its offset), any other as it is.
std::optional<QByteArray> RtfFileBody(const QByteArray& bytes, QString& fault, bool& readAsUtf8);

// What the player and check would say of an RTF body, or none when it is fine.
std::optional<QString> BodyFault(const QByteArray& rtf);

// The file at Path as an RTF body: RTF as it is (UTF-8 RTF in Windows-1251),
// Markdown (.md, .markdown) and plain text written as RTF; Markdown and text
// must be UTF-8. A body the player would refuse is refused here too. None
// with Fault set, in the teacher's words and without the file's name.
std::optional<QByteArray> BodyFromFile(const QString& path, QString& fault);

// What setting every body that a document names gives.
struct TNamedBodies {
    // Each at the line of its comment; where there is one, Text is as given.
    std::vector<TCourseFault> Faults;
    int Named = 0;    // documents that name their body's file
    int Changed = 0;  // bodies whose value differs from their file's
    QByteArray Text;  // the text form with those bodies set
};

// Reads every file that Documents (FindBodyValues of TextForm) name beside
// CoursePath and sets the bodies that differ; every byte outside the values
// set stays as it was.
TNamedBodies SetNamedBodies(const QString& coursePath, QByteArrayView textForm,
                            const std::vector<TBodyValue>& documents);

// The files Documents name that are there to be read, as paths beside
// CoursePath: what a watch on the bodies follows.
QStringList NamedBodyFiles(const QString& coursePath, const std::vector<TBodyValue>& documents);

}  // namespace course
