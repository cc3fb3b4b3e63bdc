/*
 * Checks that a scope object swaps a global service for another and restores the former one when
 * it ends. The message box and the playback device each have an accessor that returns the service
 * now in place. Tests compare the address it gives before, during and after a scope, and nested
 * scopes must unwind in reverse order.
 */
#include "platform/MessageBox.h"
#include "platform/PlaybackDevice.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform;

namespace {

class TRecordingMessageBox : public IMessageBoxService {
public:
    std::vector<QString> Texts;
    void ShowMessage(const QString& text, TMessageKind) override { Texts.push_back(text); }
};

class TStillDevice : public IPlaybackDevice {
public:
    QPoint CursorPos() const override { return {3, 4}; }
    void SetCursorPos(QPoint) override {}
    void Sleep(std::uint32_t) override {}
    std::int64_t Now() const override { return 42; }
};

TEST(Services, AScopeReplacesTheMessageBoxAndPutsItBack)
{
    IMessageBoxService* original = &MessageBoxService();
    TRecordingMessageBox recorder;
    {
        TMessageBoxScope scope(recorder);
        ShowMessage("Ошибка чтения");
        EXPECT_EQ(&MessageBoxService(), &recorder);
    }
    EXPECT_EQ(recorder.Texts, std::vector<QString>{"Ошибка чтения"});
    EXPECT_EQ(&MessageBoxService(), original);
}

TEST(Services, ScopesNestAndEachPutsBackTheServiceThatStoodBeforeIt)
{
    IMessageBoxService* original = &MessageBoxService();
    TRecordingMessageBox outer;
    TRecordingMessageBox inner;
    {
        TMessageBoxScope outerScope(outer);
        {
            TMessageBoxScope innerScope(inner);
            // The innermost scope decides who gets the message, so the outer recorder must not see
            // this one.
            ShowMessage("Внутри");
        }
        ShowMessage("Снаружи");
    }
    EXPECT_EQ(inner.Texts, std::vector<QString>{"Внутри"});
    EXPECT_EQ(outer.Texts, std::vector<QString>{"Снаружи"});
    EXPECT_EQ(&MessageBoxService(), original);
}

TEST(Services, AScopeReplacesThePlaybackDeviceAndPutsItBack)
{
    IPlaybackDevice* original = &PlaybackDevice();
    const std::int64_t before = original->Now();
    original->Sleep(0);
    // Not a strict comparison, since a sleep of zero may leave the clock at the same reading.
    EXPECT_GE(original->Now(), before) << "the real clock does not run backwards";
    TStillDevice still;
    {
        TPlaybackDeviceScope scope(still);
        EXPECT_EQ(PlaybackDevice().CursorPos(), QPoint(3, 4));
        EXPECT_EQ(PlaybackDevice().Now(), 42);
    }
    EXPECT_EQ(&PlaybackDevice(), original);
}

}  // namespace
