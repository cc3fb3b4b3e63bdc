/*
 * Lets the author reorder, delete and retime recorded steps before they are written. FSteps holds
 * the truth and the list mirrors it: an edit changes FSteps first, then rebuilds the list, or for
 * a pause updates the one item in place. The write buttons only emit signals and leave the dialog
 * open; the receiver answers with SetFault on failure or accept() on success. FFilling is raised
 * while the code changes items itself, so that itemChanged is not taken for an edit by the author.
 */
#include "player/DemoDialog.h"

#include "desktop/Fonts.h"
#include "desktop/WindowPlacement.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace player {

namespace {

// The longest pause a step is given here: ten minutes.
constexpr int MostPauseMs = 600000;

// A pause is edited in a spin box of milliseconds, kept as the item's user data.
class TPauseDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* editor = new QSpinBox(parent);
        // The same bounds as the clamps in Refill and ItemEdited, so the editor can show every
        // number an item holds.
        editor->setRange(0, MostPauseMs);
        editor->setSingleStep(100);
        editor->setSuffix(QStringLiteral(" мс"));
        return editor;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // The item's text is the whole line of the step, so the number is taken from UserRole
        // instead of the text the base class would edit.
        static_cast<QSpinBox*>(editor)->setValue(index.data(Qt::UserRole).toInt());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* spin = static_cast<QSpinBox*>(editor);
        // Digits still being typed may not have become the value yet; without this, value() could
        // return the earlier number.
        spin->interpretText();
        model->setData(index, spin->value(), Qt::UserRole);
    }
};

}  // namespace

TDemoDialog::TDemoDialog(const QString& document, std::vector<course::TDemoStep> steps, QWidget* parent)
    : QDialog(parent)
    , FSteps(std::move(steps))
    , FCaption(new QLabel(this))
    , FList(new QListWidget(this))
    , FFault(new QLabel(this))
    , FReplace(nullptr)
    , FAppend(nullptr)
    , FSaveCopy(nullptr)
    , FDocument(document)
{
    setWindowTitle(QStringLiteral("Запись показа"));
    desktop::CentreOverOwnerAtEachShowing(*this);
    setFont(desktop::Arial(14));
    // The caption contains the document's title, and plain text keeps a "<" in it from being read
    // as markup.
    FCaption->setTextFormat(Qt::PlainText);
    FList->setMinimumSize(360, 240);
    // The view does not take ownership of a delegate, so the list is made its parent.
    FList->setItemDelegate(new TPauseDelegate(FList));
    FList->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    connect(FList, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) { ItemEdited(FList->row(item)); });
    // The filter sees a key before the list does, which would otherwise use the arrows to move its
    // selection.
    FList->installEventFilter(this);

    auto* up = new QPushButton(QStringLiteral("Выше"), this);
    auto* down = new QPushButton(QStringLiteral("Ниже"), this);
    auto* drop = new QPushButton(QStringLiteral("Удалить шаг"), this);
    up->setToolTip(QStringLiteral("Поднять шаг (Alt+↑)"));
    down->setToolTip(QStringLiteral("Опустить шаг (Alt+↓)"));
    drop->setToolTip(QStringLiteral("Удалить шаг (Delete); паузу меняет F2 или двойной щелчок"));
    // Push buttons in a dialog are auto-default, and one in focus would take Enter over from
    // FReplace, the default set below.
    for (QPushButton* button : {up, down, drop})
        button->setAutoDefault(false);
    // With no current row the list gives -1, which MoveStep and RemoveStep ignore.
    connect(up, &QPushButton::clicked, this, [this] { MoveStep(FList->currentRow(), -1); });
    connect(down, &QPushButton::clicked, this, [this] { MoveStep(FList->currentRow(), 1); });
    connect(drop, &QPushButton::clicked, this, [this] { RemoveStep(FList->currentRow()); });
    auto* edits = new QHBoxLayout;
    edits->addWidget(up);
    edits->addWidget(down);
    edits->addWidget(drop);
    edits->addStretch();

    FFault->setTextFormat(Qt::PlainText);
    FFault->setWordWrap(true);
    FFault->setStyleSheet(QStringLiteral("color: #b00000"));
    FFault->hide();

    auto* buttons = new QDialogButtonBox(this);
    // Both accepting buttons raise the same accepted() signal of the box, which cannot tell them
    // apart. It is left unconnected, and each button's own click carries the choice.
    FReplace = buttons->addButton(QStringLiteral("Заменить показ"), QDialogButtonBox::AcceptRole);
    FAppend = buttons->addButton(QStringLiteral("Добавить в конец"), QDialogButtonBox::AcceptRole);
    FSaveCopy = buttons->addButton(QStringLiteral("Сохранить как…"), QDialogButtonBox::ActionRole);
    buttons->addButton(QStringLiteral("Отбросить"), QDialogButtonBox::RejectRole);
    FReplace->setToolTip(QStringLiteral("Записанное станет показом документа вместо прежнего"));
    FAppend->setToolTip(QStringLiteral("Записанное пойдёт после шагов, что в показе уже есть"));
    FSaveCopy->setToolTip(QStringLiteral("Записать курс с этим показом в другой файл"));
    FReplace->setDefault(true);
    // The dialog closes only once the steps are written or dropped.
    connect(FReplace, &QPushButton::clicked, this, [this] { emit WriteChosen(course::TDemoWrite::Replace); });
    connect(FAppend, &QPushButton::clicked, this, [this] { emit WriteChosen(course::TDemoWrite::Append); });
    connect(FSaveCopy, &QPushButton::clicked, this, &TDemoDialog::SaveCopyChosen);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FCaption);
    layout->addWidget(FList);
    layout->addLayout(edits);
    layout->addWidget(FFault);
    layout->addWidget(buttons);
    // Comes last because Refill sets the caption and enables the three buttons, which must exist
    // by then.
    Refill(0);
}

bool TDemoDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != FList || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const int row = FList->currentRow();
    // Modifiers must match exactly: Shift+Delete, for one, goes on to the list.
    if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier)
        RemoveStep(row);
    else if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && key->modifiers() == Qt::AltModifier)
        MoveStep(row, key->key() == Qt::Key_Up ? -1 : 1);
    else
        return QDialog::eventFilter(watched, event);
    // The key is used up even where nothing moved, as with Alt+Up on the first row, so the list
    // does not act on it as well.
    return true;
}

void TDemoDialog::Refill(int current)
{
    // Filling the items emits itemChanged, which ItemEdited must not take for edits.
    FFilling = true;
    FList->clear();
    for (const course::TDemoStep& step : FSteps) {
        auto* item = new QListWidgetItem(course::DemoStepText(step), FList);
        // Only a step whose command has a pause gets the number and the editable flag. On other
        // items UserRole stays invalid, which ItemEdited reads as no pause.
        if (courseware::MacroCmdUses(step.Cmd, courseware::TMacroArg::mSeconds)) {
            // Capped before the cast, so a large unsigned value cannot turn negative. A step of
            // 900000 ms puts 600000 in the item, while FSteps keeps 900000 until the pause is
            // edited.
            item->setData(Qt::UserRole, static_cast<int>(qMin<std::uint32_t>(step.mSeconds, MostPauseMs)));
            item->setFlags(item->flags() | Qt::ItemIsEditable);
        }
    }
    FFilling = false;
    // Removing the last of four steps asks for row 3, and the bound gives row 2. An empty list is
    // left out, since its upper bound would be -1.
    if (!FSteps.empty())
        FList->setCurrentRow(qBound(0, current, static_cast<int>(FSteps.size()) - 1));
    FCaption->setText(QStringLiteral("Показ документа «%1», шагов: %2").arg(FDocument).arg(FSteps.size()));
    FReplace->setEnabled(!FSteps.empty());
    FAppend->setEnabled(!FSteps.empty());
    FSaveCopy->setEnabled(!FSteps.empty());
}

void TDemoDialog::ItemEdited(int row)
{
    if (FFilling || row < 0 || row >= static_cast<int>(FSteps.size()))
        return;
    const QVariant pause = FList->item(row)->data(Qt::UserRole);
    // The edit reaches FSteps only here, through SetPause, which also renews the line's text.
    if (pause.isValid())
        SetPause(row, static_cast<std::uint32_t>(qBound(0, pause.toInt(), MostPauseMs)));
}

void TDemoDialog::RemoveStep(int row)
{
    if (row < 0 || row >= static_cast<int>(FSteps.size()))
        return;
    FSteps.erase(FSteps.begin() + row);
    // The same row now holds the step that followed, so pressing Delete repeatedly removes
    // successive steps.
    Refill(row);
}

void TDemoDialog::MoveStep(int row, int by)
{
    const int to = row + by;
    // Both indexes need the check: with no selection, row is -1 and a move down gives 0, which
    // alone would pass.
    if (row < 0 || row >= static_cast<int>(FSteps.size()) || to < 0 || to >= static_cast<int>(FSteps.size()))
        return;
    std::swap(FSteps[static_cast<std::size_t>(row)], FSteps[static_cast<std::size_t>(to)]);
    // The selection follows the moved step, so repeated presses carry it further.
    Refill(to);
}

void TDemoDialog::SetPause(int row, std::uint32_t mSeconds)
{
    if (row < 0 || row >= static_cast<int>(FSteps.size())
        || !courseware::MacroCmdUses(FSteps[static_cast<std::size_t>(row)].Cmd, courseware::TMacroArg::mSeconds))
        return;
    course::TDemoStep& step = FSteps[static_cast<std::size_t>(row)];
    // Kept as given; only the number in the item is capped.
    step.mSeconds = mSeconds;
    // The item is changed where it stands: this may run inside its own edit.
    FFilling = true;
    // Setting the text and the data each emit itemChanged; unguarded, they would lead back through
    // ItemEdited into this method.
    FList->item(row)->setText(course::DemoStepText(step));
    FList->item(row)->setData(Qt::UserRole, static_cast<int>(qMin<std::uint32_t>(mSeconds, MostPauseMs)));
    FFilling = false;
}

void TDemoDialog::SetFault(const QString& fault)
{
    // An empty fault hides the label. A fault stays through later edits of the steps until the
    // next call replaces it.
    FFault->setText(fault);
    FFault->setVisible(!fault.isEmpty());
}

QString TDemoDialog::Fault() const
{
    return FFault->text();
}

}  // namespace player
