#pragma once
// How an outline entry of the document list spells its document's level: one
// tab per level before the title. Shared by the documents and their list.

#include <QChar>
#include <QString>

namespace courseware::entries {

inline constexpr QChar Tab = QLatin1Char('\t');

inline int LeadingTabs(const QString& text)
{
    int count = 0;
    while (count < text.size() && text[count] == Tab)
        ++count;
    return count;
}

}  // namespace courseware::entries
