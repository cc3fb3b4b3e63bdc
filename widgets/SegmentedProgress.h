#pragma once
// A horizontal bar of 20 segments in a lowered bevel; the lit segments show
// UserValue as a share of MaxValue, rounded to the nearest segment.

#include <QWidget>

namespace widgets {

class TSegmentedProgress : public QWidget {
    Q_OBJECT
public:
    static constexpr int SegmentCount = 20;

    explicit TSegmentedProgress(QWidget* parent = nullptr);

    void SetMaxValue(int value);
    void SetUserValue(int value);
    int MaxValue() const { return FMaxValue; }
    int UserValue() const { return FUserValue; }
    int LitSegments() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int FMaxValue = 100;
    int FUserValue = 100;
};

}  // namespace widgets
