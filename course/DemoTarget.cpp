/*
 * Finds a recorded document again in an edited outline by comparing chains of titles, and falls
 * back on its old position where titles cannot single it out. Because the chain holds no
 * positions, a document moved under the same parents is still found.
 */
#include "course/DemoTarget.h"

#include <algorithm>

namespace course {

std::vector<TOutlineEntry> OutlineOf(const std::vector<TBodyValue>& documents)
{
    std::vector<TOutlineEntry> outline;
    outline.reserve(documents.size());
    for (const TBodyValue& document : documents)
        outline.push_back({document.Title, document.Level});
    return outline;
}

std::vector<QString> TitleChain(const std::vector<TOutlineEntry>& outline, int index)
{
    std::vector<QString> chain;
    // An index outside the outline, such as the default -1 of TDemoTarget, gives an empty chain,
    // which FindDemoTarget reports as an unknown document.
    if (index < 0 || index >= static_cast<int>(outline.size()))
        return chain;
    int level = outline[static_cast<std::size_t>(index)].Level;
    chain.push_back(outline[static_cast<std::size_t>(index)].Title);
    // A document's parent is the nearest one before it on a higher level.
    for (int i = index - 1; i >= 0 && level > 0; --i) {
        const TOutlineEntry& entry = outline[static_cast<std::size_t>(i)];
        // Level drops with each title taken, so siblings and deeper entries are passed over: with
        // levels 0, 1, 2, 1 and index 3, entries 2 and 1 are skipped and entry 0 is taken.
        if (entry.Level < level) {
            chain.push_back(entry.Title);
            level = entry.Level;
        }
    }
    // Titles were gathered upwards; reversed, the document's own comes last, where the fault
    // messages take it with back().
    std::ranges::reverse(chain);
    return chain;
}

std::optional<int> FindDemoTarget(const TDemoTarget& target, const std::vector<TOutlineEntry>& now, QString& fault)
{
    const std::vector<QString> chain = TitleChain(target.Outline, target.Index);
    if (chain.empty()) {
        fault = QStringLiteral("документ, на котором шла запись, неизвестен");
        return std::nullopt;
    }
    std::vector<int> matches;
    for (int i = 0; i < static_cast<int>(now.size()); ++i)
        if (TitleChain(now, i) == chain)
            matches.push_back(i);
    const bool titled = std::ranges::none_of(chain, &QString::isEmpty);
    if (titled && matches.size() == 1)
        return matches.front();
    if (titled && matches.empty()) {
        fault = QStringLiteral("документа «%1» в курсе больше нет").arg(chain.back());
        return std::nullopt;
    }
    // The chain was not empty, so Index lies within the recorded outline and begin() + down stays
    // in range. The size of Now is tested first, since std::equal gets only its start. Entries
    // after the document may differ.
    const auto down = static_cast<std::size_t>(target.Index) + 1;
    if (now.size() >= down && std::equal(target.Outline.begin(), target.Outline.begin() + down, now.begin()))
        return target.Index;
    // A titled chain gets here only with several matches.
    fault =
        titled ? QStringLiteral("документов «%1» в курсе теперь несколько, а содержание над ним изменилось")
                     .arg(chain.back())
               : QStringLiteral("у документа №%1 нет заголовка, а содержание над ним изменилось").arg(target.Index + 1);
    return std::nullopt;
}

}  // namespace course
