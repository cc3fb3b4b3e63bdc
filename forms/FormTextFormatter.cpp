/*
 * Turns a binary component stream into indented text in one forward pass, appending to a single
 * buffer while it reads. ObjectBinaryToText runs a TFormatter, which reads the signature, formats
 * the root object and refuses bytes left after it. The methods for objects, properties and values
 * call one another along the nesting of the stream, and each leaves the reader just past what it
 * has written. Names that the text cannot hold raise the reader's error, so the caller gets the
 * whole text or none. StringValuePieces spells the strings and needs no reader.
 */
#include "forms/FormTextFormatter.h"

#include "forms/FormReader.h"

#include "rtf/Windows1251.h"

#include <QByteArrayList>

#include <array>

namespace platform {

namespace {

// Pieces of a string are cut so that a line stays readable.
constexpr qsizetype MaxPieceWidth = 64;

// ASCII ranges only, whatever the locale. They match IsLetter of the lexer; if one changes, the
// other must follow, or written names would not read back.
bool IsNameStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsNameChar(char c)
{
    return IsNameStart(c) || (c >= '0' && c <= '9');
}

// What the lexer reads as one identifier: parts of letters, digits and '_',
// each starting with a letter or '_', joined by dots.
bool IsSpellable(QByteArrayView name)
{
    // True where a new part must begin. "Docs1.List" passes, while "1A" and "A..B" fail in the
    // loop.
    bool partStart = true;
    for (char c : name) {
        if (partStart) {
            if (!IsNameStart(c))
                return false;
            partStart = false;
        } else if (c == '.') {
            partStart = true;
        } else if (!IsNameChar(c)) {
            return false;
        }
    }
    // A name ending in a dot leaves partStart true and is refused, as is an empty name.
    return !name.isEmpty() && !partStart;
}

// Ignores case, so "END" counts as the reserved word "end".
bool IsOneOf(QByteArrayView name, std::initializer_list<const char*> words)
{
    for (const char* word : words)
        if (name.compare(word, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// A byte written as itself inside quotes: printable ASCII, and the letters and
// signs of the upper half, written in UTF-8 so that an author reads them.
// Control characters, the no-break space, the soft hyphen and the unassigned
// 0x98 stay #NNN codes: they would be invisible or lost in an editor.
bool WrittenAsItself(unsigned char byte)
{
    if (byte < 128)
        return byte >= 32 && byte != 127;
    return byte != 0x98 && byte != 0xA0 && byte != 0xAD;
}

// Serves for one Run: neither the reader's position nor FText is set back afterwards.
class TFormatter {
public:
    explicit TFormatter(const QByteArray& binary)
        : FReader(binary)
    {}

    QByteArray Run()
    {
        FReader.ReadSignature();
        FormatObject(0);
        // Without this check the extra bytes would be missing from the text unnoticed.
        if (!FReader.AtEnd())
            FReader.Error(FReader.Position(), QStringLiteral("после конца корневого объекта ещё есть данные"));
        return FText;
    }

private:
    void Indent(int level) { FText.append(2 * level, ' '); }

    // Gives the name back unchanged or throws at the offset. Percent encoding makes odd bytes
    // visible in the message: "A B" is shown as A%20B.
    QByteArray Spelled(qint64 offset, const QByteArray& name, const char* what) const
    {
        if (!IsSpellable(name))
            FReader.Error(offset, QStringLiteral("%1 «%2» нельзя записать текстом")
                                      .arg(QString::fromUtf8(what), QString::fromLatin1(name.toPercentEncoding())));
        return name;
    }

    // Counts objects, collections and lists as the reader does, so that every
    // stream the reader accepts can be written as text.
    class TNesting {
    public:
        // The depth is raised only after the check: when the constructor throws, no destructor
        // runs, and the count stays balanced. The root object is level one, so 64 levels pass and
        // the 65th is refused.
        explicit TNesting(TFormatter& formatter)
            : FFormatter(formatter)
        {
            if (FFormatter.FDepth >= MaxFormNesting)
                FFormatter.FReader.Error(FFormatter.FReader.Position(),
                                         QStringLiteral("значения вложены глубже %1 уровней").arg(MaxFormNesting));
            ++FFormatter.FDepth;
        }
        ~TNesting() { --FFormatter.FDepth; }
        TNesting(const TNesting&) = delete;
        TNesting& operator=(const TNesting&) = delete;

    private:
        TFormatter& FFormatter;
    };

    // The stream holds the class name first, the text puts the object name in front, so both are
    // read before anything is written. Properties and then children follow, each group closed by
    // its own Null.
    void FormatObject(int level)
    {
        TNesting nesting(*this);
        const qint64 classOffset = FReader.Position();
        const QByteArray className = FReader.ReadName();
        const qint64 nameOffset = FReader.Position();
        const QByteArray objectName = FReader.ReadName();
        Indent(level);
        FText += "object ";
        // An unnamed object is written with its class alone, without the colon.
        if (!objectName.isEmpty())
            FText += Spelled(nameOffset, objectName, "имя объекта") + ": ";
        FText += Spelled(classOffset, className, "имя класса") + '\n';
        // After an object's properties the text may go on with a child or the end, so neither word
        // can serve as a property name here.
        FormatProperties(level + 1, {"object", "end"});
        while (!FReader.EndOfList())
            FormatObject(level + 1);
        FReader.ReadListEnd();
        Indent(level);
        FText += "end\n";
    }

    // Properties up to the Null that ends them; Reserved are the words that
    // would end the properties in the text instead.
    void FormatProperties(int level, std::initializer_list<const char*> reserved)
    {
        while (!FReader.EndOfList()) {
            const qint64 offset = FReader.Position();
            const QByteArray name = Spelled(offset, FReader.ReadPropName(), "имя свойства");
            if (IsOneOf(name, reserved))
                FReader.Error(
                    offset, QStringLiteral("имя свойства «%1» нельзя записать текстом").arg(QString::fromLatin1(name)));
            Indent(level);
            FText += name + " =";
            FormatValue(level);
        }
        FReader.ReadListEnd();
    }

    // Writes " value" after the "=" or as a list element, ending the line.
    void FormatValue(int level)
    {
        // Taken before the value is read, because the identifier is checked only after the reader
        // has moved past it.
        const qint64 offset = FReader.Position();
        switch (FReader.NextValue()) {
        case TValueType::Int8:
        case TValueType::Int16:
        case TValueType::Int32: FText += ' ' + QByteArray::number(FReader.ReadInteger()) + '\n'; return;
        case TValueType::String:
        case TValueType::LString: FormatString(level, FReader.ReadString()); return;
        case TValueType::Ident: {
            const QByteArray ident = Spelled(offset, FReader.ReadIdent(), "идентификатор");
            // Ignoring case matters here: an identifier "TRUE" is refused too.
            if (IsOneOf(ident, {"True", "False", "nil"}))
                FReader.Error(offset, QStringLiteral("идентификатор «%1» прочитается обратно как ключевое слово")
                                          .arg(QString::fromLatin1(ident)));
            FText += ' ' + ident + '\n';
            return;
        }
        case TValueType::False:
        case TValueType::True: FText += FReader.ReadBoolean() ? " True\n" : " False\n"; return;
        case TValueType::Nil:
            FReader.ReadValue();
            FText += " nil\n";
            return;
        case TValueType::List: FormatList(level); return;
        case TValueType::Collection: FormatCollection(level); return;
        // Reached when a property name is followed directly by the end mark; FormatList tests for
        // the end before it asks for a value.
        case TValueType::Null: FReader.Error(offset, QStringLiteral("ожидается значение, а стоит конец списка"));
        }
    }

    // A single piece stays on the line of its "=" or list element. Several start on a new line,
    // one level deeper, with " +" after each but the last.
    void FormatString(int level, const QByteArray& bytes)
    {
        const QByteArrayList pieces = StringValuePieces(bytes);
        if (pieces.size() == 1) {
            FText += ' ' + pieces.front() + '\n';
            return;
        }
        FText += '\n';
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            Indent(level + 1);
            FText += pieces[i];
            FText += i + 1 < pieces.size() ? " +\n" : "\n";
        }
    }

    // Reads the elements until the Null. An empty list is written as "()" on the same line.
    void FormatList(int level)
    {
        TNesting nesting(*this);
        FReader.ReadListBegin();
        if (FReader.EndOfList()) {
            FReader.ReadListEnd();
            FText += " ()\n";
            return;
        }
        FText += " (\n";
        while (!FReader.EndOfList()) {
            // FormatValue puts a space of its own in front of the value.
            FText.append(2 * (level + 1) - 1, ' ');
            FormatValue(level + 1);
        }
        FReader.ReadListEnd();
        // Takes off the line feed of the last element, so that the bracket closes on that
        // element's line.
        FText.chop(1);
        FText += ")\n";
    }

    // Each item is an optional integer, written as "[5]", followed by a list of properties. "end"
    // closes an item in the text, so it is the one reserved word there.
    void FormatCollection(int level)
    {
        TNesting nesting(*this);
        FReader.CheckValue(TValueType::Collection);
        if (FReader.EndOfList()) {
            FReader.ReadListEnd();
            FText += " <>\n";
            return;
        }
        FText += " <\n";
        while (!FReader.EndOfList()) {
            Indent(level + 1);
            FText += "item";
            const TValueType next = FReader.NextValue();
            if (next == TValueType::Int8 || next == TValueType::Int16 || next == TValueType::Int32)
                FText += " [" + QByteArray::number(FReader.ReadInteger()) + ']';
            FText += '\n';
            FReader.ReadListBegin();
            FormatProperties(level + 2, {"end"});
            Indent(level + 1);
            FText += "end\n";
        }
        FReader.ReadListEnd();
        // Drops the line feed after the last "end", which gives "end>".
        FText.chop(1);
        FText += ">\n";
    }

    TReader FReader;
    QByteArray FText;
    int FDepth = 0;
};

}  // namespace

// Walks the bytes once, with quoted telling whether a quote is open on the current line. The bytes
// a, line feed, b give two pieces: 'a'#10 and 'b'.
QByteArrayList StringValuePieces(QByteArrayView bytes)
{
    // The UTF-8 spelling of each byte of the upper half, made once.
    static const std::array<QByteArray, 128> upperHalf = [] {
        std::array<QByteArray, 128> spelled;
        for (int byte = 128; byte < 256; ++byte) {
            const char c = static_cast<char>(byte);
            spelled[static_cast<std::size_t>(byte - 128)] = FromWindows1251(QByteArrayView(&c, 1)).toUtf8();
        }
        return spelled;
    }();
    // Counted in characters and not in bytes of UTF-8, so Cyrillic lines are cut at the same width
    // as Latin ones.
    qsizetype width = 0;  // characters on the current line
    QByteArrayList lines;
    QByteArray line;
    bool quoted = false;
    // Closes an open quote first, because each piece must be a complete literal by itself.
    auto closeLine = [&] {
        if (quoted)
            line += '\'';
        quoted = false;
        lines.append(line);
        line.clear();
        width = 0;
    };
    for (char c : bytes) {
        // Unsigned, so that the upper half gives an index from 0 to 127 into upperHalf and not a
        // negative one.
        const auto byte = static_cast<unsigned char>(c);
        const bool printable = WrittenAsItself(byte);
        // The width of "#" and its digits: #9 takes 2, #13 takes 3, #152 takes 4.
        const qsizetype codeWidth = byte < 10 ? 2 : byte < 100 ? 3 : 4;
        const qsizetype pieceWidth = printable ? (c == '\'' ? 2 : 1) : codeWidth + (quoted ? 1 : 0);
        // Leaves room for the closing quote. A run of plain letters is cut after 62: with the
        // opening quote the width is 63, the next letter would make 64, and the finished line has
        // 64 characters.
        if (!line.isEmpty() && width + pieceWidth >= MaxPieceWidth)
            closeLine();
        if (printable) {
            if (!quoted) {
                line += '\'';
                ++width;
            }
            quoted = true;
            if (byte < 128)
                line += c;
            else
                line += upperHalf[byte - 128];
            ++width;
            // A quote inside a string is written twice, which the lexer reads as one.
            if (c == '\'') {
                line += '\'';
                ++width;
            }
        } else {
            if (quoted) {
                line += '\'';
                ++width;
            }
            quoted = false;
            line += '#';
            line += QByteArray::number(byte);
            width += codeWidth;
            // The line feed ends the piece after its code is written, so CR LF stays together as
            // #13#10.
            if (c == '\n')
                closeLine();
        }
    }
    if (!line.isEmpty())
        closeLine();
    // Without this, FormatString would write no value at all for an empty string.
    if (lines.isEmpty())
        lines.append("''");
    return lines;
}

QByteArray ObjectBinaryToText(const QByteArray& binary)
{
    return TFormatter(binary).Run();
}

}  // namespace platform
