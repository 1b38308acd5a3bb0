// Drop-down list of fixed items, editable or pick-only. Only the user's picks and edits
// raise `changed`; selecting from code stays silent.
#pragma once

#include <QComboBox>

namespace platform {

class DropDown : public QComboBox {
    Q_OBJECT
public:
    enum class Style { Editable, PickOnly };

    DropDown(Style style, const QStringList& items, QWidget* parent = nullptr);

    // -1 when no item is selected, as when the typed text matches no item exactly.
    int selectedPosition() const;
    void selectPosition(int position);
    // The text in the field: the picked item's text exactly, or what was typed.
    QString text() const;

    void showPopup() override;

signals:
    void changed();

private:
    void makeEditable();
    void onTextEdited(const QString& text);

    bool m_popupPrepared = false;
};

} // namespace platform
