// Drop-down list of fixed items, editable or pick-only. Only the user's picks and edits
// raise `changed`; selecting from code stays silent. An editable list completes what is typed
// to an item, and never keeps a text that is none of its items.
#pragma once

#include <QComboBox>

namespace platform {

class DropDown : public QComboBox {
    Q_OBJECT
public:
    enum class Style { Editable, PickOnly };

    DropDown(Style style, const QStringList& items, QWidget* parent = nullptr);

    // -1 when no item is selected, as while the typed text is none of the items.
    int selectedPosition() const;
    void selectPosition(int position);
    // The text in the field: the picked item's text exactly, or what is being typed.
    QString text() const;
    // Puts the selected item's text back over a typed text that is none of the items, and
    // raises `changed` when that changes the selection. Runs when the field loses the focus;
    // whatever reads the lists as a whole (the order summary) runs it first.
    void showSelectedItem();

    void showPopup() override;

signals:
    void changed();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void makeEditable();
    void beforeInput();
    void afterInput(int key);
    void onTextEdited();

    bool m_popupPrepared = false;
    bool m_completionPrepared = false;
    bool m_handlingInput = false;
    bool m_editedByInput = false;
    // The item picked, selected from code or left in the field: shown again when the typed
    // text is none of the items.
    int m_selected = -1;
};

} // namespace platform
