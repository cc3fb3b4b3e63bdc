#include "desktop/FaultList.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

#include "desktop/WindowPlacement.h"

namespace desktop {

namespace {

int RowsOf(const QString& line, const QFontMetrics& metrics, int width)
{
    const int advance = metrics.horizontalAdvance(line);
    return std::max(1, (advance + width - 1) / std::max(width, 1));
}

// What a message box's frame, icon, margins and buttons take of the height.
constexpr int MessageBoxChrome = 180;

// Where a message box on a screen Width wide wraps a long text: the box takes
// half the screen, 500 pixels at most, and its icon and margins take the
// rest; the wrap at a word takes a little more.
int MessageBoxTextWidth(int width)
{
    return std::max(100, std::min(width / 2, 500) - 110);
}

}  // namespace

QString FaultsThatFit(const QStringList& faults, const QFontMetrics& metrics, int width, int height, qsizetype* left,
                      const QString& more)
{
    const int budget = std::max(1, height / std::max(metrics.lineSpacing(), 1));
    // One pass over no more faults than the budget has rows: how many fit
    // with a row kept free for what is left out, and whether all fit.
    qsizetype withRoomForMore = 0;
    int used = 0;
    bool allFit = true;
    for (const QString& fault : faults) {
        used += RowsOf(fault, metrics, width);
        if (used > budget) {
            allFit = false;
            break;
        }
        if (used <= budget - 1)
            ++withRoomForMore;
    }
    const qsizetype shown = allFit ? faults.size() : std::max<qsizetype>(withRoomForMore, 1);
    if (left != nullptr)
        *left = faults.size() - shown;
    QStringList lines = faults.mid(0, shown);
    if (shown < faults.size())
        lines << more.arg(faults.size() - shown);
    return lines.join(QLatin1Char('\n'));
}

QString FaultsForMessageBox(const QString& heading, const QStringList& faults, const QScreen* screen, qsizetype* left)
{
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    const QFontMetrics metrics(QApplication::font("QMessageBox"));
    const QSize room = screen != nullptr ? screen->availableGeometry().size() : QSize(800, 600);
    const int width = MessageBoxTextWidth(room.width());
    int height = room.height() - MessageBoxChrome;
    for (const QString& line : heading.split(QLatin1Char('\n')))
        height -= RowsOf(line, metrics, width) * metrics.lineSpacing();
    return FaultsThatFit(faults, metrics, width, height, left);
}

QDialog* AllFaultsView(const QString& heading, const QStringList& faults, QWidget* parent)
{
    auto* view = new QDialog(parent);
    view->setObjectName(QStringLiteral("allFaults"));
    view->setWindowTitle(QStringLiteral("Все ошибки (%1)").arg(faults.size()));
    view->setAttribute(Qt::WA_DeleteOnClose);
    auto* text = new QPlainTextEdit(view);
    text->setReadOnly(true);
    // Unwrapped lines are laid out as they scroll into view, not all at once.
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    text->setPlainText(heading + QLatin1Char('\n') + faults.join(QLatin1Char('\n')));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, view);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Закрыть"));
    QObject::connect(buttons, &QDialogButtonBox::rejected, view, &QDialog::reject);
    auto* layout = new QVBoxLayout(view);
    layout->addWidget(text);
    layout->addWidget(buttons);
    // Half the screen at most, so that the view and its button fit any screen.
    const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    const QSize room = screen != nullptr ? screen->availableGeometry().size() : QSize(800, 600);
    view->resize(std::min(760, room.width() * 9 / 10), std::min(560, room.height() * 3 / 4));
    CentreOverOwnerAtEachShowing(*view);
    return view;
}

std::unique_ptr<QMessageBox> FaultBox(QMessageBox::Icon icon, const QString& title, const QString& heading,
                                      const QStringList& faults, QWidget* parent)
{
    const QScreen* screen = parent != nullptr ? parent->screen() : nullptr;
    qsizetype left = 0;
    const QString shown = FaultsForMessageBox(heading, faults, screen, &left);
    auto box = std::make_unique<QMessageBox>(icon, title, faults.isEmpty() ? heading : heading + u'\n' + shown,
                                             QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    if (left > 0) {
        QPushButton* all = box->addButton(QStringLiteral("Все ошибки…"), QMessageBox::ActionRole);
        all->setObjectName(QStringLiteral("allFaultsButton"));
        // The box closes on any of its buttons; this one opens the view over it instead.
        all->disconnect();
        QMessageBox* owner = box.get();
        QObject::connect(all, &QPushButton::clicked, owner,
                         [owner, heading, faults] { AllFaultsView(heading, faults, owner)->open(); });
    }
    box->setDefaultButton(QMessageBox::Ok);
    CentreOverOwnerAtEachShowing(*box);
    return box;
}

}  // namespace desktop
