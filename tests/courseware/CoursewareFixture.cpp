/*
 * Bodies of the courseware test doubles, which record what they are told so that a test can
 * compare it afterwards. The forms keep senders, documents and titles, while the recording set
 * turns each report from its list into one log line such as "inserted 1 under 0". AddLevels and
 * Levels write and read a list's outline as plain numbers.
 */
#include "CoursewareFixture.h"

using namespace courseware;

TTestForm::TTestForm(const QString& name)
    : Button1(new QPushButton(this))
    , Timer1(new QTimer(this))
    , DesignPoint1(new TDesignPoint(this))
{
    setObjectName(name);
    Button1->setObjectName("Button1");
    Timer1->setObjectName("Timer1");
    DesignPoint1->setObjectName("DesignPoint1");
}

void TTestForm::DoExecute()
{
    ++ExecuteCalls;
    if (ExecuteHook)
        ExecuteHook();
}

void TTestForm::DocNotify(platform::TPersistent* sender)
{
    NotifySenders.push_back(sender);
}

void TTestForm::DocsEvent(QObject* sender, TDoc* doc)
{
    DocEvents.emplace_back(sender, doc);
}

void TDyingForm::DocsDeletion(QObject*, TDoc* doc)
{
    // Once the form is being destroyed the call is just counted and the document is not touched.
    if (FRecord->Destroying)
        ++FRecord->CallsWhileDestroying;
    else
        FRecord->Deletions.push_back(doc->Title().toStdString());
}

TRecordingSet::TRecordingSet(QWidget* form, const QString& name)
    : QObject(form)
    , FForm(form)
{
    setObjectName(name);
}

platform::TOwnerRef TRecordingSet::Instance() const
{
    // Instance is const but hands out a mutable object, hence the const_cast; the static_cast
    // picks the QObject base among the three.
    return static_cast<QObject*>(const_cast<TRecordingSet*>(this));
}

std::string TRecordingSet::Id(const TDoc* doc)
{
    return doc == nullptr ? "none" : std::to_string(doc->Index());
}

void TRecordingSet::DocInserted(TDoc* parent, TDoc* doc)
{
    Log.push_back("inserted " + Id(doc) + " under " + Id(parent));
}

void TRecordingSet::DocChanged(TDoc* doc)
{
    Log.push_back("changed " + Id(doc));
}

void TRecordingSet::DocDeleting(TDoc* doc)
{
    Log.push_back("deleting " + Id(doc));
}

void TRecordingSet::DocSelected(TDoc* doc)
{
    Log.push_back("selected " + Id(doc) + (doc->Selected() ? "" : " off"));
}

std::vector<TDoc*> AddLevels(TDocList& list, const std::vector<int>& levels)
{
    std::vector<TDoc*> docs;
    for (int level : levels)
        docs.push_back(list.Add(level));
    return docs;
}

std::vector<int> Levels(const TDocList& list)
{
    std::vector<int> levels;
    for (int i = 0; i < list.Count(); ++i)
        levels.push_back(list.Items(i)->Level());
    return levels;
}
