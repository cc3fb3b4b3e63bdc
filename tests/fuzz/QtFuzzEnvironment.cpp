#include "QtFuzzEnvironment.h"

#include "platform/MessageBox.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

class TRecordingMessageBox : public platform::IMessageBoxService {
public:
    void ShowMessage(const QString&, platform::TMessageKind) override { ++Count; }
    int Count = 0;
};

struct TQtFuzzEnvironment {
    explicit TQtFuzzEnvironment(char* programName)
        : Argv{programName, nullptr}
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        if (RuntimeDir.isValid())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(RuntimeDir.path()));
        App = std::make_unique<QApplication>(Argc, Argv);
    }
    QTemporaryDir RuntimeDir;
    // QApplication keeps references to both: they live as long as it does.
    int Argc = 1;
    char* Argv[2];
    std::unique_ptr<QApplication> App;
    TRecordingMessageBox Messages;
    platform::TMessageBoxScope Scope{Messages};
};

// Made once and never destroyed: the fuzzer ends the process with exit().
TQtFuzzEnvironment* Environment = nullptr;

}  // namespace

void MakeQtFuzzEnvironment(int* argc, char*** argv)
{
    if (Environment == nullptr)
        Environment = new TQtFuzzEnvironment(*argc > 0 ? (*argv)[0] : nullptr);
}

int ShownMessages()
{
    return Environment != nullptr ? Environment->Messages.Count : 0;
}
