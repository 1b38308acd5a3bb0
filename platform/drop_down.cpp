#include "platform/drop_down.h"

#include "platform/windows1250.h"

#include <QAbstractItemView>
#include <QCompleter>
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
    if (style == Style::Editable)
        makeEditable();
    addItems(items);
    setCurrentIndex(-1);
    connect(this, &QComboBox::activated, this, &DropDown::changed);
}

// The field takes the text exactly as typed: no completion, and Enter adds no item.
void DropDown::makeEditable()
{
    // The combo box gives a field without a completer one of its own, only for it to be
    // removed again here; a placeholder, deleted with that removal, spares its making. Setting
    // the field directly, not through setEditable, also leaves the popup list unbuilt.
    auto* field = new QLineEdit(this);
    field->setCompleter(new QCompleter(field));
    setLineEdit(field);
    setCompleter(nullptr);
    setInsertPolicy(NoInsert);
    field->setValidator(new Windows1250Validator(this));
    connect(field, &QLineEdit::textEdited, this, &DropDown::onTextEdited);
}

// The popup list is built at its first showing: most lists of a window are never opened, and
// a built list also costs every enabling and disabling of its control.
void DropDown::showPopup()
{
    if (!m_popupPrepared) {
        setItemDelegate(new FixedHeightItemDelegate(this));
        if (isEditable())
            view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        m_popupPrepared = true;
    }
    QComboBox::showPopup();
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
