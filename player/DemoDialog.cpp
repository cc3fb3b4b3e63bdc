#include "player/DemoDialog.h"

#include "desktop/Fonts.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace player {

TDemoDialog::TDemoDialog(const QString& document, const std::vector<course::TDemoStep>& steps, QWidget* parent)
    : QDialog(parent)
    , FSteps(new QListWidget(this))
    , FWrite(nullptr)
{
    setWindowTitle(QStringLiteral("Запись показа"));
    setFont(desktop::Arial(14));
    auto* caption = new QLabel(QStringLiteral("Показ документа «%1», шагов: %2").arg(document).arg(steps.size()), this);
    caption->setTextFormat(Qt::PlainText);
    for (const course::TDemoStep& step : steps)
        FSteps->addItem(course::DemoStepText(step));
    FSteps->setMinimumSize(320, 240);

    auto* buttons = new QDialogButtonBox(this);
    FWrite = buttons->addButton(QStringLiteral("Записать в курс"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Отбросить"), QDialogButtonBox::RejectRole);
    FWrite->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(FSteps);
    layout->addWidget(
        new QLabel(QStringLiteral("Записанное заменит прежний показ этого документа в файле курса."), this));
    layout->addWidget(buttons);
}

}  // namespace player
