#pragma once
// What the two halves of the form-stream reader share: the integer kinds and
// the count of nested lists, collections and objects.

#include "forms/FormReader.h"

namespace platform {

inline bool IsIntegerType(TValueType type)
{
    return type == TValueType::Int8 || type == TValueType::Int16 || type == TValueType::Int32;
}

// Counts the nesting of lists, collections and objects while one is read.
class TReaderNesting {
public:
    explicit TReaderNesting(TReader& reader)
        : FReader(reader)
    {
        if (FReader.FDepth >= MaxFormNesting)
            FReader.Error(FReader.FPosition, QStringLiteral("значения вложены глубже %1 уровней").arg(MaxFormNesting));
        ++FReader.FDepth;
    }
    ~TReaderNesting() { --FReader.FDepth; }
    TReaderNesting(const TReaderNesting&) = delete;
    TReaderNesting& operator=(const TReaderNesting&) = delete;

private:
    TReader& FReader;
};

// Adds one part to the reader's place path for as long as it lives.
class TPathGuard {
public:
    TPathGuard(QStringList& path, const QString& part)
        : FPath(path)
        , FSize(path.size())
    {
        FPath.append(part);
    }
    ~TPathGuard() { FPath.resize(FSize); }
    TPathGuard(const TPathGuard&) = delete;
    TPathGuard& operator=(const TPathGuard&) = delete;

private:
    QStringList& FPath;
    qsizetype FSize;
};

}  // namespace platform
