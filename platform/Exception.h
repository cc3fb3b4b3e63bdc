#pragma once

#include <QByteArray>
#include <QString>

#include <exception>
#include <type_traits>

namespace platform {

// The one base of every error the libraries raise: it carries a message text.
class Exception : public std::exception {
public:
    explicit Exception(QString message);

    const QString& Message() const noexcept { return FMessage; }
    const char* what() const noexcept override { return FUtf8.constData(); }

private:
    QString FMessage;
    QByteArray FUtf8;
};

// Assign between two objects that do not know each other's class.
class EAssignError : public Exception {
public:
    using Exception::Exception;
};

// A checked conversion of an object to a class it is not an instance of.
class ECastError : public Exception {
public:
    using Exception::Exception;
};

// A bound method was called with arguments its signature does not take.
class EMethodCallError : public Exception {
public:
    using Exception::Exception;
};

// Fills the %s and %d of a message pattern in order, like printf.
template <typename... TArgs>
QString Format(const char* pattern, const TArgs&... args);

namespace detail {
inline QByteArray FormatArg(const QString& s)
{
    return s.toUtf8();
}
inline int FormatArg(int n)
{
    return n;
}
inline unsigned FormatArg(unsigned n)
{
    return n;
}
template <typename T>
const char* PassArg(const T& a) requires std::is_same_v<T, QByteArray>
{
    return a.constData();
}
template <typename T>
T PassArg(const T& a) requires(!std::is_same_v<T, QByteArray>)
{
    return a;
}
}  // namespace detail

template <typename... TArgs>
QString Format(const char* pattern, const TArgs&... args)
{
    auto apply = [pattern](const auto&... converted) {
        return QString::asprintf(pattern, detail::PassArg(converted)...);
    };
    return apply(detail::FormatArg(args)...);
}

}  // namespace platform
