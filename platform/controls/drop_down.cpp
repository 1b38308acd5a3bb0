#include "platform/controls/drop_down.h"

#include "platform/controls/windows1250_input.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyledItemDelegate>

#include <functional>
#include <utility>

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

// A list's field holds one line of Windows-1250 text: a pasted line break becomes a blank,
// and control characters (NUL among them) and characters outside the code page are dropped.
class ListTextFilter : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override
    {
        const QString head = cleaned(input.left(position));
        input = head + cleaned(input.mid(position));
        position = int(head.size());
        return Acceptable;
    }

private:
    static QString cleaned(const QString& text)
    {
        static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
        static const QRegularExpression control(QStringLiteral("\\p{Cc}"));
        return keepWindows1250(text).replace(lineBreak, QStringLiteral(" ")).remove(control);
    }
};

// A list's field: the owner hears of each key or input-method text before the field handles
// it and again after, once the field has also completed the typed text to an item.
class ListField : public QLineEdit {
public:
    ListField(QWidget* parent, std::function<void()> beforeInput, std::function<void(int key)> afterInput)
        : QLineEdit(parent)
        , m_beforeInput(std::move(beforeInput))
        , m_afterInput(std::move(afterInput))
    {
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        m_beforeInput();
        QLineEdit::keyPressEvent(event);
        m_afterInput(event->key());
    }

    void inputMethodEvent(QInputMethodEvent* event) override
    {
        m_beforeInput();
        QLineEdit::inputMethodEvent(event);
        m_afterInput(0);
    }

private:
    std::function<void()> m_beforeInput;
    std::function<void(int key)> m_afterInput;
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
    connect(this, &QComboBox::activated, this, [this](int position) {
        m_selected = position;
        emit changed();
    });
}

void DropDown::makeEditable()
{
    // The combo box gives a field without a completer one of its own; a placeholder spares its
    // making until the field is first typed into, since most lists never are. Setting the
    // field directly, not through setEditable, also leaves the popup list unbuilt.
    auto* field = new ListField(
        this, [this] { beforeInput(); }, [this](int key) { afterInput(key); });
    field->setCompleter(new QCompleter(field));
    setLineEdit(field);
    setCompleter(nullptr);
    setInsertPolicy(NoInsert);
    field->setValidator(new ListTextFilter(this));
    connect(field, &QLineEdit::textEdited, this, &DropDown::onTextEdited);
}

// Completes the typed beginning to the first item that starts with it, whatever the case of
// its letters, Polish ones included.
void DropDown::beforeInput()
{
    if (!m_completionPrepared) {
        m_completionPrepared = true;
        auto* completer = new QCompleter(model(), this);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        completer->setCompletionMode(QCompleter::InlineCompletion);
        setCompleter(completer);
    }
    m_handlingInput = true;
}

// The field completes a typed key after it reports the edit: the change is raised once the
// key has been handled, so that it reads the completed text. Enter settles the text as
// leaving the field does.
void DropDown::afterInput(int key)
{
    m_handlingInput = false;
    if (std::exchange(m_editedByInput, false))
        emit changed();
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        showSelectedItem();
}

void DropDown::focusOutEvent(QFocusEvent* event)
{
    // Opening the list's popup takes the focus too, but the user is still choosing; turning to
    // another window leaves the field as it is until the user comes back to it. The
    // combo box passes the event on to its field, which would otherwise pick a typed item
    // itself and report that pick a second time.
    const bool choosing = event->reason() == Qt::PopupFocusReason || (m_popupPrepared && view()->isVisible());
    if (!choosing && event->reason() != Qt::ActiveWindowFocusReason)
        showSelectedItem();
    QComboBox::focusOutEvent(event);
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
    if (!isEditable())
        return currentIndex();
    // While the user types, the item that the field shows, whatever the case of its letters.
    const int position = currentIndex();
    if (position >= 0 && itemText(position) == currentText())
        return position;
    return findText(currentText(), Qt::MatchFixedString);
}

void DropDown::selectPosition(int position)
{
    m_selected = position;
    setCurrentIndex(position);
}

QString DropDown::text() const
{
    return currentText();
}

void DropDown::showSelectedItem()
{
    if (!isEditable())
        return;
    const int typed = selectedPosition();
    m_selected = typed >= 0 ? typed : m_selected;
    const QString shown = m_selected >= 0 ? itemText(m_selected) : QString();
    if (currentIndex() == m_selected && currentText() == shown)
        return;
    setCurrentIndex(m_selected);
    setEditText(shown);
    // The section was priced without an item while the typed text was none.
    if (typed < 0)
        emit changed();
}

void DropDown::onTextEdited()
{
    if (m_handlingInput)
        m_editedByInput = true;
    else
        emit changed();
}

} // namespace platform
