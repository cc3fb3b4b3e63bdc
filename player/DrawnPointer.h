#pragma once

#include <QPoint>
#include <QWidget>

#include <optional>

namespace player {

// The pointer a play shows where the system's pointer cannot be moved: an
// arrow drawn on a transparent layer over the whole window, above its other
// widgets, that lets every mouse event through. It notes where the real
// pointer was last seen over the window, so that a play's first glide can
// start from there.
class TDrawnPointer final : public QWidget {
    Q_OBJECT

public:
    explicit TDrawnPointer(QWidget& window);

    // Shows the arrow at Global (screen coordinates as the window maps them)
    // on top of the window; hides it again.
    void Start(QPoint global);
    void Stop();

    // Where the arrow's tip stands, in screen coordinates.
    QPoint Position() const { return mapToGlobal(FTip); }
    // Moves the arrow's tip to Global; false, without moving, when the window
    // cannot show it there (the window hidden, or the point outside it).
    bool MoveTo(QPoint global);
    // Whether the window shows its contents at all.
    bool WindowShown() const;

    // The real pointer's last place over the window, in screen coordinates.
    std::optional<QPoint> LastSeen() const { return FLastSeen; }

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect ArrowRect(QPoint tip) const;

    QWidget& FWindow;
    QPoint FTip;
    std::optional<QPoint> FLastSeen;
};

}  // namespace player
