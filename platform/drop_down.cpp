#include "platform/drop_down.h"

#include "platform/windows1250.h"

#include <QLineEdit>
#include <QStyledItemDelegate>

namespace platform {

namespace {

constexpr int controlHeight = 21;
constexpr int itemHeight = 13;

class FixedHeightItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), itemHeight};
    }
};

} // namespace

DropDown::DropDown(Style style, const QStringList& items, QWidget* parent)
    : QComboBox(parent)
{
    setFixedHeight(controlHeight);
    setItemDelegate(new FixedHeightItemDelegate(this));
    if (style == Style::Editable) {
        setEditable(true);
        // The field takes the text exactly as typed: no completion, and Enter adds no item.
        setCompleter(nullptr);
        setInsertPolicy(NoInsert);
        lineEdit()->setValidator(new Windows1250Validator(this));
        connect(lineEdit(), &QLineEdit::textEdited, this, &DropDown::onTextEdited);
    }
    addItems(items);
    setCurrentIndex(-1);
    connect(this, &QComboBox::activated, this, &DropDown::changed);
}

int DropDown::selectedPosition() const
{
    const int position = currentIndex();
    return position >= 0 && itemText(position) == currentText() ? position : -1;
}

void DropDown::selectPosition(int position)
{
    setCurrentIndex(position);
}

QString DropDown::text() const
{
    return currentText();
}

void DropDown::onTextEdited(const QString& text)
{
    // The current item follows an exactly typed item: the selected position reads it, and
    // the combo box would otherwise select it on leaving the field and report a second pick.
    const int match = findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (match >= 0)
        setCurrentIndex(match);
    emit changed();
}

} // namespace platform
