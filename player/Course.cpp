#include "player/Course.h"

#include "platform/FormClasses.h"
#include "platform/FormStream.h"
#include "platform/FormTextLexer.h"
#include "platform/FormTextParser.h"
#include "player/Stage.h"

namespace player {

ECourseError::ECourseError(int line, const QString& what)
    : platform::Exception(line > 0 ? QStringLiteral("line %1: %2").arg(line).arg(what) : what)
    , FLine(line)
    , FWhat(what)
{
}

void ReadCourse(const QByteArray& file, TStage& stage)
{
    platform::TFormClassRegistry classes;
    RegisterCourseClasses(classes);
    const bool binary = file.startsWith(QByteArrayView(platform::FormSignature));
    try {
        const QByteArray stream = binary ? file : platform::ObjectTextToBinary(QByteArrayView(file));
        platform::TReader reader(stream, &classes);
        reader.ReadRootComponent(&stage);
    } catch (const platform::EParserError& error) {
        throw ECourseError(error.Line(), error.What());
    } catch (const platform::EReadError& error) {
        throw ECourseError(0, binary ? QStringLiteral("offset %1: %2").arg(error.Offset()).arg(error.What())
                                     : error.What());
    }
}

} // namespace player
