#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPushButton>

namespace course {

// What every control of a stage has beside Qt's own enabled and visible: an
// OnClick naming a public slot of the stage, run on a left click (a press and
// a release inside). Its place and size in the stage's client coordinates
// (Left, Top, Width, Height) are read by RegisterCourseClasses' setters.
class TStageControl {
public:
    // The bound slot of the stage, or an invalid method for none.
    const QMetaMethod& OnClick() const { return FOnClick; }
    void SetOnClick(const QMetaMethod& method) { FOnClick = method; }

protected:
    ~TStageControl() = default;
    // Calls OnClick on the stage that holds Control, if one is bound.
    void Click(QWidget& control) const;
    // For controls without a clicked signal of their own: a left press, then
    // a left release inside Control, clicks it.
    void NotePress(const QMouseEvent& event);
    void NoteRelease(QWidget& control, const QMouseEvent& event);

private:
    QMetaMethod FOnClick;
    bool FPressed = false;
};

class TStageButton : public QPushButton, public TStageControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ text WRITE setText)

public:
    explicit TStageButton(QWidget* parent = nullptr);
};

class TStageLabel : public QLabel, public TStageControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ text WRITE setText)

public:
    explicit TStageLabel(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class TStageEdit : public QLineEdit, public TStageControl {
    Q_OBJECT
    Q_PROPERTY(QString Text READ text WRITE setText)

public:
    explicit TStageEdit(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class TStageCheckBox : public QCheckBox, public TStageControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ text WRITE setText)

public:
    explicit TStageCheckBox(QWidget* parent = nullptr);

protected:
    // The whole rectangle is the box, not only its square and caption: a
    // click at the centre of a box wider than its caption toggles it too.
    bool hitButton(const QPoint& pos) const override;
};

}  // namespace course
