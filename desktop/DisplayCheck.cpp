/*
 * Finds out, by a trial connection made ahead of the toolkit, whether one of the screen plug-ins
 * it would pick can reach its server. The command line and the environment give an ordered list of
 * plug-in names, which are probed in turn. The first name with nothing against it settles the
 * question, and the reasons of those that failed are joined into one message. Nothing is kept
 * between calls, and each trial connection is closed again before its outcome is reported.
 */
#include "desktop/DisplayCheck.h"

#include <QtGlobal>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

#ifdef PALTSEKHOD_X11
#include <xcb/xcb.h>
#endif

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#endif

namespace desktop {

namespace {

std::string Variable(const char* name)
{
    // An unset variable and an empty one look the same to the callers, which fall back to a
    // default for both.
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string Lower(std::string text)
{
    // Taken as unsigned char because tolower is undefined for negative values, which non-ASCII
    // bytes are where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The value of a toolkit option ("-platform", "-display"), which the toolkit
// also takes with two dashes; the last one given counts.
std::string OptionValue(int argc, const char* const* argv, std::string_view option)
{
    std::string value;
    // Stops one short of the end, so an option standing last, without a value, is ignored.
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view argument = argv[i] != nullptr ? argv[i] : "";
        if (argument.substr(0, 2) == "--")
            argument.remove_prefix(1);
        if (argument == option && argv[i + 1] != nullptr)
            value = argv[i + 1];
    }
    return value;
}

// The plug-ins the toolkit tries in turn, by name, without their arguments.
std::vector<std::string> PlatformChoice(int argc, const char* const* argv)
{
    std::string names = OptionValue(argc, argv, "-platform");
    if (names.empty())
        names = Variable("QT_QPA_PLATFORM");
    if (names.empty()) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
        // The toolkit takes a Wayland session's compositor first, except
        // on GNOME, and X11 after it.
        const std::string session = Lower(Variable("XDG_SESSION_TYPE"));
        const bool gnome = Lower(Variable("XDG_CURRENT_DESKTOP")).find("gnome") != std::string::npos
                           || Lower(Variable("XDG_SESSION_DESKTOP")).find("gnome") != std::string::npos;
        // A Wayland session whose desktop is "ubuntu:GNOME" gives "xcb" alone, as does an unset
        // session type.
        names = session == "wayland" && !gnome ? "wayland;xcb" : "xcb";
#else
        // An empty list makes MissingDisplay find nothing missing, so the program starts without a
        // probe.
        return {};
#endif
    }
    std::vector<std::string> choice;
    std::size_t start = 0;
    // For "wayland;xcb" (11 characters) start goes 0, 8, 12: the last entry ends at the clipped
    // npos, and the step past it ends the loop.
    while (start <= names.size()) {
        const std::size_t end = std::min(names.find(';', start), names.size());
        const std::string entry = names.substr(start, end - start);
        const std::string name = entry.substr(0, entry.find(':'));
        if (!name.empty())
            choice.push_back(name);
        start = end + 1;
    }
    return choice;
}

// Why the X server cannot be reached, or nothing.
std::optional<std::string> MissingX11(int argc, const char* const* argv)
{
    std::string display = OptionValue(argc, argv, "-display");
    if (display.empty())
        display = Variable("DISPLAY");
    if (display.empty())
        return "не задана переменная DISPLAY (экран X11)";
#ifdef PALTSEKHOD_X11
    // xcb_connect returns an object even on failure, never null, so it is disconnected in both
    // cases.
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const bool failed = xcb_connection_has_error(connection) != 0;
    xcb_disconnect(connection);
    if (failed)
        return "экран X11 «" + display + "» не отвечает";
#endif
    return std::nullopt;
}

// Why the Wayland compositor cannot be reached, or nothing. Its socket is
// found as the client library finds it.
std::optional<std::string> MissingWayland()
{
    // This variable hands the client library a descriptor that is already open, so there is no
    // path to try.
    if (!Variable("WAYLAND_SOCKET").empty())
        return std::nullopt;
    std::string name = Variable("WAYLAND_DISPLAY");
    if (name.empty())
        name = "wayland-0";
    std::string path = name;
    if (name.front() != '/') {
        const std::string runtime = Variable("XDG_RUNTIME_DIR");
        if (runtime.empty())
            return "не задана переменная XDG_RUNTIME_DIR (сокет Wayland)";
        path = runtime + "/" + name;
    }
#ifdef Q_OS_UNIX
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The size must stay below that of sun_path, since the copy takes the terminating zero along.
    if (path.size() >= sizeof address.sun_path)
        return "путь сокета Wayland «" + path + "» слишком длинный";
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool connected =
        socket >= 0 && ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (socket >= 0)
        ::close(socket);
    if (!connected)
        return "композитор Wayland «" + name + "» не отвечает";
#endif
    return std::nullopt;
}

}  // namespace

std::optional<std::string> MissingDisplay(int argc, const char* const* argv)
{
    std::string reasons;
    for (const std::string& name : PlatformChoice(argc, argv)) {
        // Stays empty for a plug-in that is neither "xcb" nor begins with "wayland", which ends
        // the search as a success.
        std::optional<std::string> reason;
        if (name == "xcb")
            reason = MissingX11(argc, argv);
        else if (name.rfind("wayland", 0) == 0)
            reason = MissingWayland();
        if (!reason)
            return std::nullopt;
        reasons += (reasons.empty() ? "" : "; ") + *reason;
    }
    // Reached with no reasons only when the list of names was empty.
    if (reasons.empty())
        return std::nullopt;
    return reasons;
}

std::optional<int> RefuseWithoutDisplay(int argc, const char* const* argv, std::string_view program, std::FILE* err)
{
    const std::optional<std::string> reason = MissingDisplay(argc, argv);
    if (!reason)
        return std::nullopt;
    std::fprintf(
        err, "%.*s: нет экрана, на котором открыть окно: %s. Запустите программу на рабочем столе X11 или Wayland.\n",
        static_cast<int>(program.size()), program.data(), reason->c_str());
    std::fflush(err);
    return NoDisplayExitCode;
}

}  // namespace desktop
