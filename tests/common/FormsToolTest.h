#pragma once
// A test fixture that runs the paltsekhod-forms tool as a user would: without
// a display or any Qt setting, on files in a folder of the test's own.

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tests {

class FormsToolTest : public ::testing::Test {
protected:
    struct TRun {
        int ExitCode = -1;
        QByteArray Errors;
        QByteArray Output;
    };

    TRun Run(const QStringList& arguments)
    {
        // The tool sits at the top of the build folder, the tests one below.
        const QString tool = QCoreApplication::applicationDirPath() + QStringLiteral("/../paltsekhod-forms");
        EXPECT_TRUE(QFile::exists(tool)) << "build the paltsekhod-forms target";
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"})
            environment.remove(QString::fromLatin1(name));
        process.setProcessEnvironment(environment);
        process.start(tool, arguments);
        EXPECT_TRUE(process.waitForFinished(30000));
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardError(),
                process.readAllStandardOutput()};
    }

    QString PathOf(const char* name) const { return Folder.filePath(QString::fromUtf8(name)); }

    void Write(const char* name, const QByteArray& data)
    {
        QFile file(PathOf(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
    }

    QByteArray Contents(const char* name) const
    {
        QFile file(PathOf(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir Folder;
};

}  // namespace tests
