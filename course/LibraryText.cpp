#include "course/LibraryText.h"

#include <QRegularExpression>

#include <array>
#include <vector>

namespace course {

namespace {

struct TLibraryText {
    // The library's text, whole, with its formatted parts captured.
    const char16_t* Pattern;
    // The Russian sentence, %1, %2 standing for the captured parts.
    const char16_t* Russian;
    // Whether the library's own text follows in parentheses: so it does for
    // the fixed texts, which a teacher may look up or pass on as they are.
    bool KeepsOriginal;
};

constexpr std::array Texts{
    TLibraryText{u"Invalid argument in macro (\\S+) on line (-?\\d+)\\.",
                 u"у шага неверный аргумент: то, что он называет, не найдено", true},
    TLibraryText{u"Class (\\w+): Object does not have an owner\\.", u"у объекта класса %1 нет владельца", true},
    TLibraryText{u"Class (\\w+): Owner did not return any form\\.",
                 u"цепочка владельцев объекта класса %1 не приводит ни к какой форме", true},
    TLibraryText{u"Could not insert an item at level (-?\\d+)\\.", u"документ нельзя вставить на уровень %1", true},
    TLibraryText{u"No doclist\\.", u"у набора документов нет списка документов", true},
    TLibraryText{u"Could not write DocList resource\\.", u"список документов не записан", true},
    TLibraryText{u"Could not create an internal TDocs component\\.", u"не удалось создать внутренний набор документов",
                 true},
    TLibraryText{u"Could not read internal TDocs component from stream\\.",
                 u"внутренний набор документов не прочитан из потока", true},
    TLibraryText{u"Cannot assign a (\\S+) to a (\\S+)", u"%1 нельзя скопировать в %2", true},
    TLibraryText{u"Cannot cast a (\\S+) to a (\\S+)", u"%1 — не %2: шаг ждёт компонент другого класса", true},
    TLibraryText{u"Method (.+) cannot be called with these arguments\\.",
                 u"метод %1 нельзя вызвать с такими аргументами", true},
    TLibraryText{u"'(\\w*)' is no macro command", u"«%1» — не команда макроса", false},
    TLibraryText{u"DocDisplay names no tree view", u"DocDisplay называет не дерево документов", false},
    TLibraryText{u"RichEdit names no rich-text view", u"RichEdit называет не поле для текста документа", false},
    TLibraryText{u"A macro step has no command (-?\\d+)", u"у шага макроса нет команды %1", false},
    TLibraryText{u"the form has no published method (.+)", u"у сцены нет метода «%1»", false},
    TLibraryText{u"the method (.+) does not take this event's arguments",
                 u"метод «%1» не принимает аргументы этого события", false},
    TLibraryText{u"expected a collection of documents, found (.+)", u"ожидается коллекция документов, а стоит %1",
                 false},
};

// The patterns, compiled once: a course may bring a fault a line.
const std::vector<QRegularExpression>& Patterns()
{
    static const std::vector<QRegularExpression> patterns = [] {
        std::vector<QRegularExpression> compiled;
        for (const TLibraryText& known : Texts)
            compiled.emplace_back(QRegularExpression::anchoredPattern(QString::fromUtf16(known.Pattern)));
        return compiled;
    }();
    return patterns;
}

}  // namespace

QString LibraryText(const QString& text)
{
    const std::vector<QRegularExpression>& patterns = Patterns();
    for (std::size_t i = 0; i < Texts.size(); ++i) {
        const TLibraryText& known = Texts[i];
        const QRegularExpression& pattern = patterns[i];
        const QRegularExpressionMatch match = pattern.match(text);
        if (!match.hasMatch())
            continue;
        // The parts go in at once, so that a part holding a %2 stays as it is.
        QString russian = QString::fromUtf16(known.Russian);
        const bool formatted = russian.contains(u'%');
        if (formatted && pattern.captureCount() == 1)
            russian = russian.arg(match.captured(1));
        else if (formatted && pattern.captureCount() == 2)
            russian = russian.arg(match.captured(1), match.captured(2));
        return known.KeepsOriginal ? QStringLiteral("%1 (%2)").arg(russian, text) : russian;
    }
    return text;
}

}  // namespace course
