#include "player/PlayerWindow.h"

#include "course/CourseLimits.h"
#include "course/CourseReading.h"
#include "course/LibraryText.h"
#include "course/Stage.h"
#include "course/StageFit.h"
#include "courseware/DocSet.h"
#include "courseware/Docs.h"
#include "desktop/Fonts.h"
#include "desktop/KeyboardAfterModal.h"
#include "desktop/WindowPlacement.h"
#include "platform/BoundedFile.h"
#include "platform/FreedMemory.h"
#include "player/AuthorTools.h"
#include "player/BodySync.h"
#include "player/CourseSteps.h"
#include "player/DemoRecorder.h"
#include "player/Report.h"
#include "player/StatusLine.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

namespace player {

namespace {

constexpr int Margin = 8;
constexpr int OutlineWidth = 220;
// The check reckons the window by the same width.
constexpr int DocumentWidth = course::PlayerDocumentWidth;
constexpr int DocumentHeight = 280;
constexpr int ButtonWidth = 120;
constexpr int ButtonHeight = 34;
// The frame and title bar a window manager usually draws around a window.
constexpr int UsualFrameWidth = 8;
constexpr int UsualFrameHeight = 36;

const QString ProgramTitle = QStringLiteral("Пальцеход");

QLabel* Caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(desktop::CourierNew(16, true));
    return label;
}

}  // namespace

TPlayerWindow::TPlayerWindow(QWidget* parent)
    // At least as large as the stage needs, and wider at the author's wish.
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
    , FMenu(new QMenuBar(this))
    , FOutline(new QTreeWidget(this))
    , FDocument(new QTextEdit(this))
    , FStageFrame(new QFrame(this))
    , FNoCourse(new QLabel(FStageFrame))
    , FStopButton(nullptr)
    , FStatus(new TStatusLine(this))
    , FPlayback(*this)
{
    setFont(desktop::CourierNew(16, false));
    setWindowTitle(ProgramTitle + QStringLiteral(" — просмотр курсов"));
    // F5 and Escape come back after every dialog.
    desktop::KeepKeyboardAfterModal(*this);

    QMenu* file = FMenu->addMenu(QStringLiteral("&Файл"));
    QAction* openCourse = file->addAction(QStringLiteral("&Открыть…"), this, &TPlayerWindow::OpenFromDialog);
    openCourse->setShortcut(QKeySequence::Open);
    QAction* reload = file->addAction(QStringLiteral("&Перечитать"), this, &TPlayerWindow::Reload);
    reload->setShortcut(Qt::CTRL | Qt::Key_R);
    file->addSeparator();
    QAction* quit = file->addAction(QStringLiteral("&Выход"), this, &QWidget::close);
    quit->setShortcut(QKeySequence::Quit);
    FAuthor = std::make_unique<TAuthorTools>(*this, *FMenu->addMenu(QStringLiteral("&Автору")), *FStatus);
    connect(&FLiveReload, &TLiveReload::Changed, this, &TPlayerWindow::ReloadFrom);

    FOutline->setHeaderHidden(true);
    FOutline->setColumnCount(1);
    FOutline->setFixedWidth(OutlineWidth);
    connect(FOutline, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        OutlineClicked(item);
        ForgetNote();
    });

    FDocument->setReadOnly(true);
    FDocument->setMinimumWidth(DocumentWidth);
    FDocument->setFixedHeight(DocumentHeight);

    FStageFrame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    FStageFrame->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* stageLayout = new QVBoxLayout(FStageFrame);
    stageLayout->setContentsMargins(FStageFrame->frameWidth(), FStageFrame->frameWidth(), FStageFrame->frameWidth(),
                                    FStageFrame->frameWidth());
    FNoCourse->setText(QStringLiteral("Курс не открыт.\n\nОткройте его: Файл → Открыть… (Ctrl+O)"));
    FNoCourse->setAlignment(Qt::AlignCenter);
    FNoCourse->setWordWrap(true);
    FNoCourse->setFixedSize(EmptyStageWidth, EmptyStageHeight);
    stageLayout->addWidget(FNoCourse);
    // A stage larger than the screen scrolls, so that the buttons below it
    // stay on the screen.
    FStageView = new QScrollArea(this);
    FStageView->setFrameShape(QFrame::NoFrame);
    FStageView->setFocusPolicy(Qt::NoFocus);
    FStageView->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FStageView->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    FStageView->setWidget(FStageFrame);

    FButtons[static_cast<int>(TNavigation::Back)] =
        AddButton(QStringLiteral("Назад"), QStringLiteral("Вернуться к документу, открытому перед этим"));
    FButtons[static_cast<int>(TNavigation::Prev)] =
        AddButton(QStringLiteral("Предыдущий"), QStringLiteral("Предыдущий документ того же уровня"));
    FButtons[static_cast<int>(TNavigation::Demo)] =
        AddButton(QStringLiteral("Показ"), QStringLiteral("Показать, как это делается (F5)"));
    FButtons[static_cast<int>(TNavigation::Next)] =
        AddButton(QStringLiteral("Далее"), QStringLiteral("Следующий документ того же уровня"));
    Button(TNavigation::Demo)->setShortcut(Qt::Key_F5);
    for (int i = 0; i < static_cast<int>(FButtons.size()); ++i) {
        const auto action = static_cast<TNavigation>(i);
        connect(FButtons[i], &QPushButton::clicked, this, [this, action] { Navigate(action); });
    }
    FStopButton = AddButton(QStringLiteral("Стоп"), QStringLiteral("Остановить показ (Esc)"));
    connect(FStopButton, &QPushButton::clicked, this, [this] { FPlayback.RequestStop(); });
    FPlayback.SetStopButton(FStopButton);
    connect(&FPlayback, &TPlayerPlayback::PlayingChanged, this, &TPlayerWindow::PlayingChanged);

    auto* right = new QVBoxLayout;
    right->addWidget(Caption(QStringLiteral("Текст"), this));
    right->addWidget(FDocument);
    right->addSpacing(Margin / 2);
    right->addWidget(Caption(QStringLiteral("Сцена"), this));
    right->addWidget(FStageView, 0, Qt::AlignLeft);
    right->addStretch();

    auto* left = new QVBoxLayout;
    left->addWidget(Caption(QStringLiteral("Содержание"), this));
    left->addWidget(FOutline);

    auto* panes = new QHBoxLayout;
    panes->setSpacing(Margin);
    panes->addLayout(left);
    panes->addLayout(right);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(Margin);
    for (TNavigation action : {TNavigation::Back, TNavigation::Prev, TNavigation::Demo, TNavigation::Next})
        buttons->addWidget(Button(action));
    buttons->addStretch();
    buttons->addWidget(FStopButton);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(FMenu);
    layout->setContentsMargins(Margin, Margin, Margin, Margin);
    layout->setSpacing(Margin);
    layout->addLayout(panes);
    layout->addLayout(buttons);
    layout->addWidget(FStatus);
    // The window is never smaller than the course's stage: a course is laid
    // out in pixels.
    layout->setSizeConstraint(QLayout::SetMinimumSize);

    FitStage();
    UpdateControls();
}

TPlayerWindow::~TPlayerWindow()
{
    // Ends the stage while the views it is linked to and the members its handlers use still exist.
    DropStage();
}

QPushButton* TPlayerWindow::AddButton(const QString& caption, const QString& hint)
{
    auto* button = new QPushButton(caption, this);
    button->setFont(desktop::CourierNew(16, true));
    button->setToolTip(hint);
    button->setMinimumSize(ButtonWidth, ButtonHeight);
    return button;
}

course::TStage* TPlayerWindow::Stage() const
{
    return FStage.data();
}

courseware::TDocs* TPlayerWindow::Docs() const
{
    // Null without a course, so callers test it before use.
    return FStage ? FStage->Docs() : nullptr;
}

bool TPlayerWindow::OpenCourse(const QString& path)
{
    if (Reading()) {
        AfterReading([this, path] { OpenCourse(path); });
        return false;
    }
    if (FPlayback.Playing()) {
        FOpenWhenStopped = path;
        FPlayback.RequestStop();
        return false;
    }
    QByteArray content;
    QString fault;
    std::vector<course::TCourseFault> warnings;
    std::unique_ptr<course::TStage> stage =
        LoadStage(path, platform::ReadBoundedFile(path, course::MaxCourseFileSize), content, fault, warnings);
    if (!stage) {
        // A reading ended by the user's next wish is no fault.
        if (!fault.isEmpty())
            ReportError(QStringLiteral("Не удалось открыть курс «%1»:\n%2").arg(QFileInfo(path).fileName(), fault));
        return false;
    }
    ShowCourse(std::move(stage), path, content, warnings);
    return true;
}

std::unique_ptr<course::TStage> TPlayerWindow::LoadStage(const QString& path, const platform::TBoundedFile& file,
                                                         QByteArray& content, QString& fault,
                                                         std::vector<course::TCourseFault>& warnings)
{
    if (file.Status == platform::TBoundedFile::Failed) {
        // The system's own words say why a file that is there does not read.
        fault = QFileInfo::exists(path) ? QStringLiteral("файл не прочитан: %1").arg(file.Error)
                                        : QStringLiteral("такого файла нет.");
        return nullptr;
    }
    if (file.Status == platform::TBoundedFile::TooLarge) {
        fault = QStringLiteral("файл больше %1 МБ, а курс не бывает таким большим.")
                    .arg(course::MaxCourseFileSize / (1024 * 1024));
        return nullptr;
    }
    auto stage = std::make_unique<course::TStage>();
    // Set before the controls are made, so that none is told of it after.
    stage->setFont(desktop::Arial(14));
    bool refused = false;
    {
        TCourseSteps steps(*FStatus, QFileInfo(path).fileName());
        FSteps = &steps;
        try {
            course::ReadCourse(file.Data, *stage, &warnings,
                               [&steps](const course::TReadingProgress& progress) { steps.Step(progress); });
            steps.StepAgain();
        } catch (const platform::Exception& error) {
            fault = course::LibraryText(error.Message());
            refused = true;
        } catch (const TCourseSteps::TCancelled&) {
            Trace(QStringLiteral("reading ended"));
            refused = true;
        }
        // A request that came after the last step still ends the reading.
        refused = refused || steps.Cancelled();
        FSteps = nullptr;
    }
    if (FAfterReading)
        QMetaObject::invokeMethod(this, std::exchange(FAfterReading, {}), Qt::QueuedConnection);
    if (refused) {
        // What the refused course made goes, and so does the heap it took.
        stage.reset();
        platform::ReturnFreedMemory();
        return nullptr;
    }
    content = file.Data;
    return stage;
}

void TPlayerWindow::AfterReading(std::function<void()> action)
{
    FAfterReading = std::move(action);
    if (FSteps != nullptr)
        FSteps->Cancel();
}

void TPlayerWindow::Reload()
{
    if (Reading()) {
        AfterReading([this] { Reload(); });
        return;
    }
    if (!FCoursePath.isEmpty() && !FPlayback.Playing())
        ReloadFrom(platform::ReadBoundedFile(FCoursePath, course::MaxCourseFileSize));
    else if (!FCoursePath.isEmpty())
        FReloadWhenStopped = true;
}

void TPlayerWindow::ReloadFrom(const platform::TBoundedFile& file)
{
    if (FCoursePath.isEmpty())
        return;
    if (Reading()) {
        // What is read once this reading has ended is newer than File.
        AfterReading([this] { Reload(); });
        return;
    }
    if (FPlayback.Playing()) {
        // What is read once playing stops is newer than File.
        FReloadWhenStopped = true;
        return;
    }
    QByteArray content;
    QString fault;
    std::vector<course::TCourseFault> warnings;
    std::unique_ptr<course::TStage> stage = LoadStage(FCoursePath, file, content, fault, warnings);
    if (!stage && fault.isEmpty())
        return;
    if (!stage) {
        const QString name = QFileInfo(FCoursePath).fileName();
        FStatus->SetFault(QStringLiteral("«%1» не перечитан").arg(name), fault);
        // Told on stderr too, for a script that drives the player.
        std::fprintf(stderr, "paltsekhod-course: %s: %s\n", qPrintable(name),
                     qPrintable(QString(fault).replace(u'\n', u' ')));
        return;
    }
    const courseware::TDoc* current = Docs() != nullptr ? Docs()->DocList().Current() : nullptr;
    const QString title = current != nullptr ? current->Title() : QString();
    const int index = Docs() != nullptr ? Docs()->SelIndex() : -1;
    ShowCourse(std::move(stage), FCoursePath, content, warnings);
    courseware::TDocs* docs = Docs();
    if (docs == nullptr || docs->Count() == 0 || index < 0)
        return;
    int again = -1;
    for (int i = 0; i < docs->Count() && again < 0; ++i)
        if (docs->DocList().Items(i)->Title() == title)
            again = i;
    if (again < 0)
        again = index < docs->Count() ? index : 0;
    docs->SetSelIndex(again);
}

void TPlayerWindow::ShowCourse(std::unique_ptr<course::TStage> stage, const QString& path, const QByteArray& content,
                               const std::vector<course::TCourseFault>& warnings)
{
    FPlayback.SetCourseFile(content);
    ShowStage(std::move(stage), path);
    QStringList lines;
    for (const course::TCourseFault& warning : warnings) {
        lines << course::FaultLine(warning);
        Trace(QStringLiteral("warning %1").arg(lines.back()));
    }
    // No warnings clear what the line told of the course before.
    FStatus->SetWarnings(QStringLiteral("Курс «%1» играет, но проверьте").arg(QFileInfo(path).fileName()), lines);
    ForgetNote();
    FLiveReload.Watch(path, content);
    FAuthor->Bodies().Follow(path, content);
}

void TPlayerWindow::ForgetNote()
{
    // A recording and the ruler keep saying what they do.
    if (FAuthor && !FLinking && !FAuthor->Recorder().Recording() && !FAuthor->ProbeAction()->isChecked())
        FStatus->SetInfo(QString());
}

void TPlayerWindow::OpenFromDialog()
{
    if (Reading()) {
        AfterReading([this] { OpenFromDialog(); });
        return;
    }
    if (FPlayback.Playing())
        return;
    QFileDialog dialog(this, QStringLiteral("Открыть курс"),
                       FCoursePath.isEmpty() ? QString() : QFileInfo(FCoursePath).absolutePath(),
                       QStringLiteral("Курсы (*.course);;Все файлы (*)"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The toolkit's own dialog speaks Russian too; a desktop's dialog speaks
    // the desktop's language.
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Папка:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Имя файла:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Тип файлов:"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Открыть"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Отмена"));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        OpenCourse(dialog.selectedFiles().constFirst());
}

void TPlayerWindow::ShowStage(std::unique_ptr<course::TStage> stage, const QString& path)
{
    DropStage();
    FLinking = true;
    FNoCourse->hide();
    // The frame takes the stage over as its parent.
    FStageFrame->layout()->addWidget(stage.get());
    FStage = stage.release();
    // Every control asked to be polished when it was made. Answered once the
    // stage shows, each request would have the button ask its visible parent
    // to lay out again, and the toolkit searches its whole queue for an
    // earlier such request each time: quadratic in the controls, seconds
    // for a large course. Answered while the stage is hidden, no request
    // follows.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::PolishRequest);
    FStage->show();
    // Each control shown in a window already on screen posted itself a
    // request to be repainted. Answered one by one, each puts the control on
    // the window's list of widgets to paint, and painting that list goes
    // over every sibling above each control: quadratic, a minute for 10⁵
    // controls. One repaint of the window paints them all.
    QCoreApplication::removePostedEvents(nullptr, QEvent::UpdateLater);
    update();
    // Should the stage end otherwise than through DropStage, the window goes
    // back to showing no course.
    // A widget tells of its end before its children end: the document set
    // is still there to be unlinked from the views.
    connect(FStage, &QObject::destroyed, this, [this, docs = QPointer<courseware::TDocs>(FStage->Docs())] {
        if (FLinking)
            return;
        FStage = nullptr;
        if (docs) {
            docs->SetDocDisplay(nullptr);
            docs->SetRichEdit(nullptr);
        }
        FOutline->clear();
        FDocument->clear();
        FNoCourse->show();
        FitStage();
        UpdateControls();
    });
    FCoursePath = path;
    if (courseware::TDocs* docs = Docs()) {
        docs->SetDocDisplay(FOutline);
        docs->SetRichEdit(FDocument);
        ShowOutline(*docs);
    }
    FLinking = false;
    const QString caption = FStage->Caption().isEmpty() ? QFileInfo(path).completeBaseName() : FStage->Caption();
    setWindowTitle(caption + QStringLiteral(" — ") + ProgramTitle);
    FitStage();
    UpdateControls();
    Trace(QStringLiteral("course %1").arg(path));
    TraceLayout();
}

void TPlayerWindow::ShowOutline(const courseware::TDocs& docs)
{
    // A flat outline needs no room for branches.
    bool branches = false;
    // Only the top level needs a look: a deeper branch cannot exist unless some top item has
    // children.
    for (int i = 0; i < FOutline->topLevelItemCount() && !branches; ++i)
        branches = FOutline->topLevelItem(i)->childCount() > 0;
    FOutline->setRootIsDecorated(branches);
    FOutline->expandAll();
    // The set selects a node when a document becomes current; the document
    // that was current as the course was read has its node marked here.
    if (const courseware::TDoc* current = docs.DocList().Current(); current != nullptr && current->Node() != nullptr)
        FOutline->setCurrentItem(current->Node());
}

void TPlayerWindow::DropStage()
{
    if (!FStage)
        return;
    // Silences both the outline's signals and the handler tied to the stage's end until the old
    // stage is gone.
    FLinking = true;
    if (courseware::TDocs* docs = Docs()) {
        docs->SetDocDisplay(nullptr);
        docs->SetRichEdit(nullptr);
    }
    // Unlinking leaves the views as they were.
    FOutline->clear();
    FDocument->clear();
    {
        // Taken back from the frame, the stage ends here rather than with the window.
        const std::unique_ptr<course::TStage> taken(FStage.data());
        FStageFrame->layout()->removeWidget(taken.get());
        // Without a parent the stage has a single owner, the pointer above.
        taken->setParent(nullptr);
    }
    FNoCourse->show();
    FitStage();
    // The only exit after the flag was set; ShowStage sets it again for its own part.
    FLinking = false;
}

void TPlayerWindow::FitStage()
{
    // On a very small screen the view keeps this size even if the window then reaches past the
    // edge.
    constexpr int LeastView = 120;
    FStageFrame->adjustSize();
    const QSize whole = FStageFrame->size();
    // What the window takes around the stage: its own lay-out, and the frame
    // and title bar a window manager draws, once it has drawn them.
    FStageView->setFixedSize(whole);
    layout()->activate();
    // Before the window manager has framed the window, a usual frame is reckoned.
    const QSize framed = frameGeometry().size() - geometry().size();
    const QSize frame = framed.width() > 0 || framed.height() > 0 ? framed : QSize(UsualFrameWidth, UsualFrameHeight);
    // For a stage of 1000 by 700, a hint of 1260 by 1100 and a frame of 8 by 36, this gives 268 by
    // 436.
    const QSize around = sizeHint() - whole + frame;
    const QScreen* shown = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    // With no screen to measure, the view keeps the stage's full size.
    if (shown == nullptr)
        return;
    const QSize available = shown->availableGeometry().size();
    // Continuing the example on a screen with 1366 by 768 free: the room is 1098 by 332, so the
    // width fits and the height has to scroll.
    const QSize room(std::max(available.width() - around.width(), LeastView),
                     std::max(available.height() - around.height(), LeastView));
    if (whole.width() <= room.width() && whole.height() <= room.height()) {
        KeepOnScreen(shown->availableGeometry());
        return;
    }
    // A scroll bar takes room from the other side too.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, FStageView);
    QSize view = whole.boundedTo(room);
    for (int pass = 0; pass < 2; ++pass) {
        // A view too low gets a vertical bar, and the width grows by it so that the bar does not
        // hide the stage's edge. In the example, with a bar of 16, the width goes from 1000 to
        // 1016, and the view ends at 1016 by 332.
        if (view.height() < whole.height())
            view.setWidth(std::min(whole.width() + bar, room.width()));
        // The width needed includes the vertical bar if there is one; when the room cannot give
        // it, a horizontal bar appears and asks for height in turn.
        if (view.width() < whole.width() + (view.height() < whole.height() ? bar : 0))
            view.setHeight(std::min(whole.height() + bar, room.height()));
    }
    FStageView->setFixedSize(view);
    KeepOnScreen(shown->availableGeometry());
}

void TPlayerWindow::KeepOnScreen(const QRect& available)
{
    // As small as the stage allows, and as wide as the author made it while
    // that fits on the screen.
    layout()->activate();
    const int frameWidth = std::max(frameGeometry().width() - width(), 0);
    resize(std::max(minimumWidth(), std::min(width(), available.width() - frameWidth)), minimumHeight());
    // The window takes its size now, before it is placed on the screen; a
    // shown window that grew is moved back onto the screen.
    layout()->activate();
    if (!isVisible())
        return;
    const QRect frame = frameGeometry();
    const int x = std::max(available.left(), std::min(frame.left(), available.right() + 1 - frame.width()));
    const int y = std::max(available.top(), std::min(frame.top(), available.bottom() + 1 - frame.height()));
    if (x != frame.left() || y != frame.top())
        move(x, y);
}

void TPlayerWindow::Navigate(TNavigation action)
{
    if (Reading()) {
        AfterReading([this, action] { Navigate(action); });
        return;
    }
    if (courseware::TDocs* docs = Docs())
        FPlayback.Navigate(*docs, action);
}

void TPlayerWindow::UpdateControls()
{
    // Works everything out from the present state and keeps nothing, so it can be called after any
    // change.
    const bool playing = FPlayback.Playing();
    const bool ready = Docs() != nullptr && !playing;
    for (QPushButton* button : FButtons)
        button->setEnabled(ready);
    FMenu->setEnabled(!playing);
    // The author's tools depend on an open course alone and stay enabled during a play.
    FAuthor->SetEnabled(Docs() != nullptr);
    FStopButton->setEnabled(playing);
}

void TPlayerWindow::PlayingChanged(bool playing)
{
    if (playing) {
        // The keyboard goes to the stop button, not to whatever follows a
        // button that is disabled now.
        FFocusBeforePlay = focusWidget();
        FStopButton->setEnabled(true);
        FStopButton->setFocus();
        UpdateControls();
        return;
    }
    // The keyboard goes back before the stop button is disabled, so that it
    // does not pass through the stage's controls on its way.
    for (QPushButton* button : FButtons)
        button->setEnabled(Docs() != nullptr);
    QWidget* focus =
        FFocusBeforePlay && FFocusBeforePlay->isEnabled() ? FFocusBeforePlay.data() : Button(TNavigation::Demo);
    if (focus->isEnabled())
        focus->setFocus();
    FFocusBeforePlay.clear();
    UpdateControls();
    // The play that ran has returned to this window's event loop only after
    // these calls; each runs from there.
    if (FCloseWhenStopped) {
        FCloseWhenStopped = false;
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    } else if (!FOpenWhenStopped.isEmpty()) {
        const QString path = std::exchange(FOpenWhenStopped, QString());
        QMetaObject::invokeMethod(
            this, [this, path] { OpenCourse(path); }, Qt::QueuedConnection);
    } else if (std::exchange(FReloadWhenStopped, false)) {
        QMetaObject::invokeMethod(this, &TPlayerWindow::Reload, Qt::QueuedConnection);
    }
}

void TPlayerWindow::OutlineClicked(QTreeWidgetItem* item)
{
    courseware::TDocs* docs = Docs();
    // A cleared outline reports a null item. During a play the document set moves the selection
    // itself, and answering that here would interfere with the macro.
    if (FLinking || FPlayback.Playing() || docs == nullptr || item == nullptr)
        return;
    courseware::TDocList& list = docs->DocList();
    for (int i = 0; i < list.Count(); ++i) {
        // The outline's items do not lead back to documents here, so the document is found by
        // comparing its node. An item without a document changes nothing.
        if (list.Items(i)->Node() == item) {
            list.Items(i)->SetSelected(true);
            return;
        }
    }
}

void TPlayerWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Done once: a window shown again later keeps the place the user gave it. As a child of
    // another widget it is not placed at all.
    if (FShown || !isWindow())
        return;
    FShown = true;
    // Now on its screen: the stage's view fits that screen.
    FitStage();
    // With the keyboard taken, F5 and Escape reach the window at once.
    desktop::PlaceNewWindow(*this);
}

void TPlayerWindow::closeEvent(QCloseEvent* event)
{
    if (Reading()) {
        AfterReading([this] { close(); });
        event->ignore();
        return;
    }
    if (FPlayback.Playing()) {
        FCloseWhenStopped = true;
        FPlayback.RequestStop();
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void TPlayerWindow::TraceLayout()
{
    if (!Tracing())
        return;
    // Positions are final only after the pending layout is carried out.
    layout()->activate();
    auto place = [this](const char* what, const QWidget* widget) {
        // Coordinates are relative to the window, so they do not depend on where it stands on the
        // screen.
        const QPoint at = widget->mapTo(this, QPoint(0, 0));
        Trace(QStringLiteral("layout %1 %2 %3 %4 %5")
                  .arg(QLatin1String(what))
                  .arg(at.x())
                  .arg(at.y())
                  .arg(widget->width())
                  .arg(widget->height()));
    };
    place("outline", FOutline);
    place("document", FDocument);
    if (FStage)
        place("stage", FStage.data());
    place("back", Button(TNavigation::Back));
    place("prev", Button(TNavigation::Prev));
    place("demo", Button(TNavigation::Demo));
    place("next", Button(TNavigation::Next));
    place("stop", FStopButton);
    place("status", FStatus);
}

}  // namespace player
