#pragma once
// Shared stand-ins for the courseware tests: a form with published methods and
// components, a recording document set, and a fake pointer and clock.

#include "courseware/DesignPoint.h"
#include "courseware/Docs.h"
#include "platform/PlaybackDevice.h"

#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A form with one published method of each signature, one unpublished method,
// and a button, a timer and a design point.
class TTestForm : public QWidget {
    Q_OBJECT

public:
    explicit TTestForm(const QString& name);

    QPushButton* Button1;
    QTimer* Timer1;
    courseware::TDesignPoint* DesignPoint1;

    int ExecuteCalls = 0;
    std::vector<platform::TPersistent*> NotifySenders;
    std::function<void()> ExecuteHook;
    std::vector<std::pair<QObject*, courseware::TDoc*>> DocEvents;
    std::vector<QObject*> UpdateSenders;

public slots:
    void DoExecute();
    void DocNotify(platform::TPersistent* sender);
    // Handlers a document set's stored events may name.
    void DocsEvent(QObject* sender, courseware::TDoc* doc);
    void DocsUpdate(QObject* sender) { UpdateSenders.push_back(sender); }

private slots:
    void Secret() {}
};

// What a form heard from its document sets, kept apart from the form so
// that it outlives it.
struct TFormRecord {
    bool Destroying = false;             // the form's destructor has begun
    std::vector<std::string> Deletions;  // titles reported while it was whole
    int CallsWhileDestroying = 0;
};

// A form that marks its record as its destructor begins. Its handler checks
// the mark, so a call into a dying form shows without a sanitizer.
class TDyingForm : public QWidget {
    Q_OBJECT

public:
    explicit TDyingForm(TFormRecord& record)
        : FRecord(&record)
    {
        setObjectName("Form2");
    }
    ~TDyingForm() override { FRecord->Destroying = true; }

public slots:
    void DocsDeletion(QObject* sender, courseware::TDoc* doc);

private:
    TFormRecord* FRecord;
};

// A document set stand-in: a component on a form that owns a document list and
// writes each report as one line, naming documents by their index.
class TRecordingSet : public QObject, public courseware::IOwnerObject, public courseware::IDocListOwner {
public:
    explicit TRecordingSet(QWidget* form, const QString& name = QStringLiteral("Docs1"));

    courseware::TDocList& List() { return FList; }
    void SetForm(QWidget* form) { FForm = form; }

    platform::TOwnerRef Instance() const override;
    QWidget* OwnerForm() const override { return FForm.data(); }
    platform::TOwnerRef Owner() const override { return parent(); }
    courseware::IOwnerObject* OwnerObject() const override { return nullptr; }

    void DocInserted(courseware::TDoc* parent, courseware::TDoc* doc) override;
    void DocChanged(courseware::TDoc* doc) override;
    void DocDeleting(courseware::TDoc* doc) override;
    void DocSelected(courseware::TDoc* doc) override;

    std::vector<std::string> Log;

private:
    static std::string Id(const courseware::TDoc* doc);

    QPointer<QWidget> FForm;
    courseware::TDocList FList{this};
};

// Records every pointer move and every wait; waits advance a fake clock.
class TFakePlaybackDevice : public platform::IPlaybackDevice {
public:
    QPoint Position;
    std::vector<QPoint> Moves;
    std::vector<std::uint32_t> Waits;
    std::int64_t Clock = 0;

    QPoint CursorPos() const override { return Position; }
    void SetCursorPos(QPoint position) override
    {
        Position = position;
        Moves.push_back(position);
    }
    void Sleep(std::uint32_t milliseconds) override
    {
        Waits.push_back(milliseconds);
        Clock += milliseconds;
    }
    std::int64_t Now() const override { return Clock; }
};

// Builds a document list with the given levels under a recording set on a form.
std::vector<courseware::TDoc*> AddLevels(courseware::TDocList& list, const std::vector<int>& levels);
std::vector<int> Levels(const courseware::TDocList& list);
