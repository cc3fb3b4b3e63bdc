#pragma once
// Files from odd places, made in a test's own folder: a FIFO without a
// writer, a listening socket, a device, a folder, and a link to each, with
// the words a refusal of each must use.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace tests {

struct TOddPlace {
    QString Path;
    QByteArray Said;  // what the refusal calls it
};

class TOddPlaces {
public:
    explicit TOddPlaces(const QDir& folder)
    {
        const QString fifo = folder.filePath(QStringLiteral("odd-fifo"));
        EXPECT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const QString socket = folder.filePath(QStringLiteral("odd-socket"));
        FSocket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        EXPECT_GE(FSocket, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray socketName = QFile::encodeName(socket);
        EXPECT_LT(static_cast<std::size_t>(socketName.size()), sizeof(address.sun_path));
        std::copy_n(socketName.begin(), std::min<std::size_t>(socketName.size(), sizeof(address.sun_path) - 1),
                    address.sun_path);
        EXPECT_EQ(::bind(FSocket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
        const QString subfolder = folder.filePath(QStringLiteral("odd-folder"));
        EXPECT_TRUE(folder.mkpath(subfolder));
        Places = {{fifo, "это канал (FIFO)"},
                  {socket, "это сокет"},
                  {QStringLiteral("/dev/zero"), "это устройство"},
                  {subfolder, "это папка"}};
        for (std::size_t i = 0, count = Places.size(); i < count; ++i) {
            const QString link = folder.filePath(QStringLiteral("odd-link-%1").arg(i));
            EXPECT_TRUE(QFile::link(Places[i].Path, link));
            Places.push_back({link, Places[i].Said});
        }
    }
    ~TOddPlaces()
    {
        if (FSocket >= 0)
            ::close(FSocket);
    }
    TOddPlaces(const TOddPlaces&) = delete;
    TOddPlaces& operator=(const TOddPlaces&) = delete;

    std::vector<TOddPlace> Places;

private:
    int FSocket = -1;
};

}  // namespace tests
